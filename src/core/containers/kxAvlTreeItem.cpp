/*
 * A new tree item starts as a balanced leaf, with no children, once its base is created.
 */
#include "kxAvlTreeItem.h"

KX_DEFINE_CLASS(kxAvlTreeItem)

bool kxAvlTreeItem::create(kxAvlTreeItem* self) {
  if (!kxSuper<kxAvlTreeItem>()->create(self)) return false;
  self->balance = 0;
  self->left = nullptr;
  self->right = nullptr;
  return true;
}
