/*
 * Clones a unit type item and refuses a copy into itself.
 */
#include "kxUnitTypeItem.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxUnitTypeItem)

kxBaseClass* kxUnitTypeItem::clone(kxUnitTypeItem* self, kxUnitTypeItem* destination) {
  if (destination == self || !kxFields_clone(self, destination)) return nullptr;
  // Fails unless both owned tables exist after the copy.
  return destination->defaultSymbol && destination->symbols ? destination : nullptr;
}
