// kxOSWindow: the desktop window of a GUI manager, over GLFW: a real window with a
// compatibility-profile OpenGL context (the painter is fixed-function), frames paced at most 60
// a second with the wait for events in between (an idle window sleeps), the desktop's input
// turned into the toolkit's events, the desktop's clipboard as the system clipboard while the
// window is open, and the close button and Ctrl+Q queuing a quit event.
// Main thread only; one window per process.
#pragma once

#include "kxGeometry.h"
#include "kxm.h"

struct kxEvent;
struct kxGuiManager;
struct kxPainter;
struct kxWidget;

// What the window layer needs of the GUI manager it drives. The window layer sits below the GUI
// manager and knows it by these answers only, which the manager installs (kxOSWindow_setClient)
// before it opens a window; each one is given the manager the window was opened for.
struct kxOSWindowClient {
  // Queues an event, which the manager takes over.
  void (*pushEvent)(kxGuiManager* manager, kxEvent* event);
  // The keyboard modifiers and the mouse buttons held.
  kxUInt32 (*getModifiers)(kxGuiManager* manager);
  kxUInt32 (*getMouseButtons)(kxGuiManager* manager);
  // The manager's painter, or null; the painter made for the window, which the manager takes over.
  kxPainter* (*getPainter)(kxGuiManager* manager);
  void (*setPainter)(kxGuiManager* manager, kxPainter* painter);
  // The longest time between the two presses of a double click, in microseconds.
  kxInt32 (*getDoubleClickInterval)(kxGuiManager* manager);
  // Has the next frame paint everything again.
  void (*requestRepaint)(kxGuiManager* manager);
  // The widget a size event resizes.
  kxWidget* (*getMainWidget)(kxGuiManager* manager);
  // True while the next tick is to run a frame: input to dispatch, a change to paint, or a frame
  // promised to whoever uses the frame's signals or pulse.
  bool (*hasWork)(kxGuiManager* manager);
  // The place asked for: a side of -1 asks for a maximised window.
  kxRect (*getGeometry)(kxGuiManager* manager);
  // The window opened with a drawable of width x height device pixels; the GLFW window.
  void (*opened)(kxGuiManager* manager, void* platformWindow, kxInt32 width, kxInt32 height);
  // The window closed.
  void (*closed)(kxGuiManager* manager);
  // Runs one frame; true when it painted.
  bool (*runFrame)(kxGuiManager* manager);
  // The desktop's pointer is over the window, at the device pixel given when one is, or elsewhere.
  void (*pointerOver)(kxGuiManager* manager, bool over, const kxPoint* at);
};

// Installs the client (null removes it) and returns the previous one. The client stays the
// caller's and must outlive its installation; without one no window opens.
const kxOSWindowClient* kxOSWindow_setClient(const kxOSWindowClient* client);

// Opens the window for the manager's geometry (width or height -1: 400 x 400, maximised; a side
// of 0 or less is 400, one wider or taller than the screen the screen's), makes
// its painter and replaces the manager's width and height by the drawable size in device pixels.
// False, with the reason on stderr, when no display or no compatibility context can be had, or
// when a resource the program needed at start (kxUnopened), the display or the OpenGL library
// could not be opened for lack of descriptors ("kestrix: cannot open <what>: Too many open
// files", in the log too).
bool kxOSWindow_createWindow(kxGuiManager* manager, kxInt32 flags);
// Runs frames until kxOSWindow_quit; answers at once when no window is open.
void kxOSWindow_mainLoop(kxGuiManager* manager);
// One pass: sleeps until a frame is wanted (input, a change asked for, a wake-up from another
// thread, a pending task or a due timer) and the frame tick has come, then runs that frame.
// False when no window is open.
bool kxOSWindow_osLoop(kxGuiManager* manager);
// Closes the window: kxOSWindow_mainLoop ends, and so does every modal loop running inside it, so
// the program can end.
void kxOSWindow_quit(kxGuiManager* manager);
// Sets the window's title (UTF-8); nothing without a window or for null.
void kxOSWindow_setWindowTitle(kxGuiManager* manager, const char* title);
// Shows the frame just painted.
void kxOSWindow_swapBuffer(kxGuiManager* manager);
