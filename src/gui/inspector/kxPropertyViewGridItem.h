// kxPropertyViewGridItem: the record of one inspector row: its label, editor, property and the
// information naming it, and how many targets disagree with the first. It hears the property's
// "sigChanged" and asks the view's model for one deferred update when a target changed.
#pragma once

#include "kxObject.h"

struct kxLabel;
struct kxProperty;
struct kxPropertyInfo;
struct kxPropertyView;
struct kxPropertyViewItem;

#define kxPropertyViewGridItem_METHODS(X, C)                                                     \
  X(C, OVERRIDE, create)                                                                         \
  /* Slot of the property's "sigChanged": a change of a target posts a deferred model update. */ \
  X(C, NEW, void, slotPropertyChanged, kxObject* object)

#define kxPropertyViewGridItem_FIELDS(X, C) \
  /* None owned. */                         \
  X(C, LINK, kxPropertyView, view)          \
  X(C, CHILD, kxLabel, label)               \
  X(C, CHILD, kxPropertyViewItem, editor)   \
  X(C, LINK, kxProperty, property)          \
  X(C, LINK, kxPropertyInfo, info)
struct kxPropertyViewGridItem : kxObject {
  KX_MEMBERS(kxPropertyViewGridItem, kxObject)
  KX_FIELDS(kxPropertyViewGridItem)
  kxInt32 conflicts;
};
KX_CLASS(kxPropertyViewGridItem)
