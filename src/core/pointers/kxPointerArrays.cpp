/*
 * Defines the four holder arrays: each element is a holder of the given class, built in place in
 * the array's block by that class's constructor.
 */
#include "kxPointerArrays.h"

// The element size and constructor come from the holder class, and a compare function named
// C_compare_func is generated alongside.
#define KX_DEFINE_HOLDER_ARRAY(C, Holder)                                               \
  KX_DEFINE_TYPED_ARRAY(C, &kxCtorOf<Holder>, sizeof(Holder), false, &C##_compare_func) \
  int C##_compare_func(const void* a, const void* b) { return kxElement_compareObjects(a, b); }

KX_DEFINE_HOLDER_ARRAY(kxObserverArray, kxObserver)
KX_DEFINE_HOLDER_ARRAY(kxObserverLinkArray, kxObserverLink)
KX_DEFINE_HOLDER_ARRAY(kxReferenceArray, kxReference)
KX_DEFINE_HOLDER_ARRAY(kxReferenceLinkArray, kxReferenceLink)
