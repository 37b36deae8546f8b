#include "kxRBTreeItem.h"

KX_DEFINE_CLASS(kxRBTreeItem)

void kxClassDef<kxRBTreeItem>::ownTable(kxClassRecord* R) { KX_OVERRIDE_METHOD(R, create); }

bool kxRBTreeItem::create(kxRBTreeItem* self) {
  if (!kxSuper<kxRBTreeItem>()->create(self)) return false;
  self->red = 0;
  self->left = nullptr;
  self->right = nullptr;
  return true;
}
