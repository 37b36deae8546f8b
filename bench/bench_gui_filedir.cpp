// The directory scanner over flat folders of 5,000 and 50,000 empty files: the time from the
// start of a scan until its model is handed over, and the same count of fresh nodes added to one
// parent straight through the tree. Both should grow linearly with the count. One run, printed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "kxBaseModel.h"
#include "kxFileDir.h"
#include "kxModelNode.h"
#include "kxString.h"
#include "kxTree.h"
#include "kxapp.h"
#include "kxgraphics.h"
#include "kxfonts.h"
#include "kxgui.h"

namespace fs = std::filesystem;

namespace {

template <class Run>
double milliseconds(Run&& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string makeFolder(int count) {
  char pattern[] = "/tmp/kxbenchdirXXXXXX";
  if (!mkdtemp(pattern)) return {};
  for (int i = 0; i < count; ++i) std::ofstream(std::string(pattern) + "/file" + std::to_string(i) + ".txt");
  return pattern;
}

void scanFolder(int count) {
  std::string folder = makeFolder(count);
  if (folder.empty()) return;
  kxFileDir* scanner = kxFileDir_ctor(nullptr, true);
  kxString* path = kxString_ctor(nullptr, true);
  kxString_set(path, folder.c_str());
  double ms = milliseconds([&] {
    kxFileDir_scan(scanner, path, nullptr, 0, 1);
    kxThread_join(scanner);
  });
  kxBaseModel* model = kxFileDir_getModel(scanner);
  int rows = model ? kxTree_getChildCount(kxBaseModel_getObjects(model)) : 0;
  std::printf("scan of %6d entries: %8.1f ms (%d nodes)\n", count, ms, rows);
  kxOOP_release(path);
  kxOOP_release(scanner);
  fs::remove_all(folder);
}

void addFreshNodes(int count) {
  kxModelNode* parent = kxModelNode_ctor(nullptr, true);
  double ms = milliseconds([&] {
    for (int i = 0; i < count; ++i) kxTree_addChild(parent, kxModelNode_ctor(nullptr, true));
  });
  std::printf("addChild of %6d fresh nodes: %8.1f ms\n", count, ms);
  kxOOP_release(parent);
}

}  // namespace

int main() {
  kxappClassInit();
  kxgraphicsClassInit();
  kxfontsClassInit();
  kxguiClassInit();
  for (int count : {5000, 50000}) {
    addFreshNodes(count);
    scanFolder(count);
  }
  return 0;
}
