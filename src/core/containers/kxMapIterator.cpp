#include "kxMapIterator.h"

KX_DEFINE_CLASS(kxMapIterator)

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
