/*
 * Fills the tree view's two columns for directory-scanner nodes. create adds a translated "Name"
 * and "Type" header and widens the name column. After the base class has added a row,
 * slotObjectAdded writes "Folder" or "File" into column 1 from the node's type, and getObjectImage
 * picks the matching decorator icon for column 0.
 */
#include "kxFileDirView.h"

#include "kxBaseDecorator.h"
#include "kxFileDirNode.h"
#include "kxHeader.h"
#include "kxString.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxFileDirView)

bool kxFileDirView::create(kxFileDirView* self) {
  // The base class builds treeWidget, so this must run before the columns are set.
  if (!kxSuper<kxFileDirView>()->create(self)) return false;
  kxTreeWidget* tree = self->treeWidget;
  kxTreeWidget_setColumnCount(tree, 2);
  if (tree->header) kxHeader_setSectionSortIndicator(tree->header, 1, 0);
  kxTreeWidget_setColumnText(tree, kxString_newString(kxi18n_translate("Name")), 0);
  kxTreeWidget_setColumnText(tree, kxString_newString(kxi18n_translate("Type")), 1);
  kxTreeWidget_setColumnWidth(tree, 200, 0);
  return true;
}

void kxFileDirView::destroy(kxFileDirView* self) { kxSuper<kxFileDirView>()->destroy(self); }

void kxFileDirView::slotObjectAdded(kxFileDirView* self, kxModelNode* object) {
  // The base call runs first because it creates the row that rowOf looks up below.
  kxSuper<kxFileDirView>()->slotObjectAdded(self, object);
  auto* node = kxOOP_cast<kxFileDirNode>(object);
  // Objects that are not kxFileDirNode, or that got no row, are left without type text.
  kxTreeWidgetElement* row = node ? kxTreeView_rowOf(self, node) : nullptr;
  if (!row) return;
  const char* type = kxFileDirNode_getType(node) == kxFileDirNode_Directory ? "Folder" : "File";
  kxTreeWidgetElement_setText(row, kxString_newString(kxi18n_translate(type)), 1);
}

kxImage* kxFileDirView::getObjectImage(kxFileDirView* self, kxModelNode* object) {
  auto* node = kxOOP_cast<kxFileDirNode>(object);
  kxBaseDecorator* decorator = node ? kxWidget_getDecorator(self) : nullptr;
  // No decorator, or an object that is not a kxFileDirNode, gives no icon.
  if (!decorator) return nullptr;
  return kxBaseDecorator_getImage(decorator, kxFileDirNode_getType(node) == kxFileDirNode_Directory ? "kx_dir" : "kx_file");
}
