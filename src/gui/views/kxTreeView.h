// kxTreeView: a data model shown as a tree: one row per node, nested like the nodes, in a
// kxTreeWidget with one column "Name". It follows additions, removals and renames, keeps each
// node's open state in its collapsed flag, keeps the tree's selection and the model's equal both
// ways, and removes the model's selection on Delete or Backspace. A node that changes parent
// keeps its row until the model is set again.
#pragma once

#include "kxBaseView.h"

#include "kxTreeRowIndex.h"

struct kxEvent;
struct kxTreeWidget;
struct kxTreeWidgetElement;

#define kxTreeView_METHODS(X, C)                                                              \
  X(C, OVERRIDE, create)                                                                      \
  X(C, OVERRIDE, destroy)                                                                     \
  /* A copy starts with an empty index: the rows it knew are the source's. */                 \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxTreeView* destination)                             \
  KX_ROW_VIEW_OPERATIONS(X, C)                                                                \
  X(C, OVERRIDE, slotParentChanged)                                                           \
  /* Called by each row as it is expanded or collapsed: the node's collapsed flag follows. */ \
  X(C, NEW, void, slotExpandedChanged, kxTreeWidgetElement* row, kxUInt8 expanded)

#define kxTreeView_FIELDS(X, C)              \
  /* A child widget in the view's layout. */ \
  X(C, CHILD, kxTreeWidget, treeWidget)
struct kxTreeView : kxBaseView {
  KX_MEMBERS(kxTreeView, kxBaseView)
  KX_FIELDS(kxTreeView)
  // Node -> row for every node that has a row.
  kxTreeRowIndex rowIndex;
};
KX_CLASS(kxTreeView)

// The row showing node, owned by the view's tree; null when it has none.
kxTreeWidgetElement* kxTreeView_rowOf(kxTreeView* view, kxModelNode* node);
