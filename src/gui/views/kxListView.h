// kxListView: a data model shown as a flat list, one row per object (name and image) in a
// kxListWidget, in the order objects arrive. Rows follow renames, additions and removals; the
// selections of rows and model follow each other both ways without echo; Delete or Backspace
// removes the model's selection. The class filter applies as objects are added.
#pragma once

#include "kxBaseView.h"

struct kxListWidget;
struct kxListWidgetElement;
struct kxModelNodeListElementMap;

#define kxListView_METHODS(X, C) \
  X(C, OVERRIDE, create)         \
  KX_ROW_VIEW_OPERATIONS(X, C)   \
  X(C, OVERRIDE, processFilters)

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
