/*
 * Implements the demo kit: it starts the modules and the toolkit, opens the main window and turns
 * what the window shows into the lines a test reads. Widgets named through kxDemo_watch become
 * Watch entries, and kxDemo_everyFrame callbacks become Lookers. describe reads both and yields
 * only lines whose content differs from what was last said. The gui manager's end-of-loop signal
 * runs noteFrame, which queues those lines once a frame was painted, and the next begin-of-loop
 * signal runs sayFrame to print them. kxDemo_open must run first, since it sets the window and
 * listener the rest use.
 */
#include "kxDemoKit.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "kxBaseButton.h"
#include "kxBaseDecorator.h"
#include "kxFontManager.h"
#include "kxGuiApplication.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxPalette.h"
#include "kxScreenSpecs.h"
#include "kxString.h"
#include "kxapp.h"
#include "kxclipboard.h"
#include "kxcore.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxgui.h"

namespace {

// One named widget and what was last said about it. The "\n" start values never equal a compared
// value, since kxDemo_oneLine escapes every line end and pressed is "1" or "0", so the first
// comparison always prints.
struct Watch {
  std::string name;
  // Null once the widget is destroyed (its "destroyed" signal reaches forget).
  kxWidget* widget = nullptr;
  std::function<std::string()> value;
  // What was said last; a value and a pressed state are said at the start, whatever they are.
  std::string saidPlace, saidValue = "\n", saidPressed = "\n";
};

// A kxDemo_everyFrame callback with the lines it returned on its previous call.
struct Looker {
  std::function<std::vector<std::string>()> look;
  std::vector<std::string> said;
};

kxGuiApplication* application = nullptr;
kxMainWindow* window = nullptr;
kxObject* listener = nullptr;
std::vector<Watch> watches;
std::vector<Looker> lookers;
// Lines made at a painted frame's end, held until sayFrame prints them at the next frame's start.
std::vector<std::string> pending;
// Said at the start, whatever they are.
std::string saidFocus = "\n", saidHover = "\n";
bool announced = false;

// Slot for each watched widget's "destroyed" signal: it clears every entry holding that widget, so
// describe treats it as hidden and never reads it again.
void forget(kxObject*, kxBaseClass* dying) {
  for (Watch& w : watches) {
    if (w.widget == dying) w.widget = nullptr;
  }
}

// True when the widget and every parent up to the main window are visible.
bool shown(kxWidget* widget) {
  // Reaching a root without passing the main window counts as not shown, for example a widget not
  // yet placed in the window's tree.
  for (kxWidget* w = widget; w; w = static_cast<kxWidget*>(kxTree_getParent(w))) {
    if (!kxWidget_isVisible(w)) return false;
    if (w == window) return true;
  }
  return false;
}

// The name of the innermost named widget that is or holds w.
std::string nameOf(kxWidget* w) {
  // Checks each ancestor against every watch, so focus inside an unnamed child reports the nearest
  // named ancestor; a null widget skips the loop and gives "-".
  for (; w; w = static_cast<kxWidget*>(kxTree_getParent(w))) {
    for (const Watch& watch : watches) {
      if (watch.widget == w) return watch.name;
    }
  }
  return "-";
}

// Only a change prints: the line is appended when now differs from *said, and now is remembered.
void note(std::string* said, const std::string& now, const std::string& line, std::vector<std::string>* lines) {
  if (*said == now) return;
  *said = now;
  lines->push_back(line);
}

std::vector<std::string> describe() {
  std::vector<std::string> lines;
  // Looker lines come first, as a difference against the previous call: a line returned again is
  // not printed, but one that disappears for a frame and comes back is.
  for (Looker& looker : lookers) {
    std::vector<std::string> now = looker.look();
    for (const std::string& line : now) {
      if (std::find(looker.said.begin(), looker.said.end(), line) == looker.said.end()) lines.push_back(line);
    }
    looker.said = std::move(now);
  }
  for (Watch& w : watches) {
    kxWidget* widget = w.widget;
    // A destroyed or unshown widget gives one "hidden" line only if its place was said; clearing
    // the place makes a reappearance print "widget" again. Value and pressed state are kept, so
    // they print again only if they changed.
    if (!widget || !shown(widget)) {
      if (!w.saidPlace.empty()) lines.push_back("hidden " + w.name);
      w.saidPlace.clear();
      continue;
    }
    kxPoint at = kxWidget_getAbsolutePos(widget);
    std::string place = std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                        std::to_string(kxWidget_getWidth(widget)) + " " + std::to_string(kxWidget_getHeight(widget));
    note(&w.saidPlace, place, "widget " + w.name + " " + place, &lines);
    if (w.value) {
      std::string value = kxDemo_oneLine(w.value());
      note(&w.saidValue, value, "value " + w.name + " " + value, &lines);
    }
    if (auto* button = kxOOP_cast<kxBaseButton>(widget)) {
      std::string pressed = kxBaseButton_isPressed(button) ? "1" : "0";
      note(&w.saidPressed, pressed, "pressed " + w.name + " " + pressed, &lines);
    }
  }
  // Every entry whose widget was destroyed goes here, since the loop above has already cleared its
  // place and said it hidden when needed.
  std::erase_if(watches, [](const Watch& w) { return !w.widget && w.saidPlace.empty(); });
  std::string focus = nameOf(kxWidget_getInputFocusedWidget());
  note(&saidFocus, focus, "focus " + focus, &lines);
  std::string hover = nameOf(kxWidget_getMouseFocusedWidget());
  note(&saidHover, hover, "hover " + hover, &lines);
  return lines;
}

void paletteLines() {
  kxPalette* palette = kxGuiApplication_getPalette();
  // Printed at once rather than queued, so these lines come before any frame's lines; without a
  // palette nothing is printed.
  for (kxInt32 role = 0; palette && role < 13; ++role) {
    const kxByteColor* c = kxPalette_getColor(palette, role);
    kxDemo_say("palette " + std::to_string(role) + " " + std::to_string(c->r) + " " + std::to_string(c->g) + " " +
               std::to_string(c->b));
  }
}

// A frame is shown after its end: what it showed is said at the start of the next one.
void noteFrame(kxObject*) {
  // Unpainted frames give no lines, so every line describes something drawn.
  if (!kxGuiManager_isFramePainted(window->guiManager)) return;
  std::vector<std::string> lines = describe();
  pending.insert(pending.end(), lines.begin(), lines.end());
  // "ready" is queued after the first painted frame's lines, so a test that sees it has already
  // seen the first frame's lines.
  if (!announced) {
    announced = true;
    pending.push_back("ready");
  }
}

void sayFrame(kxObject*) {
  for (const std::string& line : pending) kxDemo_say(line);
  pending.clear();
}

}  // namespace

