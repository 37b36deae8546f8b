/*
 * Keeps a tree of model nodes under a top node held by the objects reference, along with an
 * ordered selection, selection proxies keyed by uid, a class filter, a uid search cache and a
 * count of announced objects. Every change is reported through signals. addChildObject links and
 * announces nodes. Removal announces each node (unproxy, deselect, count down, sigObjectRemoved)
 * before detach takes it out of its parent. Walks run over vector snapshots of the tree, and
 * SignalBlock scopes silence per-item signals so that bulk operations emit one summary signal
 * afterwards.
 */
#include "kxBaseModel.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <unordered_set>

#include "kxModelSearchOptimizer.h"
#include "kxPointerArrays.h"
#include "kxPtrList.h"
#include "kxPtrSet.h"
#include "kxReference.h"
#include "kxSelectionProxy.h"
#include "kxStringArray.h"
#include "kxStringSet.h"
#include "kxUidSelectionProxyMap.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxBaseModel)

namespace {

// Objects made by newInstantiableObject in this process, across all models.
kxInt32 instantiatedCount = 0;

// Blocks some signals of a sender for one scope and then puts back each one's former state, so
// that blocks nest.
class SignalBlock {
 public:
  // Names are kept as pointers, so they must outlive the block; the string literals used here do.
  SignalBlock(kxSigSlot* sender, std::initializer_list<const char*> names) : sender_(sender) {
    for (const char* name : names) saved_.push_back({name, kxSigSlot_setSignalBlocked(sender, name, true)});
  }
  ~SignalBlock() {
    for (const auto& [name, was] : saved_) kxSigSlot_setSignalBlocked(sender_, name, was);
  }
  // Not copyable, so each saved state is put back once.
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;

