/*
 * Mirrors a model's nodes as rows of the view's tree widget and keeps rowIndex, a map from each
 * node to its row, in step with that widget. The model's added, removed and all-removed signals
 * change the tree and the index together. Any step that frees rows first drops their entries,
 * because the index holds raw row pointers. Selection travels both ways: the model's selection is
 * turned into rows through kxTreeView_rowOf, and the tree's selected rows are turned back into
 * nodes through nodeOf. Expanding or collapsing a row reaches the node's collapsed flag through
 * slotExpandedChanged.
 */
#include "kxTreeView.h"

#include <vector>

#include "kxBaseModel.h"
#include "kxEvent.h"
#include "kxString.h"
#include "kxTreeViewElement.h"
#include "kxTreeWidget.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxTreeView)

namespace {

constexpr kxInt32 kNameColumnWidth = 200;

// A row's node is its column-0 data, so this works whether or not the row has made its cells; it
// gives null for a row without a node.
kxModelNode* nodeOf(kxTreeWidgetElement* row) { return static_cast<kxModelNode*>(kxTreeWidgetElement_getData(row, 0)); }

// Takes out of the map every node whose row lies in row's subtree, row included.
void forgetSubtree(kxTreeView* self, kxTreeWidgetElement* row) {
  // An explicit stack instead of recursion, so deep trees cost no call depth; it must run while
  // the rows still exist.
  std::vector<kxTreeWidgetElement*> pending{row};
  while (!pending.empty()) {
    kxTreeWidgetElement* r = pending.back();
    pending.pop_back();
    // A node that has no entry leaves the index as it is.
    if (kxModelNode* node = nodeOf(r)) kxTreeRowIndex_remove(&self->rowIndex, node);
    kxTreeWidgetElement_forChildren(r, [&](kxTreeWidgetElement* child) { pending.push_back(child); });
  }
}

// Forgets every node and empties the tree.
void forgetAll(kxTreeView* self) {
  // The index is emptied together with the tree, so that no entry is left pointing at a freed row.
  kxTreeRowIndex_clear(&self->rowIndex);
  kxTreeWidget_clear(self->treeWidget);
}

}  // namespace

kxTreeWidgetElement* kxTreeView_rowOf(kxTreeView* view, kxModelNode* node) {
  return kxTreeRowIndex_find(&view->rowIndex, node);
}

bool kxTreeView::create(kxTreeView* self) {
  // Zeroed before anything can fail, so the record is a valid empty index for the clear in
  // destroy.
  self->rowIndex = {nullptr, 0, 0};
  if (!kxFields_create(self)) return false;
  if (!kxBaseView_buildInner(self, self->treeWidget)) return false;
  kxTreeWidget_setColumnText(self->treeWidget, kxString_newString(kxi18n_translate("Name")), 0);
  kxTreeWidget_setColumnWidth(self->treeWidget, kNameColumnWidth, 0);
  return true;
}

void kxTreeView::destroy(kxTreeView* self) {
  kxTreeRowIndex_clear(&self->rowIndex);
  kxFields_destroy(self);
}

kxBaseClass* kxTreeView::clone(kxTreeView* self, kxTreeView* destination) {
  destination = static_cast<kxTreeView*>(kxFields_clone(self, destination));
  // The field copy would share the source's slot block, and a clear on either side would free it
  // under the other.
  if (destination) destination->rowIndex = {nullptr, 0, 0};
  return destination;
}

void kxTreeView::setViewModel(kxTreeView* self, kxBaseModel* model) {
  kxSuper<kxTreeView>()->setViewModel(self, model);
  // The old rows and entries go before the new model's objects are added.
  forgetAll(self);
  kxBaseView_addAllObjects(self);
}

