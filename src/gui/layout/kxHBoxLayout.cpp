/*
 * Creates a box layout and, once the base creation succeeds, sets its orientation to 0.
 */
#include "kxHBoxLayout.h"

KX_DEFINE_CLASS(kxHBoxLayout)

bool kxHBoxLayout::create(kxHBoxLayout* self) {
  if (!kxSuper<kxHBoxLayout>()->create(self)) return false;
  kxBoxLayout_setOrientation(self, 0);
  return true;
}
