// kxGuiManager: drives one window's widget tree. It owns the window's event queue and painter
// and runs one frame each time the window layer asks: due timers and tasks, every queued event
// routed to its widget, the tree's pulse, the widgets scheduled for deletion released, then the
// whole window repainted when anything asked for it: an event dispatched, a timer that ticked, a
// widget that changed (its update, invalidate, look setters, its own events) or the window layer
// (exposure). An idle window paints nothing and is not swapped; it sleeps unless a frame is
// promised to whoever uses the frame's signals or pulse (isFrameWanted). It keeps the input state
// that spans events: mouse position, held modifiers, buttons and keys, the drag and capture
// widgets, the tooltip timer and the input lock; on a device without a keyboard it shows the
// on-screen keyboard while a text widget has the focus. While it lives it answers the widgets'
// kxGuiLink calls. Signals: "sigBeginLoop", "sigEndLoop", "sigIdle" (none) every frame,
// "dispatchEvent" (the event) before every delivery of an event to a widget. One manager at a
// time; main thread only.
#pragma once

#include "kxGeometry.h"
#include "kxObject.h"

struct kxEvent;
struct kxKeyEvent;
struct kxKeySequenceManager;
struct kxMouseCursor;
struct kxMouseEvent;
struct kxObserver;
struct kxPainter;
struct kxPtrList;
struct kxShortcutEvent;
struct kxString;
struct kxTimer;
struct kxWidget;

#define kxGuiManager_METHODS(X, C)                                                                              \
  X(C, OVERRIDE, create)                                                                                        \
  X(C, OVERRIDE, destroy)                                                                                       \
  /* Stores the geometry, opens the platform window (kxOSWindow) and gives the                                  \
     main widget the window's whole area. False when the window could not be opened. */                         \
  X(C, NEW, bool, init, kxInt32 x, kxInt32 y, kxInt32 width, kxInt32 height, kxInt32 flags)                     \
  /* The root of the tree; not owned. */                                                                        \
  X(C, NEW, void, setMainWidget, kxWidget* widget)                                                              \
  X(C, NEW, kxWidget*, getMainWidget)                                                                           \
  /* The painter passes to the manager (the previous one is released). */                                       \
  X(C, NEW, void, setPainter, kxPainter* painter)                                                               \
  X(C, NEW, kxPainter*, getPainter)                                                                             \
  /* The dispatching half of a frame: timers and tasks, queued events, pulse, deletions. */                     \
  X(C, NEW, void, peek)                                                                                         \
  /* The painting half of a frame: the whole tree, then the cursor; nothing without a painter. */               \
  X(C, NEW, void, paint)                                                                                        \
  /* Appends the event; the queue owns it. Null is ignored. */                                                  \
  X(C, NEW, void, pushEvent, kxEvent* event)                                                                    \
  /* The front event, now owned by the caller; null when the queue is empty. */                                 \
  X(C, NEW, kxEvent*, popEvent)                                                                                 \
  X(C, NEW, void, flushEventQueue)                                                                              \
  /* Emits "dispatchEvent", then delivers to the target (null: listeners only); true when the                   \
     event ended consumed. Under the input lock input goes to the main widget, the rest nowhere. */             \
  X(C, NEW, bool, sendEvent, kxWidget* target, kxEvent* event)                                                  \
  /* Routes one queued event; the caller keeps it. */                                                           \
  X(C, NEW, void, dispatchEvent, kxEvent* event)                                                                \
  X(C, NEW, void, handleMouseMotionEvent, kxMouseEvent* event)                                                  \
  X(C, NEW, void, handleMouseInputEvent, kxMouseEvent* event)                                                   \
  X(C, NEW, void, handleMouseWheelEvent, kxMouseEvent* event)                                                   \
  X(C, NEW, void, handleKeyEvent, kxKeyEvent* event)                                                            \
  X(C, NEW, void, handleCloseEvent, kxEvent* event)                                                             \
  X(C, NEW, void, handleQuitEvent, kxEvent* event)                                                              \
  /* The topmost widget at the window position, or null; not owned. */                                          \
  X(C, NEW, kxWidget*, getWidgetAt, kxInt32 x, kxInt32 y)                                                       \
  /* The held modifier bits (with the held button bits); the held button bits. */                               \
  X(C, NEW, kxUInt32, getModifiers)                                                                             \
  X(C, NEW, kxUInt32, getMouseButtons)                                                                          \
  X(C, NEW, void, processModifiers, kxKeyEvent* event)                                                          \
  X(C, NEW, void, processMouseButtons, kxMouseEvent* event)                                                     \
  /* The next widget for Tab after the given one, or null; not owned. */                                        \
  X(C, NEW, kxWidget*, findNextFocuseableWidget, kxWidget* widget)                                              \
  X(C, NEW, void, deleteDirtyWidgets)                                                                           \
  /* Schedules the widget's release for the end of the current dispatch. */                                     \
  X(C, NEW, void, pushDirtyWidget, kxWidget* widget)                                                            \
  /* The on-screen keyboard, all inert on a device with a keyboard (kxDeviceSpecs_hasKeyboard).                 \
     (widget): a widget that handles text input took the focus and becomes the one the keyboard                 \
     types into, with the keyboard shown; any other clears it and hides the keyboard. */                        \
  X(C, NEW, void, slotFocusWidgetChanged, kxWidget* widget)                                                     \
  /* Over the bottom third of the main widget, full width, on top; nothing when it shows already. */            \
  X(C, NEW, void, showVirtualKeyboard)                                                                          \
  /* Hidden and taken out of the tree; the manager keeps it for later. */                                       \
  X(C, NEW, void, hideVirtualKeyboard)                                                                          \
  /* The kxVirtualKeyboard, made on first use and owned by the manager; null on a device with a                 \
     keyboard (or without memory). */                                                                           \
  X(C, NEW, kxWidget*, getVirtualKeyboard)                                                                      \
  /* (event) before each delivery: a press or focus change elsewhere than on the text widget, a                 \
     text widget or the keyboard releases the text widget's focus and hides the keyboard. */                    \
  X(C, NEW, void, mainWidgetglobalEventDispatch, kxEvent* event)                                                \
  X(C, NEW, void, slotTipTimer)                                                                                 \
  X(C, NEW, void, processKeySequence, kxKeyEvent* event)                                                        \
  X(C, NEW, void, handleShortcutEvent, kxShortcutEvent* event)                                                  \
  /* Sets (widget) or clears (null) the capture widget. */                                                      \
  X(C, NEW, void, captureMouse, kxWidget* widget)                                                               \
  /* One frame: "sigBeginLoop", peek, paint, "sigEndLoop", "sigIdle". */                                        \
  X(C, NEW, void, loop)                                                                                         \
  /* Asks for the next frame to be painted. */                                                                  \
  X(C, NEW, void, requestRepaint)                                                                               \
  /* True when the last frame painted the window, so that it is to be swapped. */                               \
  X(C, NEW, bool, isFramePainted)                                                                               \
  /* True when the next tick is to run a frame: input queued, a change to paint, anything connected             \
     to "sigBeginLoop", "sigEndLoop" or "sigIdle", or a widget of the painted tree whose pulse                  \
     wants every frame (wantsEveryFrame). False lets the window sleep. */                                       \
  X(C, NEW, bool, isFrameWanted)                                                                                \
  X(C, NEW, void, rescheduleTooltip)                                                                            \
  /* Forgets every held key, modifier and button: the window lost the keyboard focus, so their                  \
     releases will not come. */                                                                                 \
  X(C, NEW, void, resetInputState)                                                                              \
  /* The previous flag. */                                                                                      \
  X(C, NEW, bool, setEnableGuiServiceMode, bool enable)                                                         \
  X(C, NEW, bool, getEnableGuiServiceMode)                                                                      \
  /* The live manager, or null; not owned. */                                                                   \
  X(C, CLASS_FN, kxGuiManager*, getInstance)                                                                    \
  /* Sets the input lock; answers the previous flag. */                                                         \
  X(C, CLASS_FN, bool, lockInput, bool lock)                                                                    \
  X(C, CLASS_FN, bool, isInputLocked)                                                                           \
  /* Every manager has these from its creation: around each frame, when idle, and each event it dispatches (the \
   * event). */                                                                                                 \
  X(C, SIGNAL_AT_CREATE, "sigBeginLoop")                                                                        \
  X(C, SIGNAL_AT_CREATE, "sigEndLoop")                                                                          \
  X(C, SIGNAL_AT_CREATE, "sigIdle")                                                                             \
  X(C, SIGNAL_AT_CREATE, "dispatchEvent", kxEvent*)

