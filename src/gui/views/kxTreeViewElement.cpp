/*
 * Builds the row of a model tree view that makes its cells only when first asked for them. Until
 * then, queries on column 0 are answered from the node and image fields. getElement notices when
 * the base class has just made the cells, and fillFirstCell then moves the name, node and image
 * into the first cell. setExpanded passes each change on to the view whose tree holds the row.
 */
#include "kxTreeViewElement.h"

#include "kxBaseElement.h"
#include "kxGuiDefaults.h"
#include "kxImage.h"
#include "kxModelNode.h"
#include "kxString.h"
#include "kxTreeElementArray.h"
#include "kxTreeView.h"
#include "kxTreeWidget.h"

KX_DEFINE_CLASS(kxTreeViewElement)

namespace {

// Whether column is answered by the row's node rather than by cells.
bool fromNode(kxTreeViewElement* self, kxInt32 column) { return column == 0 && !self->cells; }

// Reached only once, when the cells first appear. The cell takes over the image, so the row
// releases its own reference, and renames are connected only from now on.
void fillFirstCell(kxTreeViewElement* self) {
  auto* cell = static_cast<kxBaseElement*>(kxArray_getAt(self->cells, 0));
  if (!cell || !self->node) return;
  kxBaseElement_setText(cell, kxObject_getName(self->node));
  kxBaseElement_setData(cell, self->node);
  kxBaseElement_setImage(cell, self->image);
  kxOOP_releaseField(self->image);
  KX_CONNECT(self->node, "signameChanged", self, setFirstColumnText);
}

// The view whose tree holds the row; null outside a view's tree.
kxTreeView* holdingView(kxTreeViewElement* self) {
  // Takes the tree's parent, and accepts it only if that view's treeWidget is this very tree.
  auto* view = self->tree ? kxOOP_cast<kxTreeView>(kxTree_getParent(self->tree)) : nullptr;
  return view && view->treeWidget == self->tree ? view : nullptr;
}

}  // namespace

void kxTreeViewElement_show(kxTreeViewElement* row, kxModelNode* node, kxImage* image) {
  row->node = node;
  // Takes the new reference before releasing the old one, so passing the image the row already
  // holds does not free it.
  if (image) kxBaseClass_ref(image);
  kxOOP_releaseField(row->image);
  row->image = image;
}

bool kxTreeViewElement::create(kxTreeViewElement* self) { return kxFields_create(self); }

void kxTreeViewElement::destroy(kxTreeViewElement* self) { kxFields_destroy(self); }

void kxTreeViewElement::setFirstColumnText(kxTreeViewElement* self, kxString* text) {
  // While there are no cells, getText reads the name live, so there is nothing to update.
  if (!fromNode(self, 0)) kxTreeWidgetElement_setText(self, text, 0);
}

kxBaseElement* kxTreeViewElement::getElement(kxTreeViewElement* self, kxInt32 column) {
  // Read before the base call, since that call may be what makes the cells.
  bool fresh = !self->cells;
  kxBaseElement* cell = kxSuper<kxTreeViewElement>()->getElement(self, column);
  if (fresh && self->cells) fillFirstCell(self);
  return cell;
}

kxString* kxTreeViewElement::getText(kxTreeViewElement* self, kxInt32 column) {
  return fromNode(self, column) && self->node ? kxObject_getName(self->node)
                                              : kxSuper<kxTreeViewElement>()->getText(self, column);
}

void* kxTreeViewElement::getData(kxTreeViewElement* self, kxInt32 column) {
  return fromNode(self, column) ? self->node : kxSuper<kxTreeViewElement>()->getData(self, column);
}

kxImage* kxTreeViewElement::getImage(kxTreeViewElement* self, kxInt32 column) {
  return fromNode(self, column) ? self->image : kxSuper<kxTreeViewElement>()->getImage(self, column);
}

kxFont* kxTreeViewElement::getFont(kxTreeViewElement* self, kxInt32 column) {
  return fromNode(self, column) ? kxGuiDefaults_getFont() : kxSuper<kxTreeViewElement>()->getFont(self, column);
}

bool kxTreeViewElement::getVisible(kxTreeViewElement* self, kxInt32 column) {
  // Column 0 counts as visible while the row has no cells.
  return fromNode(self, column) || kxSuper<kxTreeViewElement>()->getVisible(self, column);
}

void kxTreeViewElement::setExpanded(kxTreeViewElement* self, bool expanded) {
  kxSuper<kxTreeViewElement>()->setExpanded(self, expanded);
  if (kxTreeView* view = holdingView(self)) kxTreeView_slotExpandedChanged(view, self, expanded);
}
