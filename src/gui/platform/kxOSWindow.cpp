#include "kxOSWindow.h"

#include <GLFW/glfw3.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>

#include "kxApplication.h"
#include "kxEvent.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxLc.h"
#include "kxMouseEvent.h"
#include "kxOSClipboard.h"
#include "kxOSWindowInput.h"
#include "kxPainter.h"
#include "kxQuitEvent.h"
#include "kxScreenSpecs.h"
#include "kxSizeEvent.h"
#include "kxUnopened.h"
#include "kxWidget.h"
#include "kxos.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr kxInt32 kDefaultSide = 400;
constexpr kxInt32 kLargestSide = 16384;

GLFWwindow* window = nullptr;
kxOSWindowInput input{};
double nextFrame = 0;
// A wake-up from another thread (kxOS_wakeMainLoop) not yet answered by a frame.
bool woken = false;
// Device pixels per window unit: 1 on X11, where GLFW counts in pixels; the content scale where
// the desktop counts in points (Wayland).
double unitPixels = 1.0;
// The pointer in window units as the last move event gave it.
double pointerX = 0, pointerY = 0;

const kxOSWindowClient* client = nullptr;

// What the window layer holds open at once while it starts: the connection to the display and
// the two ends of its wake-up pipe. Opening the OpenGL library takes one more.
constexpr int kStartNeeds = 3;
constexpr int kLibraryNeeds = 1;
// How many descriptors the process could still open when the window layer last reported an
// error (counted up to kStartNeeds), and the system's reason when that was fewer: GLFW gives no
// errno, so this is the evidence that a failure was for lack of descriptors.
int spareAtError = kStartNeeds;
int lackAtError = 0;

