// kxWindow: a window drawn by the toolkit inside the one desktop window: a title bar with the
// window icon, the title and up to two buttons (close, maximise/restore), a three-pixel border
// whose edges and corners resize the window, a title menu opened from the icon, and moving by
// dragging the title. Everything is drawn through the widget's decorator and palette; window
// flags (kxWindowFlag) switch the parts on and off. Dialogs and the main window derive from it.
//
// The title bar is T high: with a font of height h, h + 6 when h is at least 21, else 26; 20
// without a font. Presses in the band T + 3 high start a move; presses on an edge or corner of a
// resizable window start a resize, which never makes the window smaller than its minimum size nor
// smaller than the room its title bar needs.
//
// Signals: "sigTitleChanged" (title), "maximized", "restored" (none).
// Class-wide: the close and maximise/restore images, fetched by the first window from its
// decorator and released by the class destroy. The resize cursors are the application's.
#pragma once

#include "kxWidget.h"

struct kxMenu;

// kxWindowFlag: the parts and states of a window; the default is 0xf3.
enum kxWindowFlag : kxUInt32 {
  kxWindowFlag_Close = 0x01,
  // Shown only together with kxWindowFlag_Resizable.
  kxWindowFlag_MaximizeRestore = 0x02,
  kxWindowFlag_Maximized = 0x08,
  kxWindowFlag_TitleBar = 0x10,
  kxWindowFlag_Border = 0x20,
  kxWindowFlag_TitleMenu = 0x40,
  kxWindowFlag_Resizable = 0x80,
  kxWindowFlag_Default = 0xf3
};

// kxWindowHitCode: the zone of a window under a point. Edges and corners combine the edge bits.
enum kxWindowHitCode : kxInt32 {
  kxWindowHitCode_None = 0,
  kxWindowHitCode_Top = 1,
  kxWindowHitCode_Left = 2,
  kxWindowHitCode_TopLeft = 3,
  kxWindowHitCode_Right = 4,
  kxWindowHitCode_TopRight = 5,
  kxWindowHitCode_Bottom = 8,
  kxWindowHitCode_BottomLeft = 10,
  kxWindowHitCode_BottomRight = 12,
  kxWindowHitCode_Close = 16,
  kxWindowHitCode_MaximizeRestore = 32,
  kxWindowHitCode_Icon = 128
};

#define kxWindow_METHODS(X, C)                                                                                     \
  /* Title "", flags 0xf3, drag accepted, opaque, 120 x 120, the title menu with "Close",                          \
     "Maximize" and "Restore". */                                                                                  \
  X(C, OVERRIDE, create)                                                                                           \
  /* The copy is a window at its creation values, as the widget's copy is. */                                      \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxWindow* destination)                                                    \
  X(C, OVERRIDE, destroy)                                                                                          \
  /* The background, then title bar, title, icon, buttons, border and the hovered resize zone. */                  \
  X(C, OVERRIDE, paint)                                                                                            \
  /* Hover zones and resize cursors, presses on the buttons and the icon, move and resize drags. */                \
  X(C, OVERRIDE, processMouseEvent)                                                                                \
  /* A size event sets the content rectangle inside border and title bar; an activate event                        \
     activates the window and raises it among its siblings. Both consumed. */                                      \
  X(C, OVERRIDE, processWidgetEvent)                                                                               \
  /* The widget's preferred size plus border and title bar. */                                                     \
  X(C, OVERRIDE, getPreferredSize)                                                                                 \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                                          \
  X(C, OVERRIDE, resizeToContent)                                                                                  \
  X(C, OVERRIDE, resizeHeightToContent)                                                                            \
  /* Names the window after the text too, copies it and emits "sigTitleChanged"; null is                           \
     ignored. */                                                                                                   \
  X(C, NEW, void, setTitle, kxString* title)                                                                       \
  /* The window's own title string (never null while it lives). */                                                 \
  X(C, NEW, kxString*, getTitle)                                                                                   \
  /* Maximised: back to the saved rectangle ("restored"). Otherwise, with a parent: the parent's                   \
     content area ("maximized"). Nothing without a parent. */                                                      \
  X(C, NEW, void, maximizeRestore)                                                                                 \
  /* Sets or clears the bits, then invalidates. */                                                                 \
  X(C, NEW, void, setWindowFlag, kxUInt32 bits, bool on)                                                           \
  /* Non-zero when any of the bits is set in the low byte of the flags. */                                         \
  X(C, NEW, kxUInt32, isWindowFlagSet, kxUInt32 bits)                                                              \
  X(C, CLASS_HOOK, classDestroy)                                                                                   \
  /* Every window has these from its creation: the title changed (title); the window was maximised or restored. */ \
  X(C, SIGNAL_AT_CREATE, "sigTitleChanged", kxString*)                                                             \
  X(C, SIGNAL_AT_CREATE, "maximized")                                                                              \
  X(C, SIGNAL_AT_CREATE, "restored")

#define kxWindow_FIELDS(X, C)          \
  X(C, OWN, kxString, title)           \
  /* The menu opened from the icon. */ \
  X(C, OWN, kxMenu, titleMenu)
struct kxWindow : kxWidget {
  KX_MEMBERS(kxWindow, kxWidget)
  KX_FIELDS(kxWindow)
  // The rectangle saved by maximizeRestore, given back when restoring.
  kxRect restoreRect;
  // 1 while a move or resize drag holds the mouse.
  kxUInt8 dragging;
  // 1 from a left press inside the window until the release or a leave.
  kxUInt8 buttonPressed;
  // The zone last hit (kxWindowHitCode).
  kxInt32 hitCode;
  kxUInt32 windowFlags;
  // The zone the last left press began on: a title button acts only on a release over the button
  // it was pressed on.
  kxInt32 pressCode;
  // Where the running drag began: the pointer (window coordinates) and the window's rectangle.
  kxPoint dragOrigin;
  kxRect dragStartRect;
};
KX_CLASS(kxWindow)

// The title bar's height for the window's current font.
kxInt32 kxWindow_titleHeight(kxWindow* window);
// The zone of the window under (x, y), in the window's own coordinates; the first zone of the
// list edges, corners, close, maximise/restore, icon that holds the point, flags not consulted.
kxInt32 kxWindow_hitCodeAt(kxWindow* window, kxInt32 x, kxInt32 y);
// The smallest size a drag may give the window: its minimum size, and at least the room of its
// border, title bar, icon and buttons.
kxSize kxWindow_dragMinimumSize(kxWindow* window);
