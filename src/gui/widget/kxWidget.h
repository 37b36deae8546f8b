// kxWidget: the base of every visible element of the toolkit (windows, dialogs, pages, menus,
// controls). A widget is a node of the object tree that owns its child widgets, with a rectangle
// in its parent's content coordinates, a content rectangle in its own coordinates that holds its
// children and its layout, state flags, look resources it may inherit, actions, shortcuts and a
// tooltip text.
//
// Coordinates: rect is relative to the top-left corner of the parent's content rectangle; what a
// widget paints and every position it receives in an event are relative to its own top-left
// corner. A child at rect (x, y) starts at local point (contentRect.x + x, contentRect.y + y) of
// its parent.
//
// Look resources are looked up, never copied down: a widget answers its own palette, font and
// cursor, else its nearest ancestor's, else the toolkit default (kxGuiDefaults); its decorator and
// icon go from its own straight to the default.
//
// Painting (the whole tree, in every frame that something asked for): dispatchPaint clips to the widget, sets its font
// and the smallest opacity of its chain, paints it (paint, then the "painted" listeners), its children, postPaint, and
// dims a disabled widget with one grey overlay.
//
// Events: dispatchEvent delivers one event (to processEvent when the widget is enabled) and hands
// an unconsumed input event (but enter and leave), tip or activate event on to the parent, mouse
// positions converted. processEvent emits the signal of the event's type from the kind's dispatch
// operation; a listener that consumes the event suppresses the kind's process operation. A widget
// and its parent stay alive until a delivery to them has returned, even when a slot releases
// them; a widget re-parented or removed while it handles an event passes the event on to nobody.
//
// Signals: "painted" (widget, painter); "mouseMoved", "mouseEntered", "mouseLeaved",
// "mouseDragged", "mousePressed", "mouseDoublePressed", "mouseReleased", "mouseWheel" (event);
// "keyPress", "keyRelease"; "focusIn", "focusOut"; "move", "resize", "show", "hide", "activate",
// "deactivate"; "closed"; "tip"; "shortcut"; "quitted" (each with its event); "actionAdded",
// "actionRemoved" (action); "sigUnitTypeChanged" ().
//
// Class-wide state: the input-focus widget, the mouse-focus (hover) widget, the active widget
// (none owned; each cleared when its widget is destroyed) and the tip-hide timer shared by all
// widgets (5 s, made by the first widget).
#pragma once

#include "kxGeometry.h"
#include "kxPaintable.h"

struct kxAction;
struct kxBaseDecorator;
struct kxCloseEvent;
struct kxEvent;
struct kxFocusEvent;
struct kxFont;
struct kxImage;
struct kxKeyEvent;
struct kxLayout;
struct kxMouseCursor;
struct kxMouseEvent;
struct kxMoveEvent;
struct kxObserver;
struct kxPalette;
struct kxPtrList;
struct kxQuitEvent;
struct kxReference;
struct kxShortcut;
struct kxShortcutEvent;
struct kxSizeEvent;
struct kxString;
struct kxStringReferenceMap;
struct kxTipEvent;

// kxOrientation: what orientation-dependent widgets read.
enum kxOrientation : kxInt32 { kxOrientation_Horizontal = 0, kxOrientation_Vertical = 1 };
// kxSizeFlag: 0, a layout sizes the widget between its minimum and maximum; 1, fixed at its
// preferred size on that axis.
enum kxSizeFlag : kxInt32 { kxSizeFlag_Expanding = 0, kxSizeFlag_Fixed = 1 };

