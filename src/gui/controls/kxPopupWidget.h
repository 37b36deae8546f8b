// kxPopupWidget: a small floating panel showing one content widget under a header of a close
// button and a title. Opened at a point of the main window and kept inside it; a press anywhere
// outside it or its close button closes it, which empties it and emits "sigClosed".
#pragma once

#include "kxWidget.h"

struct kxEvent;
struct kxLabel;

#define kxPopupWidget_METHODS(X, C)                                                           \
  X(C, OVERRIDE, create)                                                                      \
  /* The field background over the content rectangle; no border. */                           \
  X(C, OVERRIDE, paint)                                                                       \
  /* Hides the panel, then empties it and emits "sigClosed". */                               \
  X(C, OVERRIDE, processCloseEvent)                                                           \
  /* Opens the panel with its top-left corner at pos of the main window, moved left and up to \
     stay inside it; nothing without a main window. */                                        \
  X(C, NEW, void, popUp, kxPoint pos)                                                         \
  /* Copies the title shown by the next setWidget; null changes nothing. */                   \
  X(C, NEW, void, setTitle, kxString* text)                                                   \
  /* The title, owned by the panel. */                                                        \
  X(C, NEW, kxString*, getTitle)                                                              \
  /* Empties the panel; a widget then shows under a new header and the panel takes its        \
     preferred size. The panel takes the widget over. */                                      \
  X(C, NEW, void, setWidget, kxWidget* widget)                                                \
  /* Closes the open panel on a press outside it and its descendants. */                      \
  X(C, NEW, void, globalEventDispatch, kxEvent* event)                                        \
  X(C, NEW, void, slotClosed)                                                                 \
  /* (): the panel closed. */                                                                 \
  X(C, SIGNAL, "sigClosed")

#define kxPopupWidget_FIELDS(X, C)                              \
  X(C, OWN, kxString, title)                                    \
  /* The current header's label, held by the panel's layout. */ \
  X(C, CHILD, kxLabel, titleLabel)
struct kxPopupWidget : kxWidget {
  KX_MEMBERS(kxPopupWidget, kxWidget)
  KX_FIELDS(kxPopupWidget)
};
KX_CLASS(kxPopupWidget)
