/*
 * Defines the stack's element type, a kxReference built by its constructor, and how two elements
 * are ordered.
 */
#include "kxReferenceStack.h"

#include "kxReference.h"
#include "kxSequenceAdapter.h"

KX_DEFINE_TYPED_ADAPTER(kxReferenceStack, static_cast<kxInt32>(sizeof(kxReference)), false, &kxCtorOf<kxReference>,
                        &kxReferenceStack_compare_func)

int kxReferenceStack_compare_func(const void* a, const void* b) {
  // When either is null, kxList_order decides from which of the two is present.
  if (!a || !b) return kxList_order(a != nullptr, b != nullptr);
  return kxElement_compareObjects(a, b);
}
