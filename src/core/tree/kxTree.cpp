#include "kxTree.h"

#include <vector>

#include "kxDataStream.h"
#include "kxObserver.h"
#include "kxReference.h"

KX_DEFINE_CLASS(kxTree)

namespace {

kxTree* nodeOf(kxListItem* item) { return item ? static_cast<kxTree*>(item->data) : nullptr; }

kxListItem* itemOf(kxTree* node, kxTree* child) {
  return node->children && child ? kxList_find(node->children, child) : nullptr;
}

kxListItem* firstItem(kxTree* node) { return node->children ? node->children->first : nullptr; }

// The node's children list, made when the first child comes: most nodes are leaves.
kxTreePtrList* childList(kxTree* node) {
  if (!node->children) node->children = kxTreePtrList_ctor(nullptr, true);
  return node->children;
}

kxInt32 childCount(kxTree* node) { return node->children ? kxContainer_getSize(node->children) : 0; }

// Appends to out, in depth-first pre-order, the nodes below `from` (of class className when given).
// The walk keeps its own stack: trees may be deeper than the call stack.
void collect(kxTree* from, const char* className, kxPtrArray* out) {
  std::vector<kxListItem*> pending;
  if (kxListItem* first = firstItem(from)) pending.push_back(first);
  while (!pending.empty()) {
    kxListItem* item = pending.back();
    pending.pop_back();
    kxTree* node = nodeOf(item);
    if (item->next) pending.push_back(item->next);
    if (!node) continue;
    if (!className || kxOOP_objectIsClassOf(node, className)) kxArray_pushBack(out, node);
    if (kxListItem* child = firstItem(node)) pending.push_back(child);
  }
}

// The node a strong or weak pointer holds, when it is a live node.
kxTree* heldNode(kxBaseClass* holder) {
  kxBaseClass* target = nullptr;
  if (auto* reference = kxOOP_cast<kxReference>(holder)) target = kxReference_getPtr(reference);
  if (auto* observer = kxOOP_cast<kxObserver>(holder)) target = kxObserver_getPtr(observer);
  return kxOOP_cast<kxTree>(target);
}

// Keeps the bound above the uid of a child just put into the list. A child without a uid may get
// any uid later without counting as a change, so it leaves the bound unusable.
void boundChildUid(kxTree* node, kxTree* child) {
  kxUid uid = kxBaseClass_getUid(child);
  if (uid == 0) node->childUidBound = kxTree_noUidBound;
  if (uid > node->childUidBound) node->childUidBound = uid;
}

// Takes the bound afresh from the children themselves.
void rebound(kxTree* node) {
  node->childUidBound = 0;
  node->childUidStamp = kxBaseClass_uidChanges();
  for (kxListItem* item = firstItem(node); item; item = item->next) {
    if (kxTree* child = nodeOf(item)) boundChildUid(node, child);
  }
}

// True when no child can have the uid, known without walking the children.
bool unknownUid(kxTree* node, kxUid uid) {
  return node->childUidStamp == kxBaseClass_uidChanges() && uid > node->childUidBound;
}

bool isChild(kxTree* node, kxTree* child) { return child && child->parent == node && itemOf(node, child); }

// Moves child next to reference (before or after it) in node's list and announces it.
void insertBeside(kxTree* node, kxTree* child, kxTree* reference, bool after) {
  if (!node || !child || child == node) return;
  if (child == reference || !isChild(node, reference)) {
    kxTree_setParent(child, node);
    kxSigSlot_emit<"childAdded">(node, child);
    return;
  }
  bool referenced = child->parent != nullptr;
  if (referenced) {
    kxBaseClass_ref(child);
    kxTree_deleteChild(child->parent, child);
  }
  child->parent = node;
  child->parentUid = kxBaseClass_getUid(node);
  kxListItem* beside = itemOf(node, reference);
  if (after) {
    kxList_insertNext(node->children, beside, child);
  } else {
    kxList_insertPrev(node->children, beside, child);
  }
  boundChildUid(node, child);
  if (!referenced) kxBaseClass_ref(child);
  kxSigSlot_emit<"childAdded">(node, child);
}

}  // namespace

bool cmp_by_id(kxTree* node, const kxUid* uid) { return node && uid && kxBaseClass_getUid(node) == *uid; }

bool kxTree::create(kxTree* self) {
  if (!kxFields_create(self)) return false;
  self->parentUid = 0;
  rebound(self);
  return true;
}

bool kxTree::assign(kxTree* self, kxTree* source) {
  if (!kxSuper<kxTree>()->assign(self, source)) return false;
  kxListItem* mine = firstItem(self);
  for (kxListItem* theirs = firstItem(source); mine && theirs; mine = mine->next, theirs = theirs->next) {
    kxBaseClass_assign(nodeOf(mine), nodeOf(theirs));
  }
  return true;
}

kxBaseClass* kxTree::clone(kxTree* self, kxTree* destination) {
  if (!kxFields_cloneFresh(self, destination)) return nullptr;
  for (kxListItem* item = firstItem(self); item; item = item->next) {
    auto* copy = static_cast<kxTree*>(kxOOP_copyObject(nodeOf(item)));
    if (!copy) continue;
    kxBaseClass_ref(copy);
    copy->parent = destination;
    copy->parentUid = kxBaseClass_getUid(destination);
    kxList_pushBack(childList(destination), copy);
  }
  destination->parentUid = 0;
  rebound(destination);
  return destination;
}

