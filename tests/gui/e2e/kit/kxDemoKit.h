// What the demo programs of the toolkit's whole-program tests share: start-up (the toolkit with
// Debian's DejaVu Sans at 14 logical pixels and the flat "kestrix" decorator, a main window titled
// as asked), and the lines a test reads, each printed and flushed once a frame showing it is on the
// screen (said at the start of the next frame, since a frame is shown after its end):
//
//   "palette <role> <r> <g> <b>"  the application palette's 13 colours, at the start
//   "widget <name> <x> <y> <w> <h>"  where a named widget is, in window pixels; again whenever it moves
//   "hidden <name>"               a named widget shown before is no longer shown
//   "value <name> <text>"         what a named widget holds, whenever it changes (line ends, tabs
//                                 and backslashes written as \n, \t and \\)
//   "pressed <name> <0|1>"        a named button's pressed state, whenever it changes
//   "focus <name>", "hover <name>"  the named widget that has, or holds the widget that has, the
//                                 input focus or the pointer ("-" for none), whenever it changes
//   "ready"                       after the lines of the first frame
//   "exit <status>"               before the program ends
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kxBoxLayout.h"
#include "kxMainWindow.h"

// Starts the framework's modules a demo uses: each one's classes, then its start-up work (the
// clipboard's handlers, the file dialog's previews, the inspector's editors, the unit types).
void kxDemo_startModules();
// Gives the started toolkit the demos' look: the flat "kestrix" decorator and DejaVu Sans 14 as the
// default font. A TrueType size counts device pixels, so the font is asked for at 14 times the
// display's whole pixel scale and lays text out 14 logical pixels high on every display.
void kxDemo_setLook();
// The reasons a demo's start fails.
inline constexpr const char* kxDemoNoApplication = "the application could not start";
inline constexpr const char* kxDemoNoWindow = "cannot open the window (the line above says why)";
// Says on standard error why the program cannot start ("<program>: <why>") and answers the exit
// status of a failed start, 1.
int kxDemo_fail(const char* why);
// Starts the modules and the toolkit, gives it the demos' look and opens the main window; null,
// with the reason said through kxDemo_fail, when the application or the window cannot start.
kxMainWindow* kxDemo_open(int argc, char** argv, const char* title, kxInt32 width, kxInt32 height);
// Runs until the window closes or the program quits; prints "exit <status>" and returns the status.
int kxDemo_run();
// The main window of kxDemo_open.
kxMainWindow* kxDemo_window();
// An object that receives the demo's signals.
kxObject* kxDemo_listener();
// Prints a line and flushes it at once.
void kxDemo_say(const std::string& line);
// Names a widget for the test; value, when given, tells what the widget holds.
void kxDemo_watch(const std::string& name, kxWidget* widget, std::function<std::string()> value = {});
// Called once every painted frame before its lines are made (it may name widgets that came up);
// the lines it gives that it did not give the frame before are printed with the frame's lines.
void kxDemo_everyFrame(std::function<std::vector<std::string>()> look);
// The text of a string object ("" for none).
std::string kxDemo_text(kxString* text);
// The text on one line: line ends, tabs and backslashes written as \n, \t and \\.
std::string kxDemo_oneLine(const std::string& text);

// A box of class B (a row or a column) at the end of the outer box, its elements spacing apart and
// no margin of its own.
template <class B>
B* kxDemo_box(kxBoxLayout* outer, kxInt32 spacing) {
  B* box = kxClassEngine<B>::construct(nullptr, true);
  kxLayout_setMargin(box, 0);
  kxLayout_setSpacing(box, spacing);
  kxLayout_addElement(outer, box);
  return box;
}

// A new widget of class W at the end of a layout, whose widget becomes its parent: at least least
// in size, and kept at that width or height where fixedW or fixedH asks; otherwise it takes its share
// of the room the window gives.
template <class W>
W* kxDemo_add(kxLayout* layout, kxSize least, bool fixedW = false, bool fixedH = false) {
  W* w = kxClassEngine<W>::construct(nullptr, true);
  kxWidget_setMinimumSize(w, least);
  kxWidget_setSizeFlags(w, fixedW ? 1 : 0, fixedH ? 1 : 0);
  kxLayout_addWidget(layout, w);
  return w;
}
