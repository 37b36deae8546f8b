// kxGuiLink: what widgets ask of the GUI manager that drives their window and of the tooltip and
// software cursor it shows: the main widget, the event queue, mouse capture, tooltip timing and
// display, and the news that a widget is going away (so that no capture, drag or hover pointer
// outlives it). The GUI manager installs its answers while it lives; with none installed (a
// widget tree without a window, as in tests) every call takes the "no GUI manager" path: nothing
// happens and the answers are null, false or (0, 0).
#pragma once

#include "kxGeometry.h"

struct kxEvent;
struct kxString;
struct kxWidget;

// The answers of one GUI manager. Any entry may be null: that service is then absent.
struct kxGuiLinkOps {
  // The root of the painted tree.
  kxWidget* (*getMainWidget)();
  // Appends the event to the queue, which takes ownership.
  void (*pushEvent)(kxEvent* event);
  // Sets (widget) or clears (null) the capture widget.
  void (*captureMouse)(kxWidget* widget);
  // Restarts the tooltip delay.
  void (*rescheduleTooltip)();
  // Called from the widget's destroy: forget every pointer to it.
  void (*widgetGone)(kxWidget* widget);
  // Shows the text as a tooltip at the rectangle (window coordinates); hides the tooltip.
  void (*showToolTip)(const kxRect* at, kxString* text);
  void (*hideToolTip)();
  // Where a tooltip goes: the cursor position moved down by the current cursor image's height.
  kxPoint (*tipPosition)();
  // Paints the next frame.
  void (*requestRepaint)();
};

// Installs the ops (null removes them) and returns the previous ones. The ops stay the caller's
// and must outlive their installation.
const kxGuiLinkOps* kxGuiLink_install(const kxGuiLinkOps* ops);
// True while a GUI manager is installed.
bool kxGuiLink_hasManager();
// The main widget, or null without a GUI manager.
kxWidget* kxGuiLink_getMainWidget();
// Queues the event; false, the event released at once, without a GUI manager. Either way the
// caller no longer owns it. A null event is ignored (false).
bool kxGuiLink_pushEvent(kxEvent* event);
// Sets or clears the capture widget; nothing without a GUI manager.
void kxGuiLink_captureMouse(kxWidget* widget);
// Restarts the tooltip delay; nothing without a GUI manager.
void kxGuiLink_rescheduleTooltip();
// Tells the GUI manager that the widget is being destroyed; nothing without one.
void kxGuiLink_widgetGone(kxWidget* widget);
// Shows or hides the tooltip; nothing when no tooltip is installed.
void kxGuiLink_showToolTip(const kxRect* at, kxString* text);
void kxGuiLink_hideToolTip();
// The tooltip position below the cursor; (0, 0) when no cursor is installed.
kxPoint kxGuiLink_tipPosition();
// Asks the live GUI manager to paint the next frame; nothing without one. Widgets whose look
// changes without an event or a geometry change call it through kxTree_update.
void kxGuiLink_requestRepaint();