#define kxWidget_METHODS(X, C)                                                                       \
  X(C, OVERRIDE, create)                                                                             \
  /* The copy gets fresh holders at their creation values: no widget field is shared. */             \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxWidget* destination)                                      \
  X(C, OVERRIDE, destroy)                                                                            \
  X(C, OVERRIDE, initProperties)                                                                     \
  /* Moves the widget like a tree node; the next frame is painted. */                                \
  X(C, OVERRIDE, setParent)                                                                          \
  /* Asks for the next frame to be painted: widgets whose look changes without an event or a         \
     geometry change call it. */                                                                     \
  X(C, OVERRIDE, update)                                                                             \
  /* Fills the widget with palette role 0 when it is opaque and its opacity is above 0. */           \
  X(C, OVERRIDE, paint)                                                                              \
  /* Paints the widget and its subtree; nothing for an invisible widget. */                          \
  X(C, NEW, void, dispatchPaint, kxPainter* painter)                                                 \
  /* dispatchPaint of every child, first child first, clipped to the content rectangle. */           \
  X(C, NEW, void, paintChildren, kxPainter* painter)                                                 \
  /* Drawn above the children, in local coordinates; nothing here. */                                \
  X(C, NEW, void, postPaint, kxPainter* painter)                                                     \
  /* pulse and pulseChildren of a visible widget. */                                                 \
  X(C, NEW, void, dispatchPulse)                                                                     \
  X(C, NEW, void, pulseChildren)                                                                     \
  /* The per-frame hook; nothing here. */                                                            \
  X(C, NEW, void, pulse)                                                                             \
  /* The widget's rectangle in its parent's content coordinates, owned by the widget (read only). */ \
  X(C, NEW, const kxRect*, getRect)                                                                  \
  X(C, NEW, kxRect, getContentRect)                                                                  \
  /* Plain store: no event, no invalidation; null is ignored. */                                     \
  X(C, NEW, void, setContentRect, const kxRect* rect)                                                \
  /* Moves (move event first), resizes (size event, content rectangle reset, layout margins 0),      \
     then invalidates; nothing at all when the rectangle is unchanged or null. */                    \
  X(C, NEW, void, setRect, const kxRect* rect)                                                       \
  X(C, NEW, bool, isVisible)                                                                         \
  /* A change sends a show (after invalidate) or hide event to the widget itself. */                 \
  X(C, NEW, void, setVisible, bool visible)                                                          \
  X(C, NEW, bool, isOpaque)                                                                          \
  X(C, NEW, void, setOpaque, bool opaque)                                                            \
  /* Stored unchecked; painting clamps to 0..255. */                                                 \
  X(C, NEW, void, setOpacity, kxInt32 opacity)                                                       \
  X(C, NEW, kxInt32, getOpacity)                                                                     \
  X(C, NEW, bool, isEnabled)                                                                         \
  X(C, NEW, void, setEnabled, bool enabled)                                                          \
  X(C, NEW, bool, isFocusable)                                                                       \
  X(C, NEW, void, setFocusable, bool focusable)                                                      \
  X(C, NEW, bool, haveInputFocus)                                                                    \
  X(C, NEW, bool, haveMouseFocus)                                                                    \
  X(C, NEW, bool, isActive)                                                                          \
  /* Makes an enabled widget the active one, the previous one first receiving a deactivate event;    \
     answers the widget active before the call (possibly null or this one). */                       \
  X(C, NEW, kxWidget*, requestActivate)                                                              \
  X(C, NEW, bool, acceptDrag)                                                                        \
  X(C, NEW, void, setAcceptDrag, bool accept)                                                        \
  /* Own palette, else the nearest ancestor's, else the default; owned by its holder. */             \
  X(C, NEW, kxPalette*, getPalette)                                                                  \
  /* Keeps a private copy of the palette (the caller keeps its own); null inherits again. */         \
  X(C, NEW, void, setPalette, kxPalette* palette)                                                    \
  /* Own decorator, else the default (ancestors are not asked); null when neither exists. */         \
  X(C, NEW, kxBaseDecorator*, getDecorator)                                                          \
  /* Holds the decorator (one reference); null is ignored. */                                        \
  X(C, NEW, void, setDecorator, kxBaseDecorator* decorator)                                          \
  /* Own font, else the nearest ancestor's, else the default; never owned by widgets. */             \
  X(C, NEW, kxFont*, getFont)                                                                        \
  /* Watches the font weakly: once it dies the widget inherits again. */                             \
  X(C, NEW, void, setFont, kxFont* font)                                                             \
  /* Gives the layout its rectangle inside the content margins; nothing without a layout. */         \
  X(C, NEW, void, refit)                                                                             \
  X(C, NEW, void, setWidth, kxInt32 width)                                                           \
  X(C, NEW, kxInt32, getWidth)                                                                       \
  X(C, NEW, void, setHeight, kxInt32 height)                                                         \
  X(C, NEW, kxInt32, getHeight)                                                                      \
  X(C, NEW, kxSize, getSize)                                                                         \
  X(C, NEW, void, setSize, kxSize size)                                                              \
  /* The layout's preferred size, else getMinimumSize. */                                            \
  X(C, NEW, kxSize, getPreferredSize)                                                                \
  /* The layout's minimum size, else (0, 0). */                                                      \
  X(C, NEW, kxSize, getPreferredMinimumSize)                                                         \
  /* True for widgets that take typed text; false here. */                                           \
  X(C, NEW, bool, handleTextInput)                                                                   \
  /* The size setters store unchecked and do not invalidate. */                                      \
  X(C, NEW, void, setMinimumSize, kxSize size)                                                       \
  X(C, NEW, kxSize, getMinimumSize)                                                                  \
  X(C, NEW, void, setMaximumSize, kxSize size)                                                       \
  X(C, NEW, kxSize, getMaximumSize)                                                                  \
  X(C, NEW, void, setMinimumWidth, kxInt32 width)                                                    \
  X(C, NEW, kxInt32, getMinimumWidth)                                                                \
  X(C, NEW, void, setMaximumWidth, kxInt32 width)                                                    \
  X(C, NEW, kxInt32, getMaximumWidth)                                                                \
  X(C, NEW, void, setMinimumHeight, kxInt32 height)                                                  \
  X(C, NEW, kxInt32, getMinimumHeight)                                                               \
  X(C, NEW, void, setMaximumHeight, kxInt32 height)                                                  \
  X(C, NEW, kxInt32, getMaximumHeight)                                                               \
  /* The position in window coordinates. */                                                          \
  X(C, NEW, kxPoint, getAbsolutePos)                                                                 \
  X(C, NEW, void, setPos, kxPoint position)                                                          \
  X(C, NEW, kxPoint, getPos)                                                                         \
  X(C, NEW, void, setPosX, kxInt32 x)                                                                \
  X(C, NEW, kxInt32, getPosX)                                                                        \
  X(C, NEW, void, setPosY, kxInt32 y)                                                                \
  X(C, NEW, kxInt32, getPosY)                                                                        \
  /* The topmost visible widget of the subtree at (x, y), given in this widget's rect                \
     coordinates; null when none. The widget stays its tree's. */                                    \
  X(C, NEW, kxWidget*, getWidgetAt, kxInt32 x, kxInt32 y)                                            \
  /* Takes the input focus (focus out to the holder, then focus in here) when focusable and the      \
     holder lets go; answers the holder before the call. */                                          \
  X(C, NEW, kxWidget*, requestFocus)                                                                 \
  /* Sends focus out to this widget and clears the input focus; always true. */                      \
  X(C, NEW, bool, releaseFocus)                                                                      \
  X(C, NEW, void, clearFocus)                                                                        \
  /* Delivers the event (see above); the caller keeps it and reads its consumed flag. */             \
  X(C, NEW, void, dispatchEvent, kxEvent* event)                                                     \
  /* Routes the event within this widget by its kind; events of no kind are ignored. */              \
  X(C, NEW, void, processEvent, kxEvent* event)                                                      \
  /* The kinds' own handling: hover and tooltip hiding for mouse events, the focus signal for        \
     focus events, hiding for close events, the tooltip for tip events, the shortcut search for      \
     shortcut events, the application's end for quit events; nothing for the others. */              \
  X(C, NEW, void, processMouseEvent, kxMouseEvent* event)                                            \
  X(C, NEW, void, processFocusEvent, kxFocusEvent* event)                                            \
  X(C, NEW, void, processKeyEvent, kxKeyEvent* event)                                                \
  X(C, NEW, void, processWidgetEvent, kxEvent* event)                                                \
  X(C, NEW, void, processCloseEvent, kxCloseEvent* event)                                            \
  X(C, NEW, void, processTipEvent, kxTipEvent* event)                                                \
  X(C, NEW, void, processShortcutEvent, kxShortcutEvent* event)                                      \
  X(C, NEW, void, processQuitEvent, kxQuitEvent* event)                                              \
  /* Within the parent's children: last (painted last, hit first) or first; reference counts and     \
     invalidation untouched; nothing without a parent. */                                            \
  X(C, NEW, void, moveToTop)                                                                         \
  X(C, NEW, void, moveToBottom)                                                                      \
  /* Takes the layout (owned from then on) while the widget has none; otherwise ignored and the      \
     caller keeps it. */                                                                             \
  X(C, NEW, void, setLayout, kxLayout* layout)                                                       \
  X(C, NEW, kxLayout*, getLayout)                                                                    \
  /* Refits the widget when marked, then validates every child. */                                   \
  X(C, NEW, void, validate)                                                                          \
  /* Marks the widget and all its ancestors for a refit before their next paint. */                  \
  X(C, NEW, void, invalidate)                                                                        \
  X(C, NEW, bool, needRefit)                                                                         \
  /* Lists the action (one reference), registering its shortcut on the main widget; emits            \
     "actionAdded". Null or listed actions are ignored. */                                           \
  X(C, NEW, void, addAction, kxAction* action)                                                       \
  /* Unlists the action, drops its shortcut from this widget's table, emits "actionRemoved" and      \
     releases it; nothing for an action not listed. */                                               \
  X(C, NEW, void, removeAction, kxAction* action)                                                    \
  X(C, NEW, void, removeAllActions)                                                                  \
  X(C, NEW, kxInt32, getNumActions)                                                                  \
  /* Queues a close event for the widget with the GUI manager; always true. */                       \
  X(C, NEW, bool, close)                                                                             \
  /* The kinds' dispatch: the signal of the event's type; answer the consumed flag. */               \
  X(C, NEW, bool, dispatchMouseEvent, kxMouseEvent* event)                                           \
  X(C, NEW, bool, dispatchFocusEvent, kxFocusEvent* event)                                           \
  X(C, NEW, bool, dispatchKeyEvent, kxKeyEvent* event)                                               \
  X(C, NEW, bool, dispatchWidgetEvent, kxEvent* event)                                               \
  X(C, NEW, bool, dispatchCloseEvent, kxCloseEvent* event)                                           \
  X(C, NEW, bool, dispatchTipEvent, kxTipEvent* event)                                               \
  X(C, NEW, bool, dispatchShortcutEvent, kxShortcutEvent* event)                                     \
  X(C, NEW, bool, dispatchQuitEvent, kxQuitEvent* event)                                             \
  /* True when 0 <= x < width and 0 <= y < height. */                                                \
  X(C, NEW, bool, pointIn, kxInt32 x, kxInt32 y)                                                     \
  X(C, NEW, void, setSizeFlagW, kxInt32 flag)                                                        \
  X(C, NEW, void, setSizeFlagH, kxInt32 flag)                                                        \
  X(C, NEW, kxInt32, getSizeFlagW)                                                                   \
  X(C, NEW, kxInt32, getSizeFlagH)                                                                   \
  /* Stores both flags, then invalidates. */                                                         \
  X(C, NEW, void, setSizeFlags, kxInt32 w, kxInt32 h)                                                \
  /* Stores the orientation, then invalidates. */                                                    \
  X(C, NEW, void, setOrientation, kxInt32 orientation)                                               \
  X(C, NEW, kxInt32, getOrientation)                                                                 \
  /* Holds the cursor (one reference); null clears it. */                                            \
  X(C, NEW, void, setMouseCursor, kxMouseCursor* cursor)                                             \
  /* Own cursor, else the nearest ancestor's, else the default; null when none. */                   \
  X(C, NEW, kxMouseCursor*, getMouseCursor)                                                          \
  /* Copies the text; null changes nothing. */                                                       \
  X(C, NEW, void, setToolTip, const char* text)                                                      \
  /* The widget's own tooltip string (never null while it lives). */                                 \
  X(C, NEW, kxString*, getToolTip)                                                                   \
  /* Slot of the shared tip-hide timer: stops it and hides the tooltip. */                           \
  X(C, NEW, void, slotTipHideTimer)                                                                  \
  /* Gives the content area the preferred size, keeping the room around it. */                       \
  X(C, NEW, void, resizeToContent)                                                                   \
  /* Called once by the GUI manager in the first frame that paints the widget; nothing here. */      \
  X(C, NEW, void, realized)                                                                          \
  /* Enters the shortcut under its own text, replacing an entry of that text; null is ignored. */    \
  X(C, NEW, void, addShortcutObject, kxShortcut* shortcut)                                           \
  /* Removes the entry of that text, if any. */                                                      \
  X(C, NEW, void, removeShortcut, kxString* text)                                                    \
  /* The shortcut of that text in this widget's table, made when missing; owned by the table;        \
     null for a null text or when no memory is left. */                                              \
  X(C, NEW, kxShortcut*, addShortcut, kxString* text)                                                \
  /* Sets or clears the GUI manager's capture widget; nothing without a GUI manager. */              \
  X(C, NEW, void, captureMouse)                                                                      \
  X(C, NEW, void, releaseMouse)                                                                      \
  /* Hides a shown tip and restarts the tooltip delay; nothing without a GUI manager. */             \
  X(C, NEW, void, rescheduleTooltip)                                                                 \
  /* Holds the image (one reference); null clears it. */                                             \
  X(C, NEW, void, setImageIcon, kxImage* image)                                                      \
  /* Own icon; else the default icon, which the widget then keeps as its own; null when none. */     \
  X(C, NEW, kxImage*, getImageIcon)                                                                  \
  X(C, NEW, void, setDestroyOnClose, bool destroy)                                                   \
  X(C, NEW, bool, getDestroyOnClose)                                                                 \
  /* Copies the name when not null, then emits "sigUnitTypeChanged" (also for null). */              \
  X(C, NEW, void, setUnitType, const char* name)                                                     \
  /* The widget's own unit-type string (never null while it lives). */                               \
  X(C, NEW, kxString*, getUnitType)                                                                  \
  /* Hook after a change of the translations; nothing here. */                                       \
  X(C, NEW, void, localeChanged)                                                                     \
  /* Centres the widget in its parent, else in the main widget; nothing without either. */           \
  X(C, NEW, void, centerToParent)                                                                    \
  X(C, NEW, void, resizeWidthToContent)                                                              \
  X(C, NEW, void, resizeHeightToContent)                                                             \
  /* True while the widget's pulse needs a frame at every tick: here, when its class overrides       \
     pulse. A class whose pulse wakes the loop itself when it needs a frame answers false. */        \
  X(C, NEW, bool, wantsEveryFrame)                                                                   \
  /* The widget holding the input focus, or null; not owned. */                                      \
  X(C, CLASS_FN, kxWidget*, getInputFocusedWidget)                                                   \
  /* The widget under the mouse (set by enter, cleared by leave), or null; not owned. */             \
  X(C, CLASS_FN, kxWidget*, getMouseFocusedWidget)                                                   \
  /* The point unchanged. */                                                                         \
  X(C, CLASS_FN, kxPoint, mapToAbsolutePos, kxWidget* widget, kxPoint point)                         \
  X(C, CLASS_HOOK, classInit)                                                                        \
  /* (action): after an action was added; before one is removed. */                                  \
  X(C, SIGNAL, "actionAdded", kxAction*)                                                             \
  X(C, SIGNAL, "actionRemoved", kxAction*)                                                           \
  /* (): after setUnitType. */                                                                       \
  X(C, SIGNAL, "sigUnitTypeChanged")                                                                 \
  /* (event): each kind of event as the widget dispatches it; a slot may consume it. */              \
  X(C, SIGNAL, "mouseMoved", kxMouseEvent*)                                                          \
  X(C, SIGNAL, "mouseEntered", kxMouseEvent*)                                                        \
  X(C, SIGNAL, "mouseLeaved", kxMouseEvent*)                                                         \
  X(C, SIGNAL, "mouseDragged", kxMouseEvent*)                                                        \
  X(C, SIGNAL, "mousePressed", kxMouseEvent*)                                                        \
  X(C, SIGNAL, "mouseDoublePressed", kxMouseEvent*)                                                  \
  X(C, SIGNAL, "mouseReleased", kxMouseEvent*)                                                       \
  X(C, SIGNAL, "mouseWheel", kxMouseEvent*)                                                          \
  X(C, SIGNAL, "keyPress", kxKeyEvent*)                                                              \
  X(C, SIGNAL, "keyRelease", kxKeyEvent*)                                                            \
  X(C, SIGNAL, "move", kxMoveEvent*)                                                                 \
  X(C, SIGNAL, "resize", kxSizeEvent*)                                                               \
  X(C, SIGNAL, "focusIn", kxFocusEvent*)                                                             \
  X(C, SIGNAL, "focusOut", kxFocusEvent*)                                                            \
  X(C, SIGNAL, "show", kxEvent*)                                                                     \
  X(C, SIGNAL, "hide", kxEvent*)                                                                     \
  X(C, SIGNAL, "activate", kxEvent*)                                                                 \
  X(C, SIGNAL, "deactivate", kxEvent*)                                                               \
  X(C, SIGNAL, "closed", kxCloseEvent*)                                                              \
  X(C, SIGNAL, "tip", kxTipEvent*)                                                                   \
  X(C, SIGNAL, "shortcut", kxShortcutEvent*)                                                         \
  X(C, SIGNAL, "quitted", kxQuitEvent*)                                                              \
  /* (widget, painter): after the widget painted itself. */                                          \
  X(C, SIGNAL, "painted", kxWidget*, kxPainter*)
