// The file dialog over a folder of 50,000 empty files, in a real window run by the GUI manager's
// own loop, one run: the time from the dialog's first frame until a painted frame shows every
// row, the frames painted per second meanwhile (the loop paces itself at 60), and the longest
// frame. A dialog that lists on the window's thread shows one long frame instead. Run under a
// display (xvfb-run), best on one core (taskset).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "kxGuiBench.h"
#include "kxGuiManager.h"
#include "kxOSWindow.h"
#include "kxOpenFileDialog.h"
#include "kxString.h"
#include "kxTreeWidget.h"
#include "kxWidget.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 50000;

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

std::string makeFolder(int count) {
  char pattern[] = "/tmp/kxbenchdlgXXXXXX";
  if (!mkdtemp(pattern)) return {};
  for (int i = 0; i < count; ++i) std::ofstream(std::string(pattern) + "/file" + std::to_string(i) + ".txt");
  return pattern;
}

kxInt32 rowCount(kxOpenFileDialog* dialog) {
  kxInt32 count = 0;
  kxTreeWidget_visibleRows(dialog->fileTree, &count);
  return count;
}

struct Run {
  double shownAfter = 0, longest = 0;
  int painted = 0, rows = 0;
};

// One dialog over the folder, shown in the window until a painted frame holds every row (or 60 s
// pass).
Run listOnce(kxGuiManager* manager, kxWidget* root, const std::string& folder) {
  kxOpenFileDialog* dialog = kxOpenFileDialog_ctor(nullptr, true);
  kxOpenFileDialog_init(dialog, root, kxString_newString("Open"), kxString_newString(folder.c_str()), nullptr,
                        kxOpenFileDialogMode_Open, 0);
  kxRect area{20, 20, 900, 600};
  kxWidget_setRect(dialog, &area);
  kxWidget_setVisible(dialog, true);
  Run run;
  double start = now(), last = start;
  while (now() - start < 60) {
    kxGuiManager_requestRepaint(manager);
    kxOSWindow_osLoop(manager);
    double t = now();
    run.longest = std::max(run.longest, t - last);
    last = t;
    if (!kxGuiManager_isFramePainted(manager)) continue;
    ++run.painted;
    if (dialog->isRealized && !kxOpenFileDialog_isListing(dialog) && rowCount(dialog) >= kFiles) break;
  }
  run.shownAfter = now() - start;
  run.rows = rowCount(dialog);
  kxTree_deleteChild(root, dialog);
  return run;
}

}  // namespace

int main() {
  kxGuiBench_start("kestrix");
  kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
  kxWidget* root = kxWidget_ctor(nullptr, true);
  kxGuiManager_setMainWidget(manager, root);
  if (!kxGuiManager_init(manager, 0, 0, 960, 660, 0)) {
    std::fprintf(stderr, "no window: run under xvfb-run\n");
    return 1;
  }
  std::string folder = makeFolder(kFiles);
  if (folder.empty()) return 1;
  for (int i = 0; i < 30; ++i) kxOSWindow_osLoop(manager);  // the renderer's start-up
  for (int round = 1; round <= 2; ++round) {
    Run run = listOnce(manager, root, folder);
    std::printf("round %d: %d rows shown after %7.1f ms; %4d frames painted, %5.1f per second; longest frame %6.1f ms\n",
                round, run.rows, run.shownAfter * 1000, run.painted, run.painted / run.shownAfter, run.longest * 1000);
  }
  kxOSWindow_quit(manager);
  kxOOP_release(manager);
  kxOOP_release(root);
  fs::remove_all(folder);
  return 0;
}