#define kxGuiManager_FIELDS(X, C)                                            \
  X(C, LINK, kxWidget, mainWidget)                                           \
  X(C, LINK, kxWidget, dragWidget)                                           \
  X(C, LINK, kxWidget, captureWidget)                                        \
  /* Owned events, first in first out. */                                    \
  X(C, FRESH, kxPtrList, queue)                                              \
  /* Owned kxObserver entries: weak references to the widgets to release. */ \
  X(C, FRESH, kxPtrList, deletions)                                          \
  /* Handed over by setPainter. */                                           \
  X(C, LATER, kxPainter, painter)                                            \
  X(C, OWN, kxKeySequenceManager, keySequence)                               \
  /* The text of the held keys when the last shortcut was sent. */           \
  X(C, OWN, kxString, currentSequence)                                       \
  X(C, OWN, kxTimer, tipTimer)                                               \
  /* The cursor drawn last frame, so a deleted cursor counts as none. */     \
  X(C, WEAK, kxMouseCursor, shownCursor)                                     \
  /* The animated cursor shown under the input lock; made on first use. */   \
  X(C, LATER, kxMouseCursor, waitCursor)                                     \
  /* The on-screen keyboard, made on first use; one reference is the manager's. */ \
  X(C, LATER, kxWidget, virtualKeyboard)                                     \
  /* The widget the on-screen keyboard types into. */                       \
  X(C, WEAK, kxWidget, textInput)
struct kxGuiManager : kxObject {
  KX_MEMBERS(kxGuiManager, kxObject)
  KX_FIELDS(kxGuiManager)
  kxPoint previousMouse;
  kxPoint currentMouse;
  kxUInt32 modifiers;
  kxUInt32 buttons;
  kxRect geometry;
  void* platformWindow;
  kxInt32 doubleClickInterval;
  kxUInt8 serviceMode;
  // Set by whatever changes the picture, cleared when a frame paints it.
  kxUInt8 repaintWanted;
  // Set while the tree pulses: a repaint asked for then wants the next frame too, since this
  // frame's paint takes the request.
  kxUInt8 pulsing;
  kxUInt8 repaintNext;
  kxUInt8 framePainted;
  // Set while the desktop's pointer is over the window (any mouse event tells it is): the software
  // cursor is drawn only then, since elsewhere the desktop shows its own.
  kxUInt8 pointerOver;
  // Set by the window layer once it closed the window (kxOSWindow_quit): nothing is painted any
  // more, and modal loops end instead of running frames for nobody.
  kxUInt8 windowClosed;
};
KX_CLASS(kxGuiManager)