// The error callback of the window layer: counts what the process could still open right then,
// while the failing step still holds what it opened.
void countSpareDescriptors(int, const char*) {
  int held[kStartNeeds];
  int spare = 0;
  while (spare < kStartNeeds && (held[spare] = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0) ++spare;
  // Any other reason says nothing about descriptors.
  const int error = spare < kStartNeeds ? errno : 0;
  for (int i = 0; i < spare; ++i) close(held[i]);
  const bool lacking = kxUnopened_lackOfDescriptors(error);
  spareAtError = lacking ? spare : kStartNeeds;
  lackAtError = lacking ? error : 0;
}

void forgetEvidence() {
  spareAtError = kStartNeeds;
  lackAtError = 0;
}

// Says the first resource that could not be opened for lack of descriptors, on standard error and
// in the log; false when there is none.
bool sayUnopened() {
  const std::string line = kxUnopened_line("kestrix");
  if (line.empty()) return false;
  std::fputs(line.c_str(), stderr);
  kxLc_log("%s", line.c_str());
  return true;
}

// After a failed step of the window layer that holds needs descriptors at once: when the process
// had fewer to spare at its error, the step could not have succeeded, and what it opens is named
// as lacking a descriptor. False when the evidence says nothing of descriptors.
bool saidLack(const char* what, int needs) {
  if (spareAtError >= needs) return false;
  kxUnopened_noteNamed(what, lackAtError);
  return sayUnopened();
}

kxGuiManager* managerOf(GLFWwindow* w) { return static_cast<kxGuiManager*>(glfwGetWindowUserPointer(w)); }

void push(GLFWwindow* w, kxEvent* event) {
  if (event) client->pushEvent(managerOf(w), event);
}

void pushPlain(GLFWwindow* w, kxInt32 type) {
  kxEvent* event = type == kxEventType_Quit ? kxQuitEvent_ctor(nullptr, true) : kxEvent_ctor(nullptr, true);
  if (!event) return;
  kxEvent_setType(event, type);
  push(w, event);
}

void pushMouse(GLFWwindow* w, kxInt32 type, kxUInt32 buttons, kxInt32 x, kxInt32 y) {
  kxMouseEvent* event = kxMouseEvent_ctor(nullptr, true);
  if (!event) return;
  kxMouseEvent_mouseEvent(event, nullptr, type, client->getModifiers(managerOf(w)), buttons, x, y);
  push(w, event);
}

void measureUnits(GLFWwindow* w) {
  int width = 0, pixels = 0;
  glfwGetWindowSize(w, &width, nullptr);
  glfwGetFramebufferSize(w, &pixels, nullptr);
  unitPixels = width > 0 && pixels > 0 ? static_cast<double>(pixels) / width : 1.0;
}

// The pointer in device pixels, origin at the top left, where the desktop's events last put it:
// a press happened there even when it is handled after later moves (asking the desktop would
// answer where the pointer is by now).
void cursorPixels(kxInt32* x, kxInt32* y) {
  *x = static_cast<kxInt32>(std::floor(pointerX * unitPixels));
  *y = static_cast<kxInt32>(std::floor(pointerY * unitPixels));
}

void onClose(GLFWwindow* w) {
  glfwSetWindowShouldClose(w, GLFW_FALSE);  // the toolkit decides
  pushPlain(w, kxEventType_Quit);
}

void onKey(GLFWwindow* w, int key, int, int action, int mods) {
  if (key == GLFW_KEY_Q && (mods & GLFW_MOD_CONTROL) && action == GLFW_PRESS) pushPlain(w, kxEventType_Quit);
  push(w, kxOSWindowInput_flush(&input));
  push(w, kxOSWindowInput_key(&input, key, action, mods));
}

// A printable key's press arrives with the text it typed (Shift and the keyboard layout applied).
// Text without a key (an input method's accented letters, other scripts) arrives as a press and
// release of its own.
void onCharacter(GLFWwindow* w, unsigned int codepoint) {
  bool waiting = input.heldKey != 0;
  push(w, kxOSWindowInput_text(&input, codepoint));
  if (waiting || codepoint < 128) return;
  for (kxInt32 type : {kxEventType_KeyPress, kxEventType_KeyRelease}) {
    kxKeyEvent* event = kxKeyEvent_ctor(nullptr, true);
    if (!event) return;
    kxKeyEvent_keyEvent(event, type, 0, kxKey_Unknow, static_cast<kxInt32>(codepoint));
    push(w, event);
  }
}

void onButton(GLFWwindow* w, int button, int action, int) {
  kxUInt32 bit = kxOSWindowInput_button(button);
  if (!bit) return;
  kxInt32 x = 0, y = 0;
  cursorPixels(&x, &y);
  kxGuiManager* manager = managerOf(w);
  kxInt32 type = kxEventType_MouseRelease;
  if (action == GLFW_PRESS) {  // compared with the last single press, in window coordinates
    kxPoint at{x, y};
    if (kxPainter* painter = client->getPainter(manager)) kxPainter_mapToPixelScale(painter, x, y, &at.x, &at.y);
    type = kxOSWindowInput_pressType(&input, kxOS_getTime(), bit, at.x, at.y, client->getDoubleClickInterval(manager));
  }
  pushMouse(w, type, bit, x, y);
}

void onMove(GLFWwindow* w, double cx, double cy) {
  pointerX = cx;
  pointerY = cy;
  kxInt32 x = 0, y = 0;
  cursorPixels(&x, &y);
  pushMouse(w, kxEventType_MouseMove, client->getMouseButtons(managerOf(w)), x, y);
}

void onScroll(GLFWwindow* w, double dx, double dy) {
  double delta = dx + dy;
  if (delta == 0) return;
  kxInt32 x = 0, y = 0;
  cursorPixels(&x, &y);
  pushMouse(w, kxEventType_MouseWheel, delta > 0 ? kxMouseButton_WheelUp : kxMouseButton_WheelDown, x, y);
}

// The desktop shows its own cursor outside the window, and none over it.
void onEnter(GLFWwindow* w, int entered) { client->pointerOver(managerOf(w), entered == GLFW_TRUE, nullptr); }

void onFocus(GLFWwindow* w, int focused) {
  if (!focused) pushPlain(w, kxEventType_Deactivate);  // releases made elsewhere will not come
}

// The window was uncovered or its contents lost: paint it again.
void onRefresh(GLFWwindow* w) { client->requestRepaint(managerOf(w)); }

// Queues the drawable's size in device pixels: its dispatch resizes the painter and the main widget.
void pushSize(GLFWwindow* w, int width, int height) {
  kxSizeEvent* event = kxSizeEvent_ctor(nullptr, true);
  if (!event) return;
  kxSizeEvent_sizeEvent(event, client->getMainWidget(managerOf(w)), width, height);
  push(w, event);
}

void onResize(GLFWwindow* w, int width, int height) {
  if (width <= 0 || height <= 0) return;  // minimised
  measureUnits(w);
  pushSize(w, width, height);
}

// Seconds until the next frame is wanted: 0 for input to dispatch, a change to paint, a wake-up,
// a pending task or a due timer; the time to the next timer; -1 when nothing at all is to come.
double untilWanted(kxGuiManager* manager) {
  woken = kxOS_takeMainLoopWake() || woken;
  if (woken || client->hasWork(manager)) return 0;
  kxInt64 due = kxApplication_getNextWorkDue();
  return due < 0 ? -1 : static_cast<double>(due) / 1e6;
}

// Interrupts the wait for events from any thread.
void wakeWindow() { glfwPostEmptyEvent(); }

// The primary screen's size in window units: no window is made larger, so an absurd size asks
// for no drawable of gigabytes. kLargestSide a side when no screen answers.
kxSize screenSize() {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  if (!mode) return {kLargestSide, kLargestSide};
  float sx = 1, sy = 1;
  glfwGetMonitorContentScale(monitor, &sx, &sy);
  auto fit = [](int pixels, float scale) { return std::clamp(static_cast<kxInt32>(pixels / std::max(scale, 1.0f)), 1, kLargestSide); };
  return {fit(mode->width, sx), fit(mode->height, sy)};
}

kxInt32 side(kxInt32 value, kxInt32 largest) { return std::min(value <= 0 ? kDefaultSide : value, largest); }

GLFWwindow* openWindow(kxGuiManager* manager) {
  const kxRect asked = client->getGeometry(manager);
  bool zoom = asked.w == -1 || asked.h == -1;
  kxSize screen = screenSize();
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_MAXIMIZED, zoom ? GLFW_TRUE : GLFW_FALSE);
  // Textures made in a context that is current now (an earlier window's) stay valid in this one.
  return glfwCreateWindow(side(asked.w, screen.w), side(asked.h, screen.h), "", nullptr, glfwGetCurrentContext());
}

