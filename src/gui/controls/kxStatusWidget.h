// kxStatusWidget: the status bar: a message at the left, widgets added in the middle and
// permanent widgets at the right end. The message stays until it is replaced or cleared.
#pragma once

#include "kxWidget.h"

struct kxHBoxLayout;
struct kxLabel;

#define kxStatusWidget_METHODS(X, C)                                                              \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  /* Appends the widget at the right end; null adds nothing. */                                   \
  X(C, NEW, void, addPermanentWidget, kxWidget* widget)                                           \
  /* Copies the text into the message; null changes nothing. */                                   \
  X(C, NEW, void, showMessage, kxString* text)                                                    \
  X(C, NEW, void, clearMessage)                                                                   \
  /* Appends the widget in the middle; null adds nothing. */                                      \
  X(C, NEW, void, addWidget, kxWidget* widget)

struct kxStatusWidget : kxWidget {
  KX_MEMBERS(kxStatusWidget, kxWidget)
  // Child.
  kxLabel* messageLabel;
  // Owned by the bar's layout.
  kxHBoxLayout* messageBox;
  kxHBoxLayout* widgetBox;
  kxHBoxLayout* permanentBox;
};
KX_CLASS(kxStatusWidget)
