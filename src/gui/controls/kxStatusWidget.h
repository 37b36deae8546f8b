// kxStatusWidget: the status bar: a message at the left, widgets added in the middle and
// permanent widgets at the right end. The message stays until it is replaced or cleared.
#pragma once

#include "kxWidget.h"

struct kxHBoxLayout;
struct kxLabel;

#define kxStatusWidget_METHODS(X, C)                            \
  X(C, OVERRIDE, create)                                        \
  /* Appends the widget at the right end; null adds nothing. */ \
  X(C, NEW, void, addPermanentWidget, kxWidget* widget)         \
  /* Copies the text into the message; null changes nothing. */ \
  X(C, NEW, void, showMessage, kxString* text)                  \
  X(C, NEW, void, clearMessage)                                 \
  /* Appends the widget in the middle; null adds nothing. */    \
  X(C, NEW, void, addWidget, kxWidget* widget)

#define kxStatusWidget_FIELDS(X, C)    \
  /* Child. */                         \
  X(C, CHILD, kxLabel, messageLabel)   \
  /* Owned by the bar's layout. */     \
  X(C, LINK, kxHBoxLayout, messageBox) \
  X(C, LINK, kxHBoxLayout, widgetBox)  \
  X(C, LINK, kxHBoxLayout, permanentBox)
struct kxStatusWidget : kxWidget {
  KX_MEMBERS(kxStatusWidget, kxWidget)
  KX_FIELDS(kxStatusWidget)
};
KX_CLASS(kxStatusWidget)
