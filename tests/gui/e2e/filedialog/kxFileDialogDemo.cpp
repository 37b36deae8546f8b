// A program for the file dialog's whole-program test. In its current folder it makes the folder
// "fixture" (the files top.txt and existing.txt, the folder sub with inner.txt), then in an
// 800 x 600 window titled "Kestrix files" runs the toolkit's file dialog twice over it: to open
// one file (all files listed), then to save (filter "Text (*.txt)").
//
// Each line is printed flushed once a frame showing it is on the screen, in window pixels:
// "row <mode> <name> <x> <y>" for each listed row, "edit <mode> <x> <y>" for the name field,
// "button <mode> <text> <x> <y>" for the dialog's buttons, then "listed <mode> <folder>", where
// mode is open or save; "name <mode> <text>" when the name field shows a new text; for the
// overwrite question its buttons as "question <text> <x> <y>", then "asked <n>" (n counts the
// questions), and "closed <n>" once it is gone. The answers read "open answered <path>", "open
// cancelled", "save answered <path>" (the program then writes "saved" and a line end into that
// file), "save cancelled"; then "done", and "exit N" before the program ends with status N (0 when
// the window is closed).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kxDemoKit.h"
#include "kxGuiApplication.h"
#include "kxGuiManager.h"
#include "kxHeader.h"
#include "kxLineEdit.h"
#include "kxMainWindow.h"
#include "kxMessageBox.h"
#include "kxOpenFileDialog.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxTypedArrays.h"
#include "kxos.h"

namespace fs = std::filesystem;