void installCallbacks(GLFWwindow* w) {
  glfwSetWindowCloseCallback(w, onClose);
  glfwSetKeyCallback(w, onKey);
  glfwSetCharCallback(w, onCharacter);
  glfwSetMouseButtonCallback(w, onButton);
  glfwSetCursorPosCallback(w, onMove);
  glfwSetScrollCallback(w, onScroll);
  glfwSetWindowFocusCallback(w, onFocus);
  glfwSetCursorEnterCallback(w, onEnter);
  glfwSetFramebufferSizeCallback(w, onResize);
  glfwSetWindowRefreshCallback(w, onRefresh);
}

}  // namespace

const kxOSWindowClient* kxOSWindow_setClient(const kxOSWindowClient* installed) {
  const kxOSWindowClient* previous = client;
  client = installed;
  return previous;
}

bool kxOSWindow_createWindow(kxGuiManager* manager, kxInt32) {
  if (!manager || !client || window) return false;
  // A resource the program needed could not be opened: its window would show without it.
  if (sayUnopened()) return false;
  glfwSetErrorCallback(countSpareDescriptors);
  forgetEvidence();
  if (!glfwInit()) {
    if (!saidLack("the connection to the display", kStartNeeds)) {
      std::fprintf(stderr, "kestrix: no display to open a window on\n");
    }
    return false;
  }
  forgetEvidence();
  window = openWindow(manager);
  if (!window) {
    if (!saidLack("the display's OpenGL library", kLibraryNeeds)) {
      std::fprintf(stderr, "kestrix: the display gives no OpenGL compatibility context\n");
    }
    return false;
  }
  glfwSetWindowUserPointer(window, manager);
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  measureUnits(window);
  glfwGetCursorPos(window, &pointerX, &pointerY);
  int width = 0, height = 0;
  glfwGetFramebufferSize(window, &width, &height);
  client->opened(manager, window, width, height);
  if (kxPainter* painter = kxPainter_ctor(nullptr, true)) {
    kxPainter_setPixelScale(painter, kxScreenSpecs_getPixelScale());
    kxPainter_setSize(painter, width, height);
    client->setPainter(manager, painter);
  }
  // The desktop reports no resize for the size a window opens at: the first frame hears it here.
  pushSize(window, width, height);
  // Nor where the pointer is until it moves: the first frame draws the cursor there, or none.
  kxPoint at{};
  cursorPixels(&at.x, &at.y);
  client->pointerOver(manager, glfwGetWindowAttrib(window, GLFW_HOVERED) == GLFW_TRUE, &at);
  // The toolkit draws its own cursor; over the window the desktop's one would show twice.
  glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
  installCallbacks(window);
  kxOSClipboard_attach(window);
  nextFrame = glfwGetTime();
  woken = false;
  kxOS_setMainLoopWaker(wakeWindow);
  return true;
}

// Frames run at most 60 times a second, and only when one is wanted: between them the window
// sleeps until input, a change, a wake-up or its next timer.
bool kxOSWindow_osLoop(kxGuiManager* manager) {
  if (!window || !manager) return false;
  double now = glfwGetTime();
  double wanted = untilWanted(manager);
  if (wanted < 0) {
    glfwWaitEvents();
  } else if (double wait = std::max(nextFrame, now + wanted) - now; wait > 0) {
    glfwWaitEventsTimeout(wait);
  } else {
    glfwPollEvents();
  }
  // The desktop reports a key and its text together: a press still waiting typed nothing.
  if (kxKeyEvent* key = kxOSWindowInput_flush(&input)) client->pushEvent(manager, key);
  if (glfwGetTime() < nextFrame || untilWanted(manager) != 0) return true;
  nextFrame = std::max(nextFrame + kFrameSeconds, glfwGetTime());
  woken = false;
  glfwMakeContextCurrent(window);
  if (client->runFrame(manager)) kxOSWindow_swapBuffer(manager);
  return true;
}

void kxOSWindow_mainLoop(kxGuiManager* manager) {
  while (kxOSWindow_osLoop(manager)) {
  }
}

void kxOSWindow_quit(kxGuiManager* manager) {
  if (!window) return;
  if (manager) client->closed(manager);
  kxOS_setMainLoopWaker(nullptr);
  kxOSClipboard_detach();
  glfwDestroyWindow(window);
  window = nullptr;
}

void kxOSWindow_setWindowTitle(kxGuiManager*, const char* title) {
  if (window && title) glfwSetWindowTitle(window, title);
}

void kxOSWindow_swapBuffer(kxGuiManager*) {
  if (window) glfwSwapBuffers(window);
}
