#include "kxAvlTree.h"

#include <climits>

#include "kxAvlIterator.h"
#include "kxTreeRotation.h"

KX_DEFINE_CLASS(kxAvlTree)

namespace {

// +1 for the right side, -1 for the left one.
kxInt32 sign(kxInt32 side) { return side ? 1 : -1; }

// The container that makes and deletes the items: the tree itself unless another one was set.
kxContainer* managerOf(kxAvlTree* tree) { return tree->itemManager ? tree->itemManager : tree; }

// A null key can only be compared when the elements are stored pointers; a wrapping item manager
// screens its own keys.
bool acceptsKey(kxAvlTree* tree, const void* key) { return key || managerOf(tree) != tree || tree->storePointer; }

// Starts loading both children while the item's key is compared: descents are bound by memory
// latency, and this overlaps the next level's miss with the current compare.
void prefetchChildren(const kxAvlTreeItem* item) {
  __builtin_prefetch(item->left);
  __builtin_prefetch(item->right);
}

// An item made from value by the item manager, or null when it could not be made: no item
// constructor, an item class that is not a tree item, or a value that could not be copied.
kxAvlTreeItem* makeAvlItem(kxAvlTree* tree, void* value) {
  kxContainer* manager = managerOf(tree);
  kxContainerItem* made = kxContainer_newItem(manager, value);
  auto* item = kxOOP_cast<kxAvlTreeItem>(made);
  if (item && (item->data || !value)) return item;
  if (made) kxContainer_deleteItem(manager, made);
  return nullptr;
}

// Lifts the grandchild on the inner side above y and its child on `side`.
kxAvlTreeItem* restoreBalanceTwice(kxAvlTreeItem* y, kxInt32 side) {
  kxInt32 s = sign(side);
  kxAvlTreeItem* x = y->link(side);
  kxAvlTreeItem* w = kxTreeRotation_liftTwice(y, side);
  y->balance = w->balance == s ? -s : 0;
  x->balance = w->balance == -s ? s : 0;
  w->balance = 0;
  return w;
}

// Restores the balance of y, which leans two levels towards `side`; returns the subtree's new
// top. The top's balance is non-zero only when the subtree kept its height.
kxAvlTreeItem* restoreBalance(kxAvlTreeItem* y, kxInt32 side) {
  kxInt32 s = sign(side);
  if (y->link(side)->balance == -s) return restoreBalanceTwice(y, side);
  kxAvlTreeItem* x = kxTreeRotation_lift(y, side);
  bool leaning = x->balance == s;
  y->balance = leaning ? 0 : s;
  x->balance = leaning ? 0 : -s;
  return x;
}

// One step of a descent: the item passed and the side taken from it.
struct Step {
  kxAvlTreeItem* item;
  kxInt32 side;
};

// The path of a removal, root first.
struct Path {
  Step steps[kxAvlTree_maxHeight];
  kxInt32 height = 0;

  void add(kxAvlTreeItem* item, kxInt32 side) { steps[height++] = {item, side}; }
};

// The link that holds the item reached by the first `depth` steps of the path.
kxAvlTreeItem*& linkAt(kxAvlTree* tree, Path& path, kxInt32 depth) {
  if (depth == 0) return tree->root;
  Step& above = path.steps[depth - 1];
  return above.item->link(above.side);
}

// Places a new item made from value under the tree, which is not empty, where key belongs: the
// place is found before the item is made, so a present key makes nothing. Returns the item, or
// null when key is present or the item could not be made.
kxAvlTreeItem* insert(kxAvlTree* tree, const void* key, void* value) {
  kxCompareFunc compare = tree->compareFunction;
  kxUInt8 sides[kxAvlTree_maxHeight];
  kxInt32 depth = 0;
  kxInt32 topDepth = 0;
  kxAvlTreeItem** topLink = &tree->root;
  kxAvlTreeItem** link = &tree->root;
  for (kxAvlTreeItem* p = tree->root; p; p = *link) {
    prefetchChildren(p);
    int r = compare(p->data, key);
    if (r == 0) return nullptr;
    if (p->balance != 0) {
      topDepth = depth;
      topLink = link;
    }
    sides[depth] = r < 0;
    link = &p->link(sides[depth++]);
  }
  kxAvlTreeItem* added = makeAvlItem(tree, value);
  if (!added) return nullptr;
  *link = added;
  kxAvlTreeItem* y = *topLink;
  for (kxAvlTreeItem* p = y; p != added; ++topDepth) {
    kxInt32 side = sides[topDepth];
    p->balance += sign(side);
    p = p->link(side);
  }
  if (y->balance == 2 || y->balance == -2) *topLink = restoreBalance(y, y->balance > 0);
  return added;
}

// Rebalances upwards from the deepest step of a removal's path.
void rebalance(kxAvlTree* tree, Path& path) {
  for (kxInt32 i = path.height - 1; i >= 0; --i) {
    kxAvlTreeItem* y = path.steps[i].item;
    y->balance -= sign(path.steps[i].side);
    if (y->balance == 1 || y->balance == -1) return;
    if (y->balance == 0) continue;
    kxAvlTreeItem* top = restoreBalance(y, 1 - path.steps[i].side);
    linkAt(tree, path, i) = top;
    if (top->balance != 0) return;
  }
}

// Removes p, which has two children, by moving its in-order successor's element into it and
// deleting the successor's item. False (nothing changed) when the temporary item cannot be made.
bool removeInner(kxAvlTree* tree, Path& path, kxAvlTreeItem* p) {
  kxContainer* manager = managerOf(tree);
  kxBaseClass* made = manager->itemConstructor ? manager->itemConstructor(nullptr, true) : nullptr;
  auto* temporary = kxOOP_cast<kxContainerItem>(made);
  if (!temporary) {
    kxOOP_release(made);
    return false;
  }
  path.add(p, 1);
  kxAvlTreeItem* t = p->right;
  for (; t->left; t = t->left) path.add(t, 0);
  kxContainer_assignItemData(manager, temporary, p);
  kxContainer_assignItemData(manager, p, t);
  kxContainer_assignItemData(manager, t, temporary);
  linkAt(tree, path, path.height) = t->right;
  kxContainer_deleteItem(manager, t);
  kxOOP_release(temporary);
  return true;
}

}  // namespace