#define kxWidget_FIELDS(X, C)                           \
  /* The listed actions, one reference held on each. */ \
  X(C, OWN, kxPtrList, actions)                         \
  /* Owned copy, or null to inherit. */                 \
  X(C, LATER, kxPalette, palette)                       \
  X(C, HOLD, kxBaseDecorator, decorator)                \
  /* Cleared when the font dies. */                     \
  X(C, WEAK, kxFont, font)                              \
  X(C, LATER, kxLayout, layout)                         \
  X(C, OWN, kxReference, mouseCursor)                   \
  X(C, OWN, kxString, toolTip)                          \
  /* Key-sequence text -> kxReference -> kxShortcut. */ \
  X(C, OWN, kxStringReferenceMap, shortcuts)            \
  X(C, OWN, kxReference, imageIcon)                     \
  X(C, OWN, kxString, unitType)

struct kxWidget : kxPaintable {
  KX_MEMBERS(kxWidget, kxPaintable)
  KX_FIELDS(kxWidget)
  kxUInt8 mustRefit;
  kxUInt8 visible;
  kxUInt8 opaque;
  kxUInt8 enabled;
  kxUInt8 focusable;
  kxUInt8 dragAccepted;
  kxRect rect;
  kxRect contentRect;
  kxSize minimumSize;
  kxSize maximumSize;
  kxInt32 orientation;
  kxInt32 opacity;
  kxInt32 sizeFlagW;
  kxInt32 sizeFlagH;
  // Set by the GUI manager once it has called realized.
  kxUInt8 isRealized;
  kxUInt8 destroyOnClose;
};
KX_CLASS(kxWidget)

// True when the widget's own shortcut table holds a shortcut for the event's text: the shortcut
// then emits "activated" (the shortcut) and the event is consumed. False, nothing done, otherwise
// (also for null arguments).
bool kxWidget_handleShortcutEvent(kxWidget* widget, kxShortcutEvent* event);
// The widget's parent when that is a widget, else null; not owned.
kxWidget* kxWidget_parentWidget(kxWidget* widget);