namespace {

kxMainWindow* window = nullptr;
std::string fixture;
bool started = false;
// What the last painted frame showed, to be said at the next frame's start, and what was said.
std::vector<std::string> painted;
std::string saidListing, saidName;
bool boxShown = false;
int questions = 0;

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string place(kxPoint at) { return std::to_string(at.x) + " " + std::to_string(at.y); }

kxPoint centreOf(kxWidget* w) {
  kxPoint at = kxWidget_getAbsolutePos(w);
  return {at.x + kxWidget_getWidth(w) / 2, at.y + kxWidget_getHeight(w) / 2};
}

template <class W>
W* lastChildOf(kxWidget* parent) {
  for (kxInt32 i = kxTree_getChildCount(parent) - 1; i >= 0; --i) {
    if (auto* w = kxOOP_cast<W>(kxTree_getChildAt(parent, i))) return w;
  }
  return nullptr;
}

std::vector<kxPushButton*> buttonsOf(kxWidget* in) {
  kxPtrArray* all = kxPtrArray_ctor(nullptr, true);
  kxTree_getAllChildren(in, "kxPushButton", all);
  std::vector<kxPushButton*> out;
  for (kxInt32 i = 0; i < kxContainer_getSize(all); ++i) out.push_back(static_cast<kxPushButton*>(kxArray_getAt(all, i)));
  kxOOP_release(all);
  return out;
}

void tellButtons(kxWidget* in, const std::string& prefix, std::vector<std::string>* lines) {
  for (kxPushButton* b : buttonsOf(in))
    lines->push_back(prefix + " " + kxString_get(kxBaseButton_getText(b)) + " " + place(centreOf(b)));
}

// Each visible row's centre line, a little into its name, checked against the tree's own idea of
// what lies there.
void tellRows(kxTreeWidget* tree, const std::string& mode, std::vector<std::string>* lines) {
  kxTreeWidget_layoutNow(tree);
  kxPoint origin = kxWidget_getAbsolutePos(tree);
  kxInt32 header = tree->header ? kxWidget_getHeight(tree->header) : 0;
  kxInt32 count = 0;
  kxTreeWidgetElement** rows = kxTreeWidget_visibleRows(tree, &count);
  for (kxInt32 i = 0; i < count; ++i) {
    kxTreeWidgetElement* row = rows[i];
    kxInt32 x = row->rect.x - tree->scrollX + 40, y = row->rect.y - tree->scrollY + row->rect.h / 2;
    if (y < 0 || header + y >= kxWidget_getHeight(tree) || kxTreeWidget_getElementAt(tree, x, y) != row) continue;
    lines->push_back("row " + mode + " " + kxString_get(kxTreeWidgetElement_getText(row, 0)) + " " +
                     place({origin.x + x, origin.y + header + y}));
  }
}

// What the frame about to be shown says: the listing once the dialog shows a new folder's rows, the name
// field's text when it changed, the overwrite question when it came or went.
std::vector<std::string> describe() {
  std::vector<std::string> lines;
  kxOpenFileDialog* dialog = lastChildOf<kxOpenFileDialog>(window);
  if (!dialog || !kxWidget_isVisible(dialog)) return lines;
  std::string mode = dialog->mode == kxOpenFileDialogMode_Save ? "save" : "open";
  kxMessageBox* box = lastChildOf<kxMessageBox>(dialog);
  if (box && kxWidget_isVisible(box) && !boxShown) {
    boxShown = true;
    tellButtons(box, "question", &lines);
    lines.push_back("asked " + std::to_string(++questions));
  } else if (!box && boxShown) {
    boxShown = false;
    lines.push_back("closed " + std::to_string(questions));
  }
  std::string listing = mode + " " + kxString_get(dialog->currentPath);
  if (listing != saidListing && dialog->isRealized && !kxOpenFileDialog_isListing(dialog)) {
    saidListing = listing;
    tellRows(dialog->fileTree, mode, &lines);
    kxPoint edit = centreOf(dialog->nameEdit);
    lines.push_back("edit " + mode + " " + place(edit));
    tellButtons(dialog, "button " + mode, &lines);
    lines.push_back("listed " + listing);
  }
  std::string name = mode + " " + kxString_get(kxLineEdit_getText(dialog->nameEdit));
  if (name != saidName) {
    saidName = name;
    lines.push_back("name " + name);
  }
  return lines;
}

void runDialogs() {
  kxString* folder = kxString_newString(fixture.c_str());
  kxString* out = kxString_ctor(nullptr, true);
  bool opened = kxOpenFileDialog_getOpenFileName(window, kxString_newString("Open"), folder, kxString_newString("All (*.*)"), out, 0);
  say(opened ? "open answered " + std::string(kxString_get(out)) : "open cancelled");
  kxString_set(out, "");
  folder = kxString_newString(fixture.c_str());
  bool saved = kxOpenFileDialog_getSaveFileName(window, kxString_newString("Save"), folder, kxString_newString("Text (*.txt)"), out, 0);
  say(saved ? "save answered " + std::string(kxString_get(out)) : "save cancelled");
  if (saved) std::ofstream(kxString_get(out)) << "saved\n";
  kxOOP_release(out);
  say("done");
}

// The window layer shows a frame after its end: what it showed is said at the next frame's start,
// which an idle window would not run unless asked.
void noteFrame(kxObject*) {
  if (!kxGuiManager_isFramePainted(window->guiManager)) return;
  painted = describe();
  kxOS_wakeMainLoop();
}

// Frames run inside the dialogs' own loops too; the dialogs start once the window is up.
void sayFrame(kxObject*) {
  for (const std::string& line : painted) say(line);
  painted.clear();
  if (started || !kxGuiManager_isFramePainted(window->guiManager)) return;
  started = true;
  runDialogs();
}

bool makeFixture() {
  std::error_code failed;
  fs::create_directories("fixture/sub", failed);
  for (const char* name : {"fixture/top.txt", "fixture/existing.txt", "fixture/sub/inner.txt"}) std::ofstream(name) << "text\n";
  char full[kxOS_FullPathSize];
  if (failed || !kxOS_getFullPath("fixture", full)) return false;
  fixture = full;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  kxDemo_startModules();
  if (!makeFixture()) return kxDemo_fail("cannot make its folder of sample files in the current folder");
  kxGuiApplication* app = kxGuiApplication_ctor(nullptr, true);
  if (!app || !kxApplication_init(app, argc, argv)) return kxDemo_fail(kxDemoNoApplication);
  kxDemo_setLook();
  kxOpenFileDialog_setScaleRatio(0.9);
  window = kxMainWindow_ctor(nullptr, true);
  kxWindow_setTitle(window, kxString_newString("Kestrix files"));
  if (!kxMainWindow_init(window, 0, 0, 800, 600, 1)) return kxDemo_fail(kxDemoNoWindow);
  kxObject* listener = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(window->guiManager, "sigEndLoop", listener, "painted", &noteFrame);
  kxSigSlot_connect(window->guiManager, "sigBeginLoop", listener, "frame", &sayFrame);
  int status = kxApplication_run(app);  // cleans the object engine up: nothing is released after it
  say("exit " + std::to_string(status));
  return status;
}
