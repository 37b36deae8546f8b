// A document of 100,000 nodes: uid lookups through the model's search optimizer against a
// std::unordered_map, saving and opening its models file against one fwrite/fread of the same
// bytes (both flushed to disk when written), and one undo step. One run prints the figures and
// their ratios. "bench_models_file save N" or "open N" only repeats that side N times, for a
// profiler.
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kxModel.h"
#include "kxModelsManager.h"
#include "kxUndoRedoManager.h"
#include "kxcore.h"
#include "kxmodels.h"

namespace {

constexpr int kGroups = 1000;
constexpr int kPerGroup = 99;  // with the groups themselves, 100,000 nodes
constexpr int kLookups = 1000000;
constexpr int kRepeats = 5;

double seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of a few runs of each side, so that one disturbed run does not count; the two sides take
// turns, each going first every other round, so that a busy spell of the machine weighs on both.
std::pair<double, double> best(const std::function<void()>& ours, const std::function<void()>& plain) {
  double fastest[2] = {1e30, 1e30};
  for (int i = 0; i < kRepeats; ++i) {
    for (int side : {i % 2, 1 - i % 2}) fastest[side] = std::min(fastest[side], seconds(side == 0 ? ours : plain));
  }
  return {fastest[0], fastest[1]};
}

long fileSize(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

long folderBytes(const std::string& folder) {
  long total = 0;
  if (DIR* listing = opendir(folder.c_str())) {
    while (dirent* entry = readdir(listing)) {
      if (entry->d_name[0] != '.') total += fileSize(folder + "/" + entry->d_name);
    }
    closedir(listing);
  }
  return total;
}

void writeWhole(const std::string& path, const std::vector<char>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fflush(file);
  fsync(fileno(file));
  std::fclose(file);
}

void readWhole(const std::string& path, std::vector<char>& bytes) {
  FILE* file = std::fopen(path.c_str(), "rb");
  size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (read != bytes.size()) std::printf("short read\n");
}

// The uid lookups through the model's search optimizer against a std::unordered_map.
void lookupFigures(kxModel* doc, const std::vector<kxUid>& uids) {
  std::unordered_map<kxUid, kxModelNode*> plain;
  for (kxModelNode* node : kxBaseModel_nodes(doc)) plain.emplace(kxBaseClass_getUid(node), node);
  std::vector<kxUid> wanted(kLookups);
  std::mt19937 random(7);
  for (kxUid& uid : wanted) uid = uids[random() % uids.size()];
  kxBaseModel_findObjectByUniqueId(doc, wanted[0]);  // fills the cache
  size_t found = 0;
  auto [optimizer, map] = best(
      [&] {
        for (kxUid uid : wanted) found += kxBaseModel_findObjectByUniqueId(doc, uid) != nullptr;
      },
      [&] {
        for (kxUid uid : wanted) found += plain.find(uid) != plain.end();
      });
  std::printf("uid lookup: optimizer %.1f ns, unordered_map %.1f ns, ratio %.2f (found %zu)\n",
              optimizer / kLookups * 1e9, map / kLookups * 1e9, optimizer / map, found);
}

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Repeats a save or an open alone and prints its fastest and median times, on the clock and in
// processor time (which a busy machine disturbs less).
void repeatOne(kxModelsManager* manager, const std::string& path, const std::string& mode, int count) {
  std::vector<double> times;
  std::vector<double> cpu;
  for (int i = 0; i < count; ++i) {
    double cpuStart = cpuSeconds();
    times.push_back(seconds([&] {
      mode == "save" ? kxModelsManager_saveAs(manager, path.c_str()) : kxModelsManager_open(manager, path.c_str());
    }));
    cpu.push_back(cpuSeconds() - cpuStart);
  }
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  std::sort(cpu.begin(), cpu.end());
  std::printf("%s: fastest %.1f ms, median %.1f ms; processor time fastest %.1f ms, median %.1f ms\n", mode.c_str(),
              times[0] * 1e3, times[times.size() / 2] * 1e3, cpu[0] * 1e3, cpu[cpu.size() / 2] * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  kxcoreClassInit();
  kxmodelsClassInit();
  kxModelsManager* manager = kxModelsManager_newInstance("bench");
  kxModel* doc = kxModelsManager_registerModelClass(manager, "kxModel", "doc");
  std::vector<kxUid> uids;
  for (int g = 0; g < kGroups; ++g) {
    kxModelNode* group = kxModelNode_ctor(nullptr, true);
    uids.push_back(kxBaseClass_getUid(group));
    for (int i = 0; i < kPerGroup; ++i) {
      kxModelNode* node = kxModelNode_ctor(nullptr, true);
      uids.push_back(kxBaseClass_getUid(node));
      kxTree_addChild(group, node);
    }
    kxBaseModel_addObject(doc, group, true);
  }
  std::printf("nodes: %zu\n", uids.size());

  if (argc != 3) lookupFigures(doc, uids);

  char folderName[] = "/tmp/kxbench-XXXXXX";
  std::string folder = mkdtemp(folderName);
  std::string path = folder + "/doc.kxm";
  std::string plainPath = folder + "/plain.bin";
  kxModelsManager_saveAs(manager, path.c_str());
  if (argc == 3) {
    repeatOne(manager, path, argv[1], std::atoi(argv[2]));
    unlink(path.c_str());
    rmdir(folder.c_str());
    return 0;
  }
  long bytes = fileSize(path);
  std::vector<char> buffer(static_cast<size_t>(bytes), 'x');
  auto [save, fwriteTime] = best([&] { kxModelsManager_saveAs(manager, path.c_str()); },
                                 [&] { writeWhole(plainPath, buffer); });
  auto [open, freadTime] = best([&] { kxModelsManager_open(manager, path.c_str()); },
                                [&] { readWhole(plainPath, buffer); });
  double megabytes = static_cast<double>(bytes) / (1 << 20);
  std::printf("file: %ld bytes\n", bytes);
  std::printf("save: %.1f ms (%.0f MB/s), fwrite %.1f ms (%.0f MB/s), ratio %.2f\n", save * 1e3, megabytes / save,
              fwriteTime * 1e3, megabytes / fwriteTime, save / fwriteTime);
  std::printf("open: %.1f ms (%.0f MB/s), fread %.1f ms (%.0f MB/s), ratio %.2f\n", open * 1e3, megabytes / open,
              freadTime * 1e3, megabytes / freadTime, open / freadTime);

  doc = kxModelsManager_getModel(manager, "doc");
  double store = seconds([&] { kxModelsManager_storeForUndo(manager, "add a node"); });
  kxBaseModel_addObject(doc, kxModelNode_ctor(nullptr, true), true);
  long snapshotBytes = folderBytes(kxString_get(manager->undoRedo->folder));
  double undo = seconds([&] { kxModelsManager_undo(manager, 0); });
  std::printf("undo step: store %.1f ms (%ld bytes on disk), undo %.1f ms (%ld bytes on disk after it)\n",
              store * 1e3, snapshotBytes, undo * 1e3, folderBytes(kxString_get(manager->undoRedo->folder)));
  std::printf("after undo: %d objects\n", kxBaseModel_getObjectsCount(kxModelsManager_getModel(manager, "doc")));
  unlink(path.c_str());
  unlink(plainPath.c_str());
  rmdir(folder.c_str());
  return 0;
}
