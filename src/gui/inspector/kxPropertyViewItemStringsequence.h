// kxPropertyViewItemStringsequence: the editor of "kxStringSequence" properties: a combo box of the
// sequence's strings; choosing an entry writes the whole sequence with that index.
#pragma once

#include "kxPropertyViewItem.h"

struct kxComboBox;

#define kxPropertyViewItemStringsequence_METHODS(X, C) \
  X(C, OVERRIDE, create)                               \
  X(C, OVERRIDE, getHandledType)                       \
  X(C, OVERRIDE, initWidget)                           \
  X(C, OVERRIDE, updateFromProperty)                   \
  X(C, NEW, void, slotCurrentIndexChanged, kxInt32 index)

#define kxPropertyViewItemStringsequence_FIELDS(X, C) \
  /* A child of the editor. */                        \
  X(C, CHILD, kxComboBox, comboBox)
struct kxPropertyViewItemStringsequence : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemStringsequence, kxPropertyViewItem)
  KX_FIELDS(kxPropertyViewItemStringsequence)
};
KX_CLASS(kxPropertyViewItemStringsequence)
