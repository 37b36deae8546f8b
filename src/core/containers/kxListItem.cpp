/*
 * Defines kxListItem; a new node starts with no neighbours once its base create succeeds.
 */
#include "kxListItem.h"

KX_DEFINE_CLASS(kxListItem)

bool kxListItem::create(kxListItem* self) {
  if (!kxSuper<kxListItem>()->create(self)) return false;
  self->next = nullptr;
  self->prev = nullptr;
  return true;
}
