// The arrays of weak and strong pointers and links; the holders live inside the array's block.
// A kxReferenceArray keeps its targets alive, a kxObserverArray only watches them.
#pragma once

#include "kxArray.h"
#include "kxObserverLink.h"
#include "kxReferenceLink.h"

KX_TYPED_ARRAY(kxObserverArray)
KX_TYPED_ARRAY(kxObserverLinkArray)
KX_TYPED_ARRAY(kxReferenceArray)
KX_TYPED_ARRAY(kxReferenceLinkArray)

// Two holders by their targets' addresses: 0 equal, 1 when the first is greater, else -1.
int kxObserverArray_compare_func(const void* a, const void* b);
int kxObserverLinkArray_compare_func(const void* a, const void* b);
int kxReferenceArray_compare_func(const void* a, const void* b);
int kxReferenceLinkArray_compare_func(const void* a, const void* b);