 private:
  kxSigSlot* sender_;
  std::vector<std::pair<const char*, bool>> saved_;
};

const char* classNameOf(kxBaseClass* object) { return object->classRecord->name; }

// A null or empty filter lets everything pass. Otherwise the exact class name must be in the set.
// For example, the filter {"kxModelNode"} does not pass a subclass instance.
bool passes(kxStringSet* filter, kxBaseClass* object) {
  return !filter || kxContainer_getSize(filter) == 0 || kxSet_find(filter, kxString_newString(classNameOf(object)));
}

// Appends a reference to the object to a reference array.
void pushReference(kxReferenceArray* array, kxBaseClass* object) {
  kxReference* holder = kxReference_ctor(nullptr, true);
  // When the holder cannot be made, the array is left unchanged.
  if (!holder) return;
  kxReference_setPtr(holder, object);
  kxArray_pushBack(array, holder);
  kxOOP_release(holder);
}

kxModelNode* referencedNode(kxReferenceArray* array, kxInt32 index) {
  auto* holder = static_cast<kxReference*>(kxArray_getAt(array, index));
  // A null holder, or a pointer that is not a kxModelNode, gives null.
  return holder ? kxOOP_cast<kxModelNode>(kxReference_getPtr(holder)) : nullptr;
}

// A null array gives an empty list, and entries that are not model nodes are dropped.
std::vector<kxModelNode*> nodesOf(kxReferenceArray* array) {
  std::vector<kxModelNode*> nodes;
  for (kxInt32 i = 0; array && i < kxContainer_getSize(array); ++i) {
    if (kxModelNode* node = referencedNode(array, i)) nodes.push_back(node);
  }
  return nodes;
}

// Start and the model nodes below it in pre-order, leaving out `except`.
std::vector<kxModelNode*> preorder(kxTree* start, kxTree* except = nullptr) {
  std::vector<kxModelNode*> nodes;
  // The walk always continues. except drops only that one node, not its descendants, so
  // preorder(top, top) lists everything below top.
  kxModelNode_walk(start, [&](kxTree* node) {
    auto* modelNode = kxOOP_cast<kxModelNode>(node);
    if (modelNode && node != except) nodes.push_back(modelNode);
    return kxWalkStep::Next;
  });
  return nodes;
}

// Start and the model nodes below it with children before their parent, siblings in list order.
std::vector<kxModelNode*> postorder(kxTree* start) {
  std::vector<kxModelNode*> nodes;
  std::vector<std::pair<kxTree*, kxListItem*>> pending;
  if (start) pending.push_back({start, start->children ? start->children->first : nullptr});
  while (!pending.empty()) {
    auto& [node, next] = pending.back();
    if (!next) {
      if (auto* modelNode = kxOOP_cast<kxModelNode>(node)) nodes.push_back(modelNode);
      pending.pop_back();
      continue;
    }
    auto* child = static_cast<kxTree*>(next->data);
    // next is advanced before the push, because push_back can reallocate pending and leave the
    // next reference dangling.
    next = next->next;
    if (child) pending.push_back({child, child->children ? child->children->first : nullptr});
  }
  return nodes;
}

// The node itself counts. A null node gives false.
bool isAncestorOrSelf(kxTree* ancestor, kxTree* node) {
  for (; node; node = node->parent) {
    if (node == ancestor) return true;
  }
  return false;
}

// A translation used as a format only when it keeps the key's one "%s" and no other conversion.
const char* copyNameFormat() {
  const char* key = "Copy of %s";
  const char* translated = kxi18n_translate(key);
  const char* first = translated ? std::strchr(translated, '%') : nullptr;
  bool single = first && first[1] == 's' && !std::strchr(first + 2, '%');
  return single ? translated : key;
}

// Keeps each object of a list alive for one scope.
class Hold {
 public:
  // A node listed twice is referenced twice and released twice, so the counts stay balanced.
  explicit Hold(const std::vector<kxModelNode*>& nodes) : nodes_(nodes) {
    for (kxModelNode* node : nodes_) kxBaseClass_ref(node);
  }
  ~Hold() {
    for (kxModelNode* node : nodes_) kxOOP_release(node);
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  std::vector<kxModelNode*> nodes_;
};

void markCacheStale(kxBaseModel* self) {
  // Only the dirty flag is set. Without an optimizer this does nothing.
  if (self->searchOptimizer) self->searchOptimizer->dirty = 1;
}

// Deselects and unproxies the object silently, counts it out and announces its removal.
void announceRemoval(kxBaseModel* self, kxModelNode* object) {
  // The proxy goes first, so the deselection that follows acts on the object itself rather than on
  // its proxy target.
  kxBaseModel_removeSelectionProxy(self, object);
  kxBaseModel_removeObjectSelection(self, object);
  --self->objectsCount;
  kxSigSlot_emit<"sigObjectRemoved">(self, object);
}

// Takes one announced object out of its parent; the objects of its subtree, announced already,
// go with it.
void detach(kxBaseModel* self, kxModelNode* object) {
  // If the current root lies in the departing subtree, it is reset to top first. The current root
  // is not reset when it is the top itself.
  kxModelNode* top = kxBaseModel_getObjects(self);
  if (self->currentRootObject != top && isAncestorOrSelf(object, self->currentRootObject)) {
    kxBaseModel_setCurrentRootObject(self, top);
  }
  // The reference spans deleteChild and the signal, so the object stays alive even if its parent
  // held the last reference.
  kxBaseClass_ref(object);
  if (object->parent) kxTree_deleteChild(object->parent, object);
  markCacheStale(self);
  kxSigSlot_emit<"sigObjectsGroupChanged">(self);
  kxOOP_release(object);
}

// The top node has no parent, so it is never removable.
bool removable(kxModelNode* node) { return node->parent && kxModelNode_isFlagSet(node, kxModelNode_Removable); }

// Renames and re-identifies a copy and its subtree: fresh uids (announced to every other copy so
// links between copies follow), "Copy of" names, children's parent uids.
void renameCopies(kxModelNode* copy, const std::vector<kxModelNode*>& allCopies, bool newUids) {
  // Uids change in pre-order, so each node's fresh uid is set before its children record it as
  // their parent uid.
  const char* format = copyNameFormat();
  for (kxModelNode* node : preorder(copy)) {
    if (newUids) {
      kxUid old = kxBaseClass_getUid(node);
      kxBaseClass_generateUid(node);
      kxUid fresh = kxBaseClass_getUid(node);
      for (kxModelNode* other : allCopies) {
        if (other != node) kxModelNode_linkedUidChanged(other, node, old, fresh);
      }
    }
    // snprintf truncates a name longer than 1023 bytes.
    char name[1024];
    std::snprintf(name, sizeof name, format, kxString_get(kxObject_getName(node)));
    kxObject::setName(node, kxString_newString(name));
    // Runs even when newUids is false, rewriting the unchanged uid.
    for (kxListItem* item = node->children ? node->children->first : nullptr; item; item = item->next) {
      static_cast<kxTree*>(item->data)->parentUid = kxBaseClass_getUid(node);
    }
  }
}

}  // namespace

// All nodes under the top in pre-order, the top itself excluded.
std::vector<kxModelNode*> kxBaseModel_nodes(kxBaseModel* model) {
  kxModelNode* top = kxBaseModel_getObjects(model);
  return preorder(top, top);
}

bool kxBaseModel::create(kxBaseModel* self) {
  // The fields are set even when the top node or the optimizer could not be made. The false return
  // only reports that failure.
  if (!kxFields_create(self)) return false;
  kxModelNode* top = kxModelNode_ctor(nullptr, true);
  if (top) kxReference_setPtr(self->objects, top);
  self->selectionFilterActive = 0;
  self->modelChanged = 0;
  self->locked = 0;
  self->objectsCount = 0;
  self->searchOptimizer = kxModelSearchOptimizer_ctor(nullptr, true);
  if (self->searchOptimizer) kxModelSearchOptimizer_setModel(self->searchOptimizer, self);
  // Emits sigCurrentRootObjectChanged with the top as the new root.
  kxBaseModel_setCurrentRootObject(self, kxBaseModel_getObjects(self));
  return top && self->searchOptimizer;
}

// Emits even when node equals the previous root.
void kxBaseModel::setCurrentRootObject(kxBaseModel* self, kxModelNode* node) {
  kxModelNode* previous = self->currentRootObject;
  self->currentRootObject = node;
  kxSigSlot_emit<"sigCurrentRootObjectChanged">(self, previous, node);
}

kxModelNode* kxBaseModel::getCurrentRootObject(kxBaseModel* self) { return self->currentRootObject; }

kxModelNode* kxBaseModel::getObjects(kxBaseModel* self) {
  // Gives null when the objects reference is null.
  return self->objects ? static_cast<kxModelNode*>(kxReference_getPtr(self->objects)) : nullptr;
}

void kxBaseModel::addObject(kxBaseModel* self, kxModelNode* object, bool recursive) {
  // New objects go under the current root, not under the top.
  kxBaseModel_addChildObject(self, self->currentRootObject, object, recursive);
}

void kxBaseModel::addObjects(kxBaseModel* self, kxReferenceArray* list, bool recursive) {
  for (kxModelNode* object : nodesOf(list))
    kxBaseModel_addChildObject(self, self->currentRootObject, object, recursive);
}

// A null parent links nothing, but the object is still counted and announced. Each announced node
// emits both signals, so sigObjectsGroupChanged fires once per node.
void kxBaseModel::addChildObject(kxBaseModel* self, kxModelNode* parent, kxModelNode* object, bool recursive) {
  if (!object) return;
  if (parent) kxTree_addChild(parent, object);
  std::vector<kxModelNode*> announced = recursive ? preorder(object) : std::vector<kxModelNode*>{object};
  for (kxModelNode* node : announced) {
    // Only a present but empty modelId is filled with the model's own; a null or non-empty one is
    // kept.
    if (node->modelId && kxString_length(node->modelId) == 0) kxModelNode_setModelId(node, kxString_get(self->modelId));
    ++self->objectsCount;
    kxSigSlot_emit<"sigObjectAdded">(self, node);
    kxSigSlot_emit<"sigObjectsGroupChanged">(self);
  }
}

bool kxBaseModel::changeParent(kxBaseModel* self, kxModelNode* object, kxModelNode* oldParent, kxModelNode* newParent) {
  // Moving a node under itself or its own descendant is refused, which keeps the tree acyclic.
  // oldParent only feeds the signals and is not checked.
  if (!object || !newParent || isAncestorOrSelf(object, newParent)) return false;
  kxSigSlot_emit<"sigBeginParentChanging">(self, object, oldParent, newParent);
  kxTree_setParent(object, newParent);
  kxSigSlot_emit<"sigEndParentChanging">(self, object, oldParent, newParent);
  kxSigSlot_emit<"sigParentChanged">(self, object, oldParent, newParent);
  return true;
}

// The subtree is walked from a snapshot taken first, every node of it held until the end, so
// that listeners cannot pull nodes away under the walk.
void kxBaseModel::removeObject(kxBaseModel* self, kxModelNode* object, bool recursive) {
  if (!object || !removable(object)) return;
  // Recursive case example: with A (removable) over B (not removable) over C (removable), C goes,
  // B stays, and A stays because it still holds B.
  std::vector<kxModelNode*> subtree = postorder(object);
  Hold hold(subtree);
  // Silences the per-node selection signals that announceRemoval raises through
  // removeObjectSelection.
  SignalBlock quiet(self, {"sigObjectSelectionRemoved", "sigObjectsSelectionChanged"});
  if (!recursive) {
    // Non-recursive: every node of the subtree is announced, but only the object is detached,
    // taking its subtree with it.
    for (kxModelNode* node : subtree) announceRemoval(self, node);
    detach(self, object);
    return;
  }
  // Children before parents; a node still holding a child that stayed, stays too.
  for (kxModelNode* node : subtree) {
    // The ancestry check skips nodes that listeners have already moved out of the object's
    // subtree.
    if (!removable(node) || kxTree_getChildCount(node) > 0 || !isAncestorOrSelf(object, node)) continue;
    announceRemoval(self, node);
    detach(self, node);
  }
}

void kxBaseModel::removeSelectedObjects(kxBaseModel* self) {
  // The selection is copied into the list before clearing, since clearing empties the list the
  // loop would read.
  kxReferenceArray* list = kxReferenceArray_ctor(nullptr, true);
  if (!list) return;
  kxBaseModel_getSelectionList(self, list, nullptr);
  if (kxContainer_getSize(list) > 0) {
    kxSigSlot_emit<"sigBeginRemovingSelectedObjects">(self);
    {
      SignalBlock quiet(self, {"sigObjectsSelectionCleared", "sigObjectsSelectionChanged", "sigObjectsGroupChanged"});
      kxBaseModel_clearObjectSelection(self);
      for (kxModelNode* object : nodesOf(list)) {
        // Each selected object goes recursively. Objects with no parent are skipped.
        if (object->parent) kxBaseModel_removeObject(self, object, true);
      }
    }
    kxSigSlot_emit<"sigSelectedObjectsRemoved">(self);
    kxSigSlot_emit<"sigObjectsGroupChanged">(self);
  }
  // Released on every path once the list exists; an empty selection emits nothing.
  kxOOP_release(list);
}

// The selection and the proxies are let go before the nodes are deleted, so that nothing names a
// deleted node even while the deletion is being announced.
void kxBaseModel::removeAllObjects(kxBaseModel* self) {
  kxSigSlot_emit<"sigBeginRemovingAllObjects">(self);
  kxModelNode* top = kxBaseModel_getObjects(self);
  // The current root moves to the top before deletion, so it never names a deleted node.
  kxBaseModel_setCurrentRootObject(self, top);
  SignalBlock quiet(self, {"sigObjectsSelectionCleared", "sigObjectsSelectionChanged"});
  kxBaseModel_clearSelectionProxies(self);
  kxBaseModel_clearObjectSelection(self);
  markCacheStale(self);
  // Only the top's children are deleted; the top itself stays.
  if (top) kxTree_deleteAllChild(top);
  // Marked stale both before and after deletion, so listeners during and after see a stale cache.
  markCacheStale(self);
  self->objectsCount = 0;
  kxSigSlot_emit<"sigAllObjectsRemoved">(self);
  kxSigSlot_emit<"sigObjectsGroupChanged">(self);
}

// The base model contains nothing by this test.
bool kxBaseModel::containObject(kxBaseModel*, kxModelNode*) { return false; }

// Returns true when clonesOut ends non-empty. clonesOut is not emptied here, so entries already in
// it count.
bool kxBaseModel::cloneObjects(kxBaseModel* self, kxReferenceArray* sources, kxReferenceArray* clonesOut,
                               kxReferenceArray* rootsOut, bool addToModel, bool newUids) {
  kxReferenceArray* roots = kxReferenceArray_ctor(nullptr, true);
  if (!roots || !clonesOut) {
    kxOOP_release(roots);
    return false;
  }
  kxBaseModel_getRoots(self, sources, roots, nullptr);
  // Clearing first leaves exactly the added copies selected at the end.
  if (addToModel) kxBaseModel_clearObjectSelection(self);
  std::vector<kxModelNode*> allCopies;
  for (kxModelNode* root : nodesOf(roots)) {
    // Roots without the Cloneable flag are skipped silently.
    if (!kxModelNode_isFlagSet(root, kxModelNode_Cloneable)) continue;
    kxBaseClass* memory = root->classRecord->classFunctions->newop();
    auto* copy = memory ? static_cast<kxModelNode*>(kxBaseClass_clone(root, memory)) : nullptr;
    if (!copy) {
      // Memory from newop that failed to clone is released.
      kxOOP_release(memory);
      continue;
    }
    std::vector<kxModelNode*> copied = preorder(copy);
    allCopies.insert(allCopies.end(), copied.begin(), copied.end());
    pushReference(clonesOut, copy);
  }
  // Renaming starts only after every copy is gathered, so uid changes reach links that run across
  // separate clones.
  for (kxModelNode* copy : nodesOf(clonesOut)) {
    renameCopies(copy, allCopies, newUids);
    if (addToModel) {
      kxBaseModel_addObject(self, copy, true);
      kxBaseModel_addObjectSelection(self, copy);
    }
  }
  // rootsOut receives the roots computed from sources, not the copies.
  if (rootsOut) kxBaseClass_assign(rootsOut, roots);
  kxOOP_release(roots);
  return kxContainer_getSize(clonesOut) > 0;
}

bool kxBaseModel::cloneSelectedObjects(kxBaseModel* self, kxReferenceArray* clonesOut, kxReferenceArray* rootsOut,
                                       bool addToModel, kxStringSet* classFilter, bool newUids) {
  // A null clonesOut gives false before anything is touched. clonesOut is emptied here before
  // cloning.
  kxReferenceArray* selected = clonesOut ? kxReferenceArray_ctor(nullptr, true) : nullptr;
  if (!selected) return false;
  kxArray_empty(clonesOut);
  kxBaseModel_getSelectionList(self, selected, classFilter);
  bool cloned = kxBaseModel_cloneObjects(self, selected, clonesOut, rootsOut, addToModel, newUids);
  kxOOP_release(selected);
  return cloned;
}

// The filter only decides which objects count as parents. A listed object is returned when it has
// a parent that is not kept. For example, with A (group) over B (mesh) and the filter {mesh}, both
// A and B are returned. Objects without a parent are never returned.
void kxBaseModel::getRoots(kxBaseModel*, kxReferenceArray* objects, kxReferenceArray* rootsOut,
                           kxStringSet* classFilter) {
  std::vector<kxModelNode*> listed = nodesOf(objects);
  std::unordered_set<kxTree*> kept;
  for (kxModelNode* object : listed) {
    if (passes(classFilter, object)) kept.insert(object);
  }
  for (kxModelNode* object : listed) {
    if (rootsOut && object->parent && !kept.count(object->parent)) pushReference(rootsOut, object);
  }
}

void kxBaseModel::addObjectSelection(kxBaseModel* self, kxModelNode* object) {
  if (!object) return;
  // Selection lands on the proxy target when there is one. A filtered-out or already selected
  // target is ignored without signals.
  kxModelNode* target = kxBaseModel_getSelectionProxy(self, object);
  if (!target) target = object;
  if (!kxBaseModel_isObjectFiltered(self, target) || kxSet_find(self->selection, target)) return;
  // The set answers lookups, while the list keeps the selection order.
  kxSet_push(self->selection, target);
  kxList_pushBack(self->selectionList, target);
  kxSigSlot_emit<"sigObjectSelectionAdded">(self, target);
  kxSigSlot_emit<"sigObjectsSelectionChanged">(self);
}

void kxBaseModel::removeObjectSelection(kxBaseModel* self, kxModelNode* object) {
  if (!object) return;
  kxModelNode* target = kxBaseModel_getSelectionProxy(self, object);
  if (!target) target = object;
  // Nothing is emitted when the target was not selected.
  if (!kxSet_pop(self->selection, target)) return;
  if (kxListItem* item = kxList_find(self->selectionList, target)) kxList_removeItem(self->selectionList, item);
  kxSigSlot_emit<"sigObjectSelectionRemoved">(self, target);
  kxSigSlot_emit<"sigObjectsSelectionChanged">(self);
}

void kxBaseModel::selectAll(kxBaseModel* self) {
  {
    SignalBlock quiet(self, {"sigObjectsSelectionChanged"});
    // sigObjectSelectionAdded still fires per node; only the changed signal is collapsed into the
    // single one below.
    for (kxModelNode* node : kxBaseModel_nodes(self)) kxBaseModel_addObjectSelection(self, node);
  }
  kxSigSlot_emit<"sigObjectsSelectionChanged">(self);
}

void kxBaseModel::clearObjectSelection(kxBaseModel* self) {
  // Both signals are emitted even when the selection was already empty.
  kxSet_empty(self->selection);
  kxList_empty(self->selectionList);
  kxSigSlot_emit<"sigObjectsSelectionCleared">(self);
  kxSigSlot_emit<"sigObjectsSelectionChanged">(self);
}

void kxBaseModel::invertObjectSelection(kxBaseModel* self) {
  std::unordered_set<void*> was;
  // Taken before the clear, which would empty the list.
  for (kxListItem* item = self->selectionList->first; item; item = item->next) was.insert(item->data);
  kxBaseModel_clearObjectSelection(self);
  {
    SignalBlock quiet(self, {"sigObjectsSelectionChanged"});
    for (kxModelNode* node : kxBaseModel_nodes(self)) {
      if (!was.count(node)) kxBaseModel_addObjectSelection(self, node);
    }
  }
  kxSigSlot_emit<"sigObjectsSelectionChanged">(self);
}

void kxBaseModel::selectByName(kxBaseModel* self, kxString* name) {
  if (!name) return;
  std::vector<kxModelNode*> named;
  for (kxModelNode* node : kxBaseModel_nodes(self)) {
    if (kxBaseClass_isEqual(kxObject_getName(node), name)) named.push_back(node);
  }
  // With no node of that name, the selection is left as it was.
  if (named.empty()) return;
  kxBaseModel_clearObjectSelection(self);
  {
    SignalBlock quiet(self, {"sigObjectsSelectionChanged"});
    for (kxModelNode* node : named) kxBaseModel_addObjectSelection(self, node);
  }
  kxSigSlot_emit<"sigObjectsSelectionChanged">(self);
}

bool kxBaseModel::isObjectSelected(kxBaseModel* self, kxModelNode* object) {
  // Tests the object itself, not its proxy target.
  return object && kxSet_find(self->selection, object);
}

void kxBaseModel::getSelectionList(kxBaseModel* self, kxReferenceArray* out, kxStringSet* classFilter) {
  if (!out) return;
  for (kxListItem* item = self->selectionList->first; item; item = item->next) {
    auto* object = static_cast<kxModelNode*>(item->data);
    // Output follows selection order.
    if (passes(classFilter, object)) pushReference(out, object);
  }
}

void kxBaseModel::getSelectionRoots(kxBaseModel* self, kxReferenceArray* out, kxStringSet* classFilter) {
  kxReferenceArray* selected = kxReferenceArray_ctor(nullptr, true);
  if (!selected) return;
  kxBaseModel_getSelectionList(self, selected, classFilter);
  kxBaseModel_getRoots(self, selected, out, classFilter);
  kxOOP_release(selected);
}

kxInt32 kxBaseModel::getSelectionCount(kxBaseModel* self) { return kxContainer_getSize(self->selectionList); }

void kxBaseModel::getObjectsList(kxBaseModel* self, kxModelNode* start, kxReferenceArray* out,
                                 kxStringSet* classFilter) {
  kxModelNode* top = kxBaseModel_getObjects(self);
  if (!out) return;
  // The top is left out. A given start other than the top is listed itself, followed by its
  // subtree.
  for (kxModelNode* node : preorder(start ? start : top, top)) {
    if (passes(classFilter, node)) pushReference(out, node);
  }
}

kxInt32 kxBaseModel::getObjectsCount(kxBaseModel* self) { return self->objectsCount; }

bool kxBaseModel::isOwned(kxBaseModel* self, kxModelNode* node) {
  // A node without a modelId is never owned. Otherwise the two ids are compared as strings.
  return node && node->modelId && std::strcmp(kxString_get(node->modelId), kxString_get(self->modelId)) == 0;
}

bool kxBaseModel::isInHierarchy(kxBaseModel* self, kxModelNode* object) {
  return object && isAncestorOrSelf(kxBaseModel_getObjects(self), object);
}

void kxBaseModel::setSelectionFilterActive(kxBaseModel* self, bool active) {
  self->selectionFilterActive = active;
  kxSigSlot_emit<"sigSelectionFilterChanged">(self);
}

bool kxBaseModel::getSelectionFilterActive(kxBaseModel* self) { return self->selectionFilterActive; }

kxStringSet* kxBaseModel::getSelectionFilter(kxBaseModel* self) { return self->selectionFilter; }

void kxBaseModel::beginFrame(kxBaseModel*) {}

void kxBaseModel::slotBeginObjectsPropertyChanged(kxBaseModel*) {}

void kxBaseModel::slotEndObjectsPropertyChanged(kxBaseModel*) {}

void kxBaseModel::loop(kxBaseModel* self) {
  // While locked, the whole loop is skipped, and a pending update waits for the next unlocked
  // loop.
  if (!self->locked) kxBaseModel_loopImplementation(self);
}

bool kxBaseModel::isLocked(kxBaseModel* self) { return self->locked; }

// Only sets the flag; the next loopImplementation turns it into one sigModelChanged.
void kxBaseModel::postDeferredUpdate(kxBaseModel* self) { self->modelChanged = 1; }

void kxBaseModel::setModelId(kxBaseModel* self, const char* text) { kxString_set(self->modelId, text); }

void kxBaseModel::getModelId(kxBaseModel* self, kxString* out) {
  if (out) kxBaseClass_assign(out, self->modelId);
}

bool kxBaseModel::registerNewInstantiableClass(kxBaseModel* self, const char* className) {
  // Only kxModelNode classes and their subclasses are accepted. A duplicate returns true without a
  // signal.
  if (!className || !kxOOP_isClassOf(className, "kxModelNode")) return false;
  kxString* name = kxString_newString(className);
  if (kxArray_find(self->instantiableClasses, name)) return true;
  kxArray_pushBack(self->instantiableClasses, name);
  kxSigSlot_emit<"sigNewInstantiableClassAdded">(self);
  return true;
}

kxStringArray* kxBaseModel::getInstantiableClasses(kxBaseModel* self) { return self->instantiableClasses; }

kxModelNode* kxBaseModel::newInstantiableObject(kxBaseModel* self, const char* className) {
  // Only registered instantiable classes can be made. A made object that is not a model node is
  // released.
  if (!className || !kxArray_find(self->instantiableClasses, kxString_newString(className))) return nullptr;
  kxBaseClass* made = kxOOP_newFromName(className);
  auto* node = kxOOP_cast<kxModelNode>(made);
  if (!node) {
    kxOOP_release(made);
    return nullptr;
  }
  char name[256];
  // The counter is shared by all models and advances only on success. For example, the first
  // object made gets the class alias followed by " 0".
  std::snprintf(name, sizeof name, "%s %d", kxBaseClass_getClassAlias(className), instantiatedCount++);
  kxObject_setName(node, kxString_newString(name));
  return node;
}

kxModelNode* kxBaseModel::addNewInstantiableObject(kxBaseModel* self, const char* className) {
  kxModelNode* node = kxBaseModel_newInstantiableObject(self, className);
  // Added under the top, unlike addObject, which uses the current root.
  if (node) kxBaseModel_addChildObject(self, kxBaseModel_getObjects(self), node, true);
  return node;
}

kxModelNode* kxBaseModel::findObjectByUniqueId(kxBaseModel* self, kxUid uid) {
  // Gives null when the optimizer could not be made.
  return self->searchOptimizer ? kxModelSearchOptimizer_findObjectByUniqueId(self->searchOptimizer, uid) : nullptr;
}

kxModelNode* kxBaseModel::findObjectByName(kxBaseModel* self, kxString* name) {
  if (!name) return nullptr;
  for (kxModelNode* node : kxBaseModel_nodes(self)) {
    // The first match in pre-order wins.
    if (kxBaseClass_isEqual(kxObject_getName(node), name)) return node;
  }
  return nullptr;
}

void kxBaseModel::resolveLinks(kxBaseModel*) {}

void kxBaseModel::resolveObjectsLinks(kxBaseModel* self) {
  kxSigSlot_emit<"sigBeginResolveObjectsLinks">(self);
  // Each node under the top resolves its own links between the begin and end signals.
  for (kxModelNode* node : kxBaseModel_nodes(self)) kxModelNode_resolveLinks(node);
  kxSigSlot_emit<"sigEndResolveObjectsLinks">(self);
}

void kxBaseModel::processPendingCallBacks(kxBaseModel*) {}

void kxBaseModel::loopImplementation(kxBaseModel* self) {
  kxSigSlot_emit<"sigBeginLoop">(self);
  // The flag is cleared before the signal, so a postDeferredUpdate from a listener is kept for the
  // next loop.
  if (self->modelChanged) {
    self->modelChanged = 0;
    kxSigSlot_emit<"sigModelChanged">(self);
  }
  kxBaseModel_processPendingCallBacks(self);
  kxBaseModel_beginFrame(self);
  kxSigSlot_emit<"sigEndLoop">(self);
}

// Objects of the replaced tree leave the selection first, so that none stays selected once the
// tree is gone.
void kxBaseModel::setRootObject(kxBaseModel* self, kxModelNode* node) {
  // Selected objects outside the new tree are deselected silently. Collecting them first keeps the
  // list stable while it is being walked.
  if (!node || !self->objects) return;
  {
    SignalBlock quiet(self, {"sigObjectSelectionRemoved", "sigObjectsSelectionChanged"});
    std::vector<kxModelNode*> leaving;
    for (kxListItem* item = self->selectionList->first; item; item = item->next) {
      auto* selected = static_cast<kxModelNode*>(item->data);
      if (!isAncestorOrSelf(node, selected)) leaving.push_back(selected);
    }
    for (kxModelNode* selected : leaving) kxBaseModel_removeObjectSelection(self, selected);
  }
  // The old tree lives until the change is announced, so that the previous root it names is real.
  kxModelNode* old = kxBaseModel_getObjects(self);
  if (old) kxBaseClass_ref(old);
  kxReference_setPtr(self->objects, node);
  // The cache is marked stale before the announcement, and again after the old tree is released.
  markCacheStale(self);
  kxBaseModel_setCurrentRootObject(self, node);
  kxSigSlot_emit<"sigRootObjectChanged">(self);
  kxOOP_release(old);
  markCacheStale(self);
}

void kxBaseModel::setSelectionFilter(kxBaseModel* self, kxStringSet* names) {
  // A null set leaves the filter as it is, but the signal is still emitted.
  if (names) kxBaseClass_assign(self->selectionFilter, names);
  kxSigSlot_emit<"sigSelectionFilterChanged">(self);
}

bool kxBaseModel::isObjectFiltered(kxBaseModel* self, kxModelNode* object) {
  // Every object passes while the filter is off or empty. Otherwise a null object fails.
  return !self->selectionFilterActive || kxContainer_getSize(self->selectionFilter) == 0 ||
         (object && passes(self->selectionFilter, object));
}

bool kxBaseModel::setLock(kxBaseModel* self, bool value) {
  // Returns the former state, so a caller can put it back.
  bool previous = self->locked;
  self->locked = value;
  return previous;
}

void kxBaseModel::updateAllObjects(kxBaseModel* self) {
  // The top node is updated too, before its descendants.
  for (kxModelNode* node : preorder(kxBaseModel_getObjects(self))) kxTree_update(node);
}

bool kxBaseModel::addSelectionProxy(kxBaseModel* self, kxModelNode* source, kxModelNode* target) {
  if (!source || !target) return false;
  kxUid key = kxBaseClass_getUid(source);
  // Proxies are keyed by the source's uid. The same target again returns false and changes
  // nothing. A different target replaces the old proxy.
  if (auto* existing = static_cast<kxSelectionProxy*>(kxMap_findValue(self->selectionProxies, &key))) {
    if (kxSelectionProxy_getTarget(existing) == target) return false;
    kxMap_pop(self->selectionProxies, &key);
  }
  kxSelectionProxy* proxy = kxSelectionProxy_ctor(nullptr, true);
  if (!proxy) return false;
  kxSelectionProxy_setSource(proxy, source);
  kxSelectionProxy_setTarget(proxy, target);
  bool pushed = kxMap_push(self->selectionProxies, &key, proxy) != nullptr;
  kxOOP_release(proxy);
  // The source is flagged only when the push succeeded.
  if (pushed) kxModelNode_setFlag(source, kxModelNode_HasSelectionProxy, true);
  return pushed;
}

bool kxBaseModel::removeSelectionProxy(kxBaseModel* self, kxModelNode* source) {
  if (!source) return false;
  kxUid key = kxBaseClass_getUid(source);
  // Returns false when the source had no proxy; its flag is then left untouched.
  if (!kxMap_pop(self->selectionProxies, &key)) return false;
  kxModelNode_setFlag(source, kxModelNode_HasSelectionProxy, false);
  return true;
}

kxModelNode* kxBaseModel::getSelectionProxy(kxBaseModel* self, kxModelNode* object) {
  // Gives null for a null object or when there is no proxy map.
  if (!object || !self->selectionProxies) return nullptr;
  kxUid key = kxBaseClass_getUid(object);
  auto* proxy = static_cast<kxSelectionProxy*>(kxMap_findValue(self->selectionProxies, &key));
  return proxy ? kxOOP_cast<kxModelNode>(kxSelectionProxy_getTarget(proxy)) : nullptr;
}

void kxBaseModel::clearSelectionProxies(kxBaseModel* self) { kxMap_empty(self->selectionProxies); }
