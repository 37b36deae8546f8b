// kxListView: a data model shown as a flat list, one row per object (name and image) in a
// kxListWidget, in the order objects arrive. Rows follow renames, additions and removals; the
// selections of rows and model follow each other both ways without echo; Delete or Backspace
// removes the model's selection. The class filter applies as objects are added.
#pragma once

#include "kxBaseView.h"

struct kxListWidget;
struct kxListWidgetElement;
struct kxModelNodeListElementMap;

#define kxListView_METHODS(X, C)                                                          \
  X(C, OVERRIDE, create)                                                                  \
  /* Rebinds, then rebuilds the whole list from the model. */                             \
  X(C, OVERRIDE, setViewModel)                                                            \
  X(C, OVERRIDE, slotObjectAdded)                                                         \
  X(C, OVERRIDE, slotObjectRemoved)                                                       \
  X(C, OVERRIDE, slotAllObjectsRemoved)                                                   \
  X(C, OVERRIDE, slotObjectsSelectionChanged)                                             \
  X(C, OVERRIDE, setImageSize)                                                            \
  X(C, OVERRIDE, getImageSize)                                                            \
  X(C, OVERRIDE, selectionChangedImplementation)                                          \
  X(C, OVERRIDE, getViewWidget)                                                           \
  X(C, OVERRIDE, processFilters)                                                          \
  /* Slot of the list's "keyPress": Delete and Backspace remove the model's selection. */ \
  X(C, NEW, void, processInternalKeyPressEvent, kxEvent* event)

#define kxListView_FIELDS(X, C)                               \
  /* A child widget in the view's layout. */                  \
  X(C, CHILD, kxListWidget, listWidget)                       \
  /* Owned: node -> element for every node that has a row. */ \
  X(C, LATER, kxModelNodeListElementMap, nodeMap)
struct kxListView : kxBaseView {
  KX_MEMBERS(kxListView, kxBaseView)
  KX_FIELDS(kxListView)
};
KX_CLASS(kxListView)

// The element showing node, owned by the view's list; null when it has none.
kxListWidgetElement* kxListView_elementOf(kxListView* view, kxModelNode* node);
