/*
 * A new container item holds no element until one is assigned.
 */
#include "kxContainerItem.h"

KX_DEFINE_CLASS(kxContainerItem)

bool kxContainerItem::create(kxContainerItem* self) {
  if (!kxSuper<kxContainerItem>()->create(self)) return false;
  self->data = nullptr;
  return true;
}