// Listeners rely on the order: the parent hears of the node first, then each child in turn, and
// the object parts go last.
void kxTree::destroy(kxTree* self) {
  if (kxTree* parent = self->parent) {
    if (kxListItem* item = itemOf(parent, self)) kxList_removeItem(parent->children, item);
    kxSigSlot_emit<"childDeleted">(parent, self);
  }
  self->parent = nullptr;
  self->parentUid = 0;
  if (self->children) kxTree_deleteAllChild(self);
  kxFields_destroy(self);
}

bool kxTree::read(kxTree* self, kxDataStream* stream, kxUInt32) {
  return kxDataStream_readUid(stream, &self->parentUid);
}

bool kxTree::write(kxTree* self, kxDataStream* stream) { return kxDataStream_writeUid(stream, self->parentUid); }

void kxTree::initProperties(kxClassRecord*) {}

bool kxTree::setParent(kxTree* self, kxTree* parent) {
  if (parent == self->parent || parent == self) return true;
  bool held = self->parent != nullptr;
  if (held) {
    kxBaseClass_ref(self);
    kxTree_deleteChild(self->parent, self);
  }
  self->parent = parent;
  self->parentUid = parent ? kxBaseClass_getUid(parent) : 0;
  if (parent) {
    kxBaseClass_ref(self);
    kxList_pushBack(childList(parent), self);
    boundChildUid(parent, self);
  }
  if (held) kxBaseClass_unRef(self);
  return true;
}

kxTree* kxTree::getParent(kxTree* self) { return self->parent; }

void kxTree::update(kxTree*) {}

kxTree* kxTree::findChildById(kxTree* self, kxUid uid) {
  for (kxListItem* item = firstItem(self); item; item = item->next) {
    if (cmp_by_id(nodeOf(item), &uid)) return nodeOf(item);
  }
  return nullptr;
}

// The uid check walks the children only when the bound cannot rule the uid out; nodes made since
// the last child joined always have larger uids, so filling a node child by child stays linear.
void kxTree::addChild(kxTree* self, kxTree* child) {
  if (!child || child == self) return;
  kxUid uid = kxBaseClass_getUid(child);
  if (!unknownUid(self, uid)) {
    if (kxTree_findChildById(self, uid)) return;
    rebound(self);
  }
  kxTree_setParent(child, self);
  kxSigSlot_emit<"childAdded">(self, child);
}

void kxTree::deleteChild(kxTree* self, kxTree* child) {
  if (!child) return;
  kxTree* found = kxTree_findChildById(self, kxBaseClass_getUid(child));
  if (!found) return;
  found->parent = nullptr;
  found->parentUid = 0;
  kxSigSlot_emit<"childDeleted">(self, found);
  // The slots may have changed the list: the child is looked up again.
  if (kxListItem* item = itemOf(self, found)) {
    kxList_removeItem(self->children, item);
    kxOOP_release(found);
  }
}

void kxTree::deleteAllChild(kxTree* self) {
  while (childCount(self) > 0) {
    kxInt32 before = childCount(self);
    kxTree* first = nodeOf(firstItem(self));
    kxTree_deleteChild(self, first);
    if (childCount(self) == before) kxList_popFront(self->children);
  }
}

kxTree* kxTree::getChildAt(kxTree* self, kxInt32 index) {
  return self->children ? static_cast<kxTree*>(kxList_getAt(self->children, index)) : nullptr;
}

kxInt32 kxTree::getChildCount(kxTree* self) { return childCount(self); }

void kxTree::getAllChildren(kxTree* self, const char* className, kxPtrArray* out) {
  if (out) collect(self, className, out);
}

kxTree* kxTree::getPrevSibling(kxTree* self, kxTree* child) {
  kxListItem* item = itemOf(self, child);
  return item ? nodeOf(item->prev) : nullptr;
}

kxTree* kxTree::getNextSibling(kxTree* self, kxTree* child) {
  kxListItem* item = itemOf(self, child);
  return item ? nodeOf(item->next) : nullptr;
}

void kxTree::insertChildPrev(kxTree* self, kxTree* child, kxTree* reference) {
  insertBeside(self, child, reference, false);
}

void kxTree::insertChildNext(kxTree* self, kxTree* child, kxTree* reference) {
  insertBeside(self, child, reference, true);
}

void kxTree::flatTree(kxTree* self, kxPtrArray* out) {
  if (!self || !out) return;
  kxArray_pushBack(out, self);
  collect(self, nullptr, out);
}

void kxTree::addChilds(kxTree* self, kxArray* holders) {
  if (!holders || !holders->elementConstructor) return;
  for (kxInt32 i = 0; i < kxContainer_getSize(holders); ++i) {
    if (kxTree* child = heldNode(static_cast<kxBaseClass*>(kxArray_getAt(holders, i)))) kxTree_addChild(self, child);
  }
}
