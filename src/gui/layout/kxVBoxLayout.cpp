/*
 * A box layout that sets orientation 1 on creation, stacking elements vertically.
 */
#include "kxVBoxLayout.h"

KX_DEFINE_CLASS(kxVBoxLayout)

bool kxVBoxLayout::create(kxVBoxLayout* self) {
  if (!kxSuper<kxVBoxLayout>()->create(self)) return false;
  kxBoxLayout_setOrientation(self, 1);
  return true;
}