bool kxAvlTree::create(kxAvlTree* self) {
  if (!kxSuper<kxAvlTree>()->create(self)) return false;
  self->root = nullptr;
  self->compareFunction = nullptr;
  self->count = 0;
  kxContainer_setItemConstructor(self, &kxCtorOf<kxAvlTreeItem>);
  return true;
}

kxBaseClass* kxAvlTree::clone(kxAvlTree* self, kxAvlTree* destination) {
  if (destination == self || !kxSuper<kxAvlTree>()->clone(self, destination)) return nullptr;
  destination->root = nullptr;
  destination->count = 0;
  bool walked = kxIterator_forEachElement<kxAvlIterator>(self, [&](void* e) { kxAvlTree_push(destination, e); });
  return walked ? destination : nullptr;
}

void kxAvlTree::destroy(kxAvlTree* self) {
  kxAvlTree_empty(self);
  kxSuper<kxAvlTree>()->destroy(self);
}

kxInt32 kxAvlTree::getSize(kxAvlTree* self) { return self->count; }

kxAvlTreeItem* kxAvlTree::push(kxAvlTree* self, void* value) {
  if (!acceptsKey(self, value) || self->count == INT_MAX) return nullptr;
  if (self->root && !self->compareFunction) return nullptr;
  kxAvlTreeItem* probe = makeAvlItem(self, value);
  if (!probe) return nullptr;
  if (!self->root) {
    self->root = probe;
    self->count = 1;
    return probe;
  }
  kxAvlTreeItem* added = insert(self, probe->data, value);
  kxContainer_deleteItem(managerOf(self), probe);
  if (added) ++self->count;
  return added;
}

kxAvlTreeItem* kxAvlTree_pushKeyed(kxAvlTree* tree, const void* key, void* value) {
  if (!tree || !acceptsKey(tree, key) || tree->count == INT_MAX) return nullptr;
  if (tree->root && !tree->compareFunction) return nullptr;
  kxAvlTreeItem* added = tree->root ? insert(tree, key, value) : makeAvlItem(tree, value);
  if (added && !tree->root) tree->root = added;
  if (added) ++tree->count;
  return added;
}

kxInt32 kxAvlTree::pop(kxAvlTree* self, const void* key) {
  if (!self->root || !self->compareFunction || !acceptsKey(self, key)) return 0;
  Path path;
  kxAvlTreeItem* p = self->root;
  for (int r; p; p = p->link(r < 0)) {
    prefetchChildren(p);
    if ((r = self->compareFunction(p->data, key)) == 0) break;
    path.add(p, r < 0);
  }
  if (!p) return 0;
  if (p->left && p->right) {
    if (!removeInner(self, path, p)) return 0;
  } else {
    linkAt(self, path, path.height) = p->left ? p->left : p->right;
    kxContainer_deleteItem(managerOf(self), p);
  }
  rebalance(self, path);
  --self->count;
  return 1;
}

// Rotating every left child up turns the tree into a right-leaning chain that is deleted from its
// top, in ascending order, without recursion or a stack.
void kxAvlTree::empty(kxAvlTree* self) {
  kxAvlTreeItem* r = self->root;
  self->root = nullptr;
  self->count = 0;
  while (r) {
    if (kxAvlTreeItem* l = r->left) {
      r->left = l->right;
      l->right = r;
      r = l;
    } else {
      kxAvlTreeItem* next = r->right;
      kxContainer_deleteItem(managerOf(self), r);
      r = next;
    }
  }
}

kxAvlTreeItem* kxAvlTree::find(kxAvlTree* self, const void* key) {
  if (!self->compareFunction || !acceptsKey(self, key)) return nullptr;
  kxAvlTreeItem* p = self->root;
  for (int r; p; p = p->link(r < 0)) {
    prefetchChildren(p);
    if ((r = self->compareFunction(p->data, key)) == 0) break;
  }
  return p;
}
