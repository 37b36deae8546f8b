#include "kxRBTreeIterator.h"

KX_DEFINE_CLASS(kxRBTreeIterator)

namespace {

// Steps down to a child of the current item, keeping the current item as an ancestor. A full
// path (only a corrupted tree could fill it) ends the walk instead of overrunning the buffer.
bool enter(kxRBTreeIterator* self, kxRBTreeItem* child) {
  if (self->top >= kxRBTreeIterator::pathSize) {
    self->current = nullptr;
    return false;
  }
  self->path[self->top++] = self->current;
  self->current = child;
  return true;
}

// Goes from the current item to the outermost item of its subtree on side d.
kxRBTreeItem* descendRB(kxRBTreeIterator* self, kxInt32 d) {
  while (self->current && self->current->link(d)) {
    if (!enter(self, self->current->link(d))) return nullptr;
  }
  return self->current;
}

// Climbs until the item left behind is not on side d of the ancestor reached.
kxRBTreeItem* climb(kxRBTreeIterator* self, kxInt32 d) {
  for (;;) {
    if (self->top <= 0) {
      self->current = nullptr;
      return nullptr;
    }
    kxRBTreeItem* prior = self->current;
    self->current = self->path[--self->top];
    if (self->current->link(d) != prior) return self->current;
  }
}

}  // namespace

bool kxRBTreeIterator::create(kxRBTreeIterator* self) {
  if (!kxSuper<kxRBTreeIterator>()->create(self)) return false;
  self->tree = nullptr;
  self->current = nullptr;
  self->top = 0;
  return true;
}

kxRBTreeItem* kxRBTreeIterator::start(kxRBTreeIterator* self, kxContainer* container, kxInt32 direction) {
  bool isTree = container && kxOOP_isBaseClass(container->classRecord, kxRBTreeClass_Instance());
  self->tree = isTree ? static_cast<kxRBTree*>(container) : nullptr;
  self->current = isTree ? self->tree->root : nullptr;
  self->top = 0;
  return descendRB(self, direction ? 1 : 0);
}

kxRBTreeItem* kxRBTreeIterator::move(kxRBTreeIterator* self, kxInt32 direction) {
  if (!self->current) return nullptr;
  kxInt32 d = direction ? 1 : 0;
  if (kxRBTreeItem* child = self->current->link(d)) {
    return enter(self, child) ? descendRB(self, !d) : nullptr;
  }
  return climb(self, d);
}
