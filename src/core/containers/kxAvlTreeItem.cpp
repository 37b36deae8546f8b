#include "kxAvlTreeItem.h"

KX_DEFINE_CLASS(kxAvlTreeItem)

void kxClassDef<kxAvlTreeItem>::ownTable(kxClassRecord* R) { KX_OVERRIDE_METHOD(R, create); }

bool kxAvlTreeItem::create(kxAvlTreeItem* self) {
  if (!kxSuper<kxAvlTreeItem>()->create(self)) return false;
  self->balance = 0;
  self->left = nullptr;
  self->right = nullptr;
  return true;
}
