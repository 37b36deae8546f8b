#include "kxSetIterator.h"

KX_DEFINE_CLASS(kxSetIterator)

namespace {

// The tree to walk: a set's own tree, or the container itself.
kxContainer* treeOf(kxContainer* container) {
  kxSet* set = kxOOP_cast<kxSet>(container);
  return set ? set->tree : container;
}

}  // namespace

kxContainerItem* kxSetIterator::first(kxSetIterator* self, kxContainer* container) {
  return kxIterator_start(self, treeOf(container), 0);
}

kxContainerItem* kxSetIterator::last(kxSetIterator* self, kxContainer* container) {
  return kxIterator_start(self, treeOf(container), 1);
}

kxContainerItem* kxSetIterator::next(kxSetIterator* self) { return kxIterator_move(self, 1); }

kxContainerItem* kxSetIterator::prev(kxSetIterator* self) { return kxIterator_move(self, 0); }
