/*
 * Defines the map entry; create starts each entry with a null value.
 */
#include "kxMapItem.h"

KX_DEFINE_CLASS(kxMapItem)

bool kxMapItem::create(kxMapItem* self) {
  if (!kxSuper<kxMapItem>()->create(self)) return false;
  self->value = nullptr;
  return true;
}
