// kxPropertyViewItemText: the editor of "kxText" properties: a text area at least 200 high. What is
// typed is written when the area loses the focus with a text that differs from the shown one.
#pragma once

#include "kxPropertyViewItem.h"

struct kxEvent;
struct kxTextWidget;

#define kxPropertyViewItemText_METHODS(X, C)                                       \
  X(C, OVERRIDE, create)                                                           \
  X(C, OVERRIDE, getHandledType)                                                   \
  X(C, OVERRIDE, initWidget)                                                       \
  X(C, OVERRIDE, updateFromProperty)                                               \
  /* Slot of the text area's "focusOut": writes a changed text to every target. */ \
  X(C, NEW, void, slotEditFinished, kxEvent* event)

#define kxPropertyViewItemText_FIELDS(X, C) \
  /* A child of the editor. */              \
  X(C, CHILD, kxTextWidget, textWidget)
struct kxPropertyViewItemText : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemText, kxPropertyViewItem)
  KX_FIELDS(kxPropertyViewItemText)
};
KX_CLASS(kxPropertyViewItemText)
