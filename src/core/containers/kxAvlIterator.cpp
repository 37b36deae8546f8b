/*
 * Walks an AVL tree item by item, keeping the ancestors it went down through on a stack counted by
 * height, because items are reached only through child links. start goes from the root along
 * link(direction != 0) as far as it leads; move steps into the child on that side and down its
 * other side, or climbs the stack.
 */
#include "kxAvlIterator.h"

KX_DEFINE_CLASS(kxAvlIterator)

namespace {

// Goes down from the current item while it has a child on `side`, stacking the path.
void descend(kxAvlIterator* self, kxInt32 side) {
  while (kxAvlTreeItem* child = self->current->link(side)) {
    self->stack[self->height++] = self->current;
    self->current = child;
  }
}

}  // namespace

bool kxAvlIterator::create(kxAvlIterator* self) {
  if (!kxSuper<kxAvlIterator>()->create(self)) return false;
  self->container = nullptr;
  self->current = nullptr;
  self->stack[0] = nullptr;
  self->height = 0;
  return true;
}

kxContainerItem* kxAvlIterator::start(kxAvlIterator* self, kxContainer* container, kxInt32 direction) {
  self->container = kxOOP_cast<kxAvlTree>(container);
  self->current = self->container ? self->container->root : nullptr;
  self->height = 0;
  if (self->current) descend(self, direction != 0);
  return self->current;
}

kxContainerItem* kxAvlIterator::move(kxAvlIterator* self, kxInt32 direction) {
  if (!self->current) return nullptr;
  kxInt32 side = direction != 0;
  if (kxAvlTreeItem* child = self->current->link(side)) {
    self->stack[self->height++] = self->current;
    self->current = child;
    descend(self, 1 - side);
    return self->current;
  }
  kxAvlTreeItem* from;
  do {
    // An empty stack means the climb passed the root with no item left that way, so current is
    // cleared and the walk ends.
    if (self->height == 0) return self->current = nullptr;
    from = self->current;
    self->current = self->stack[--self->height];
  } while (self->current->link(side) == from);
  return self->current;
}
