#include "kxModelSearchOptimizer.h"

#include "kxBaseModel.h"
#include "kxOptimizerMap.h"

KX_DEFINE_CLASS(kxModelSearchOptimizer)

bool kxModelSearchOptimizer::create(kxModelSearchOptimizer* self) {
  if (!kxSuper<kxModelSearchOptimizer>()->create(self)) return false;
  self->model = nullptr;
  self->dirty = 0;
  self->cache = kxOptimizerMap_ctor(nullptr, true);
  return self->cache != nullptr;
}

void kxModelSearchOptimizer::destroy(kxModelSearchOptimizer* self) {
  kxOOP_release(self->cache);
  self->cache = nullptr;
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
  kxMap_empty(self->cache);
}

kxModelNode* kxModelSearchOptimizer::findObjectByUniqueId(kxModelSearchOptimizer* self, kxUid uid) {
  if (!self->model || !self->cache) return nullptr;
  if (!self->dirty) return static_cast<kxModelNode*>(kxMap_findValue(self->cache, &uid));
  self->dirty = 0;
  kxMap_empty(self->cache);
  kxModelNode* found = nullptr;
  for (kxModelNode* node : kxBaseModel_nodes(self->model)) {
    kxUid key = kxBaseClass_getUid(node);
    kxMap_push(self->cache, &key, node);
    if (key == uid) found = node;
  }
  return found;
}
