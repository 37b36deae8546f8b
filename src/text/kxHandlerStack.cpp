/*
 * Configures the handler stack to hold kxTagState records by value and to order them with
 * kxHandlerStack_compare_func.
 */
#include "kxHandlerStack.h"

#include <cstring>

#include "kxTextTagHandler.h"

// The stack's element size and the compared length both use sizeof(kxTagState), so the layout must
// stay 32 bytes.
static_assert(sizeof(kxTagState) == 32, "a tag state is four pointers");

KX_DEFINE_CLASS(kxHandlerStack)

bool kxHandlerStack::create(kxHandlerStack* self) {
  return kxSuper<kxHandlerStack>()->create(self) &&
         kxSequenceAdapter_describe(self, {static_cast<kxInt32>(sizeof(kxTagState)), false, nullptr},
                                    &kxHandlerStack_compare_func);
}

int kxHandlerStack_compare_func(const void* first, const void* second) {
  // Null sorts before non-null.
  if (!first || !second) return first == second ? 0 : (first ? 1 : -1);
  int order = std::memcmp(first, second, sizeof(kxTagState));
  return order == 0 ? 0 : (order > 0 ? 1 : -1);
}
