#include "kxModelSearchOptimizer.h"

#include "kxBaseModel.h"

KX_DEFINE_CLASS(kxModelSearchOptimizer)

namespace {

// Spreads uids that come in runs over the whole table.
kxUInt32 slotOf(kxUid uid, kxUInt32 mask) { return static_cast<kxUInt32>((uid * 0x9E3779B97F4A7C15ull) >> 32) & mask; }

kxUInt32 maskOf(kxModelSearchOptimizer* self) { return static_cast<kxUInt32>(self->uids->count) - 1; }

// Stores the node under its uid unless an earlier node has that uid.
void insert(kxModelSearchOptimizer* self, kxModelNode* node) {
  kxUid uid = kxBaseClass_getUid(node);
  if (uid == 0) {
    if (!self->zeroUidNode) self->zeroUidNode = node;
    return;
  }
  auto* uids = static_cast<kxUid*>(self->uids->data);
  auto* nodes = static_cast<kxModelNode**>(self->nodes->data);
  kxUInt32 mask = maskOf(self);
  kxUInt32 slot = slotOf(uid, mask);
  while (uids[slot] != 0 && uids[slot] != uid) slot = (slot + 1) & mask;
  if (uids[slot] == uid) return;
  uids[slot] = uid;
  nodes[slot] = node;
}

// Rebuilds the table from the model's nodes, at most half full.
void fill(kxModelSearchOptimizer* self) {
  std::vector<kxModelNode*> all = kxBaseModel_nodes(self->model);
  kxInt32 slots = 16;
  while (slots < INT32_MAX / 4 && slots < 2 * static_cast<kxInt64>(all.size())) slots *= 2;
  kxArray_empty(self->uids);
  kxArray_empty(self->nodes);
  self->zeroUidNode = nullptr;
  if (!kxArray_setSize(self->uids, slots) || !kxArray_setSize(self->nodes, slots)) return;
  for (kxModelNode* node : all) insert(self, node);
}

}  // namespace

bool kxModelSearchOptimizer::create(kxModelSearchOptimizer* self) {
  if (!kxSuper<kxModelSearchOptimizer>()->create(self)) return false;
  self->model = nullptr;
  self->dirty = 0;
  self->zeroUidNode = nullptr;
  self->uids = kxUidArray_ctor(nullptr, true);
  self->nodes = kxPtrArray_ctor(nullptr, true);
  return self->uids && self->nodes;
}

void kxModelSearchOptimizer::destroy(kxModelSearchOptimizer* self) {
  kxOOP_release(self->uids);
  kxOOP_release(self->nodes);
  self->uids = nullptr;
  self->nodes = nullptr;
  self->model = nullptr;
  kxSuper<kxModelSearchOptimizer>()->destroy(self);
}

void kxModelSearchOptimizer::setModel(kxModelSearchOptimizer* self, kxBaseModel* model) {
  self->model = model;
  if (!model) return;
  kxSigSlot_connect(model, "sigObjectAdded", self, "slotObjectAdded", &kxModelSearchOptimizer::slotObjectAdded);
  kxSigSlot_connect(model, "sigObjectRemoved", self, "slotObjectRemoved", &kxModelSearchOptimizer::slotObjectRemoved);
  kxSigSlot_connect(model, "sigAllObjectsRemoved", self, "slotAllObjectsRemoved",
                    &kxModelSearchOptimizer::slotAllObjectsRemoved);
}

void kxModelSearchOptimizer::slotObjectAdded(kxModelSearchOptimizer* self, kxModelNode*) { self->dirty = 1; }

void kxModelSearchOptimizer::slotObjectRemoved(kxModelSearchOptimizer* self, kxModelNode*) { self->dirty = 1; }

void kxModelSearchOptimizer::slotAllObjectsRemoved(kxModelSearchOptimizer* self) {
  self->dirty = 1;
  kxArray_empty(self->uids);
  kxArray_empty(self->nodes);
  self->zeroUidNode = nullptr;
}

kxModelNode* kxModelSearchOptimizer::findObjectByUniqueId(kxModelSearchOptimizer* self, kxUid uid) {
  if (!self->model || !self->uids || !self->nodes) return nullptr;
  if (self->dirty) {
    self->dirty = 0;
    fill(self);
  }
  if (uid == 0) return self->zeroUidNode;
  if (self->uids->count == 0) return nullptr;
  // The arrays' blocks are read directly: a lookup is the probe and nothing else.
  const auto* uids = static_cast<const kxUid*>(self->uids->data);
  kxUInt32 mask = maskOf(self);
  for (kxUInt32 slot = slotOf(uid, mask); uids[slot] != 0; slot = (slot + 1) & mask) {
    if (uids[slot] == uid) return static_cast<kxModelNode* const*>(self->nodes->data)[slot];
  }
  return nullptr;
}
