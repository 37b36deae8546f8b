#include "kxMapIterator.h"

KX_DEFINE_CLASS(kxMapIterator)

void kxClassDef<kxMapIterator>::ownTable(kxClassRecord* R) {
  KX_OVERRIDE_METHOD(R, first);
  KX_OVERRIDE_METHOD(R, last);
  KX_OVERRIDE_METHOD_FN(R, next, &kxIteratorWalk<kxMapIterator>::next);
  KX_OVERRIDE_METHOD_FN(R, prev, &kxIteratorWalk<kxMapIterator>::prev);
}

namespace {

// The tree to walk: a map's own tree, or the container itself.
kxContainer* treeOf(kxContainer* container) {
  kxMap* map = kxOOP_cast<kxMap>(container);
  return map ? map->tree : container;
}

}  // namespace

kxContainerItem* kxMapIterator::first(kxMapIterator* self, kxContainer* container) {
  return kxIterator_start(self, treeOf(container), 0);
}

kxContainerItem* kxMapIterator::last(kxMapIterator* self, kxContainer* container) {
  return kxIterator_start(self, treeOf(container), 1);
}
