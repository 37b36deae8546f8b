#include "kxRBTree.h"

#include <climits>

#include "kxRBTreeIterator.h"
#include "kxTreeRotation.h"

KX_DEFINE_CLASS(kxRBTree)

namespace {

bool isRed(const kxRBTreeItem* item) { return item && item->red; }

// Lifts r's child on side 1-d above r; r turns red, the new top black.
kxRBTreeItem* rotateRed(kxRBTreeItem* r, kxInt32 d) {
  kxRBTreeItem* s = kxTreeRotation_lift(r, !d);
  r->red = 1;
  s->red = 0;
  return s;
}

kxRBTreeItem* rotateRedTwice(kxRBTreeItem* r, kxInt32 d) {
  r->link(!d) = rotateRed(r->link(!d), !d);
  return rotateRed(r, d);
}

// A manager cleared by mistake falls back to the tree itself rather than crashing.
kxContainer* manager(kxRBTree* self) { return self->itemManager ? self->itemManager : self; }

// Walks the record chain by address: cheap enough for every insertion.
bool isTreeItem(const kxContainerItem* item) {
  for (kxClassRecord* record = item->classRecord; record; record = record->parent) {
    if (record == kxRBTreeItemClass_Instance()) return true;
  }
  return false;
}

// An item made by the manager, or null. Items that hold no element, or that are not tree nodes
// (a foreign item constructor), are disposed of at once: the tree could not order or link them.
kxRBTreeItem* makeRBItem(kxRBTree* self, void* element) {
  kxContainer* m = manager(self);
  kxContainerItem* item = kxContainer_newItem(m, element);
  if (!item) return nullptr;
  if (item->data && isTreeItem(item)) return static_cast<kxRBTreeItem*>(item);
  kxContainer_deleteItem(m, item);
  return nullptr;
}

kxRBTreeItem* plantRoot(kxRBTree* self, void* element) {
  kxRBTreeItem* item = makeRBItem(self, element);
  if (!item) return nullptr;
  item->red = 0;
  self->root = item;
  self->count = 1;
  return item;
}

// Splits a 4-node on the way down so that the item hung at the bottom can be red.
void flipColours(kxRBTreeItem* q) {
  q->red = 1;
  q->left->red = 0;
  q->right->red = 0;
}

// One descent from the root, hanging a new red item where key belongs. Stops at an equal item
// (null result) or when memory runs out; every step leaves a valid tree behind it.
kxRBTreeItem* insertDown(kxRBTree* self, const void* key, void* element) {
  kxRBTreeItem head{};
  head.right = self->root;
  kxRBTreeItem* t = &head;
  kxRBTreeItem* g = nullptr;
  kxRBTreeItem* p = nullptr;
  kxRBTreeItem* q = self->root;
  kxInt32 dir = 0;
  kxInt32 last = 0;
  kxRBTreeItem* result = nullptr;
  for (;;) {
    if (!q) {
      q = result = makeRBItem(self, element);
      if (!q) break;
      q->red = 1;
      p->link(dir) = q;
    } else if (isRed(q->left) && isRed(q->right)) {
      flipColours(q);
    }
    if (isRed(q) && isRed(p)) {
      kxInt32 d2 = t->right == g;
      t->link(d2) = q == p->link(last) ? rotateRed(g, !last) : rotateRedTwice(g, !last);
    }
    // The new item ends the pass even if a careless compare would not call it equal.
    if (result) break;
    int order = self->compareFunction(q->data, key);
    if (order == 0) break;
    last = dir;
    dir = order < 0;
    if (g) t = g;
    g = p;
    p = q;
    q = q->link(dir);
  }
  self->root = head.right;
  self->root->red = 0;
  return result;
}

// Makes q or its child on side dir red, so that removing an item below q keeps every black
// height. Returns q's parent afterwards: a rotation at q puts a new item above it.
kxRBTreeItem* pushRedDown(kxRBTreeItem* g, kxRBTreeItem* p, kxRBTreeItem* q, kxInt32 dir, kxInt32 last) {
  if (isRed(q->link(!dir))) {
    p->link(last) = rotateRed(q, dir);
    return p->link(last);
  }
  kxRBTreeItem* s = p->link(!last);
  if (!s) return p;
  if (!isRed(s->left) && !isRed(s->right)) {
    p->red = 0;
    s->red = 1;
    q->red = 1;
    return p;
  }
  kxInt32 d2 = g->right == p;
  g->link(d2) = isRed(s->link(last)) ? rotateRedTwice(p, last) : rotateRed(p, last);
  kxRBTreeItem* n = g->link(d2);
  q->red = 1;
  n->red = 1;
  n->left->red = 0;
  n->right->red = 0;
  return p;
}

// The found item f takes over the element of q, the last item of the search path, which is
// unhooked from its parent p and deleted.
void removeLast(kxRBTree* self, kxRBTreeItem* f, kxRBTreeItem* p, kxRBTreeItem* q) {
  kxContainer* m = manager(self);
  kxContainer_freeItemData(m, f);
  kxContainer_assignItemData(m, f, q);
  p->link(p->right == q) = q->link(q->left == nullptr);
  kxContainer_releaseItemData(m, q);
  kxContainer_deleteItem(m, q);
  --self->count;
}

void removeDown(kxRBTree* self, const void* element) {
  kxRBTreeItem head{};
  head.right = self->root;
  kxRBTreeItem* q = &head;
  kxRBTreeItem* g = nullptr;
  kxRBTreeItem* p = nullptr;
  kxRBTreeItem* f = nullptr;
  kxInt32 dir = 1;
  while (q->link(dir)) {
    kxInt32 last = dir;
    g = p;
    p = q;
    q = q->link(dir);
    int order = self->compareFunction(q->data, element);
    dir = order < 0;
    if (order == 0) f = q;
    if (!isRed(q) && !isRed(q->link(dir))) p = pushRedDown(g, p, q, dir, last);
  }
  if (f) removeLast(self, f, p, q);
  self->root = head.right;
  if (self->root) self->root->red = 0;
}

// Pushes the source's elements in ascending order; false when one could not be copied, so that a
// clone never passes for complete when memory ran out.
bool copyElements(kxRBTree* source, kxRBTree* destination) {
  return kxIterator_forEachElement<kxRBTreeIterator>(source, [&](void* e) { kxRBTree_push(destination, e); }) &&
         destination->count == source->count;
}

}  // namespace