void kxTreeView::slotObjectAdded(kxTreeView* self, kxModelNode* node) {
  kxSuper<kxTreeView>()->slotObjectAdded(self, node);
  // The rowOf check keeps one row per node; ghost nodes get no row.
  if (!node || kxModelNode_isGhost(node) || kxTreeView_rowOf(self, node)) return;
  kxTreeViewElement* row = kxTreeViewElement_ctor(nullptr, true);
  if (!row) return;
  // The cells are made when the row is first painted or asked for them.
  kxTreeViewElement_show(row, node, kxBaseView_getObjectImage(self, node));
  // The row starts open unless the node's collapsed flag is set.
  kxTreeWidgetElement_setExpanded(row, !kxModelNode_isFlagSet(node, kxModelNode_Collapsed));
  auto* parent = kxOOP_cast<kxModelNode>(kxTree_getParent(node));
  // A node whose parent has no row, or that has no parent, becomes a top-level row and stays
  // there.
  if (kxTreeWidgetElement* parentRow = kxTreeView_rowOf(self, parent)) {
    kxTreeWidgetElement_addChild(parentRow, row);
    kxBaseScrollable_updateContent(self->treeWidget);
  } else {
    kxTreeWidget_addTopElement(self->treeWidget, row);
  }
  // The row follows the node's renames from when it makes its cells (it reads the name then).
  kxTreeRowIndex_add(&self->rowIndex, node, row);
}

void kxTreeView::slotObjectRemoved(kxTreeView* self, kxModelNode* node) {
  kxSuper<kxTreeView>()->slotObjectRemoved(self, node);
  kxTreeWidgetElement* row = kxTreeView_rowOf(self, node);
  if (!row) return;
  // The index entries of the whole subtree are dropped before its rows are deleted.
  forgetSubtree(self, row);
  kxTreeWidget_deleteElement(self->treeWidget, row);
}

void kxTreeView::slotAllObjectsRemoved(kxTreeView* self) {
  kxSuper<kxTreeView>()->slotAllObjectsRemoved(self);
  forgetAll(self);
}

void kxTreeView::slotObjectsSelectionChanged(kxTreeView* self) {
  kxSuper<kxTreeView>()->slotObjectsSelectionChanged(self);
  // Each node of the model's selection is looked up with rowOf, which gives null when the node has
  // no row.
  kxBaseView_showSelection(
      self, self->treeWidget, [self](kxModelNode* node) { return kxTreeView_rowOf(self, node); },
      [](kxTreeWidget* tree) { kxTreeWidget_clearSelection(tree); },
      [](kxTreeWidget* tree, kxPtrList* rows) { kxTreeWidget_setSelectedElements(tree, rows); });
}

void kxTreeView::slotParentChanged(kxTreeView*, kxModelNode*, kxModelNode*, kxModelNode*) {}

void kxTreeView::setImageSize(kxTreeView* self, kxSize size) { kxTreeWidget_setImageSize(self->treeWidget, size); }

kxSize kxTreeView::getImageSize(kxTreeView* self) { return kxTreeWidget_getImageSize(self->treeWidget); }

void kxTreeView::selectionChangedImplementation(kxTreeView* self) {
  // If the list cannot be made, the model's selection stays unchanged.
  kxPtrList* rows = kxPtrList_ctor(nullptr, true);
  if (!rows) return;
  kxTreeWidget_getSelectedElements(self->treeWidget, rows);
  kxBaseView_writeSelected(self, rows, [](void* row) { return nodeOf(static_cast<kxTreeWidgetElement*>(row)); });
  kxOOP_release(rows);
}

kxWidget* kxTreeView::getViewWidget(kxTreeView* self) { return self->treeWidget; }

void kxTreeView::processInternalKeyPressEvent(kxTreeView* self, kxEvent* event) { kxBaseView_deleteOnKey(self, event); }

void kxTreeView::slotExpandedChanged(kxTreeView*, kxTreeWidgetElement* row, kxUInt8 expanded) {
  // A call with expanded 0 sets the collapsed flag; a null row, or a row without a node, is
  // ignored.
  if (kxModelNode* node = row ? nodeOf(row) : nullptr) kxModelNode_setFlag(node, kxModelNode_Collapsed, !expanded);
}
