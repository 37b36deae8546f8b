/*
 * New tree items start black with no children once the parent's create succeeds.
 */
#include "kxRBTreeItem.h"

KX_DEFINE_CLASS(kxRBTreeItem)

bool kxRBTreeItem::create(kxRBTreeItem* self) {
  if (!kxSuper<kxRBTreeItem>()->create(self)) return false;
  self->red = 0;
  self->left = nullptr;
  self->right = nullptr;
  return true;
}
