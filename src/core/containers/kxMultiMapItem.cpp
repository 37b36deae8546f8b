/*
 * Defines the multimap entry; create starts it with no extras list.
 */
#include "kxMultiMapItem.h"

KX_DEFINE_CLASS(kxMultiMapItem)

bool kxMultiMapItem::create(kxMultiMapItem* self) {
  if (!kxSuper<kxMultiMapItem>()->create(self)) return false;
  self->extras = nullptr;
  return true;
}
