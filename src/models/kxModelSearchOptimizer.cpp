#include "kxModelSearchOptimizer.h"

#include "kxBaseModel.h"

KX_DEFINE_CLASS(kxModelSearchOptimizer)

namespace {

// A fill that meets a run of taken slots longer than this starts again with scattered slots.
constexpr kxUInt32 kxLongestRun = 64;

// Where a uid's search starts. Uids are handed out in sequence, so a model's uids mostly come in
// runs; in the plain order a run takes neighbouring slots, and lookups keep to as few cache lines
// as the model has nodes. Uids from a file may be chosen so that they crowd together: then the
// table scatters every uid over all its slots.
kxUInt32 slotOf(const kxModelSearchOptimizer* self, kxUid uid, kxUInt32 mask) {
  if (self->scatter) return static_cast<kxUInt32>((uid * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  return (uid ^ (uid >> 15)) & mask;
}

kxUInt32 maskOf(kxModelSearchOptimizer* self) { return static_cast<kxUInt32>(self->uids->count) - 1; }

// Stores the node under its uid unless an earlier node has that uid; false when the search passed
// more than the longest run of taken slots allowed (the node is then not stored).
bool insert(kxModelSearchOptimizer* self, kxModelNode* node, kxUInt32 longestRun) {
  kxUid uid = kxBaseClass_getUid(node);
  if (uid == 0) {
    if (!self->zeroUidNode) self->zeroUidNode = node;
    return true;
  }
  auto* uids = static_cast<kxUid*>(self->uids->data);
  auto* nodes = static_cast<kxModelNode**>(self->nodes->data);
  kxUInt32 mask = maskOf(self);
  kxUInt32 slot = slotOf(self, uid, mask);
  for (kxUInt32 run = 0; uids[slot] != 0 && uids[slot] != uid; slot = (slot + 1) & mask) {
    if (++run > longestRun) return false;
  }
  if (uids[slot] == 0) {
    uids[slot] = uid;
    nodes[slot] = node;
  }
  return true;
}

// An empty table of the given number of slots; false when it cannot be made.
bool reset(kxModelSearchOptimizer* self, kxInt32 slots, kxUInt8 scatter) {
  kxArray_empty(self->uids);
  kxArray_empty(self->nodes);
  self->zeroUidNode = nullptr;
  self->scatter = scatter;
  return kxArray_setSize(self->uids, slots) && kxArray_setSize(self->nodes, slots);
}

// Rebuilds the table from the model's nodes, at most half full: in the plain order while no run of
// taken slots grows too long, else scattered.
void fill(kxModelSearchOptimizer* self) {
  std::vector<kxModelNode*> all = kxBaseModel_nodes(self->model);
  kxInt32 slots = 16;
  while (slots < INT32_MAX / 4 && slots < 2 * static_cast<kxInt64>(all.size())) slots *= 2;
  if (!reset(self, slots, 0)) return;
  for (kxModelNode* node : all) {
    if (insert(self, node, kxLongestRun)) continue;
    if (!reset(self, slots, 1)) return;
    for (kxModelNode* again : all) insert(self, again, UINT32_MAX);
    return;
  }
}

}  // namespace

bool kxModelSearchOptimizer::create(kxModelSearchOptimizer* self) {
  if (!kxFields_create(self)) return false;
  self->dirty = 0;
  self->scatter = 0;
  return true;
}

void kxModelSearchOptimizer::setModel(kxModelSearchOptimizer* self, kxBaseModel* model) {
  self->model = model;
  if (!model) return;
  KX_CONNECT(model, "sigObjectAdded", self, slotObjectAdded);
  KX_CONNECT(model, "sigObjectRemoved", self, slotObjectRemoved);
  KX_CONNECT(model, "sigAllObjectsRemoved", self, slotAllObjectsRemoved);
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
  for (kxUInt32 slot = slotOf(self, uid, mask); uids[slot] != 0; slot = (slot + 1) & mask) {
    if (uids[slot] == uid) return static_cast<kxModelNode* const*>(self->nodes->data)[slot];
  }
  return nullptr;
}