bool kxRBTree::create(kxRBTree* self) {
  if (!kxSuper<kxRBTree>()->create(self)) return false;
  self->root = nullptr;
  self->count = 0;
  kxContainer_setItemConstructor(self, &kxCtorOf<kxRBTreeItem>);
  return true;
}

kxBaseClass* kxRBTree::clone(kxRBTree* self, kxRBTree* destination) {
  // Cloning into itself would forget the tree's own items.
  if (destination == self || !kxSuper<kxRBTree>()->clone(self, destination)) return nullptr;
  destination->root = nullptr;
  destination->count = 0;
  if (copyElements(self, destination)) return destination;
  kxRBTree_empty(destination);
  return nullptr;
}

void kxRBTree::destroy(kxRBTree* self) {
  kxRBTree_empty(self);
  kxSuper<kxRBTree>()->destroy(self);
}

kxInt32 kxRBTree::getSize(kxRBTree* self) { return self->count; }

kxRBTreeItem* kxRBTree::push(kxRBTree* self, void* element) {
  if (!element || self->count == INT_MAX) return nullptr;
  if (!self->root) return plantRoot(self, element);
  if (!self->compareFunction) return nullptr;
  // Compared in the form an item holds it: a probe item made from the element.
  kxRBTreeItem* probe = makeRBItem(self, element);
  if (!probe) return nullptr;
  kxRBTreeItem* result = insertDown(self, probe->data, element);
  kxContainer_deleteItem(manager(self), probe);
  if (result) ++self->count;
  return result;
}

kxInt32 kxRBTree::pop(kxRBTree* self, void* element) {
  if (self->root && element && self->compareFunction) removeDown(self, element);
  return 1;
}

void kxRBTree::empty(kxRBTree* self) {
  kxContainer* m = manager(self);
  kxRBTreeItem* it = self->root;
  // Rotating left children up turns the tree into a right-leaning chain as it goes: no stack.
  while (it) {
    if (kxRBTreeItem* save = it->left) {
      it->left = save->right;
      save->right = it;
      it = save;
    } else {
      kxRBTreeItem* next = it->right;
      kxContainer_deleteItem(m, it);
      it = next;
    }
  }
  self->root = nullptr;
  self->count = 0;
}

kxRBTreeItem* kxRBTree::find(kxRBTree* self, void* element) {
  if (!element || !self->compareFunction) return nullptr;
  kxRBTreeItem* item = self->root;
  while (item) {
    int order = self->compareFunction(item->data, element);
    if (order == 0) return item;
    item = item->link(order < 0);
  }
  return nullptr;
}