void kxDemo_startModules() {
  kxcoreClassInit();
  kxcoreMain();
  kxappClassInit();
  kxgraphicsClassInit();
  kxfontsClassInit();
  kxclipboardClassInit();
  kxclipboardMain();
  kxguiClassInit();
  kxguiMain();
}

void kxDemo_setLook() {
  kxFontManager_registerFontHandler("kxTTFFontHandler");
  kxFontManager_loadFonts(KX_DEJAVU_DIR);
  kxGuiDefaults_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));  // handed over
  // At a pixel scale of 2 the font is asked for at "28"; a scale that truncates to 0 is raised to
  // 1, keeping 14.
  const int scale = std::max(1, static_cast<int>(kxScreenSpecs_getPixelScale()));
  kxGuiDefaults_setFont(kxFontManager_getFont("DejaVu Sans", std::to_string(14 * scale).c_str(), "n"));
}

int kxDemo_fail(const char* why) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why);
  return 1;
}

kxMainWindow* kxDemo_open(int argc, char** argv, const char* title, kxInt32 width, kxInt32 height) {
  kxDemo_startModules();
  application = kxGuiApplication_ctor(nullptr, true);
  if (!application || !kxApplication_init(application, argc, argv)) {
    kxDemo_fail(kxDemoNoApplication);
    return nullptr;
  }
  kxDemo_setLook();
  window = kxMainWindow_ctor(nullptr, true);
  kxWindow_setTitle(window, kxString_newString(title));
  if (!kxMainWindow_init(window, 0, 0, width, height, 1)) {
    kxDemo_fail(kxDemoNoWindow);
    return nullptr;
  }
  listener = kxObject_ctor(nullptr, true);
  // This pair gives the one-frame delay between a frame's content and the printing of its lines.
  kxSigSlot_connect(window->guiManager, "sigEndLoop", listener, "kxDemoPainted", &noteFrame);
  kxSigSlot_connect(window->guiManager, "sigBeginLoop", listener, "kxDemoFrame", &sayFrame);
  paletteLines();
  return window;
}

int kxDemo_run() {
  int status = kxApplication_run(application);  // cleans the object engine up: nothing is released after it
  kxDemo_say("exit " + std::to_string(status));
  return status;
}

kxMainWindow* kxDemo_window() { return window; }

kxObject* kxDemo_listener() { return listener; }

void kxDemo_say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  // Flushing makes each line reach a reading pipe at once instead of waiting in the buffer.
  std::fflush(stdout);
}

// A destroyed widget is forgotten through its "destroyed" signal: the kit holds nothing that
// would outlive it.
void kxDemo_watch(const std::string& name, kxWidget* widget, std::function<std::string()> value) {
  // A repeated name and widget pair is ignored, so callers that watch again every frame add no
  // entries and no further "destroyed" connections.
  for (const Watch& w : watches) {
    if (w.name == name && w.widget == widget) return;
  }
  kxSigSlot_connect(widget, "destroyed", listener, "kxDemoForget", &forget);
  Watch watch;
  watch.name = name;
  watch.widget = widget;
  watch.value = std::move(value);
  watches.push_back(std::move(watch));
}

void kxDemo_everyFrame(std::function<std::vector<std::string>()> look) { lookers.push_back({std::move(look), {}}); }

std::string kxDemo_text(kxString* text) { return text ? kxString_get(text) : ""; }

// Example: "a", a tab, "b" becomes a\tb. Backslashes are doubled, so an input backslash followed
// by n gives \\n and cannot be confused with an escaped line end.
std::string kxDemo_oneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}
