/*
 * Defines the pointer queue as a typed adapter; its compare functions forward to the pointer
 * list's.
 */
#include "kxPtrQueue.h"

#include "kxPtrList.h"
#include "kxSequenceAdapter.h"

// Defaults to ordering by address.
KX_DEFINE_TYPED_ADAPTER(kxPtrQueue, static_cast<kxInt32>(sizeof(void*)), true, nullptr, &kxPtrQueue_compare_func_ptr)

int kxPtrQueue_compare_func_ptr(const void* a, const void* b) { return kxPtrList_compare_func_ptr(a, b); }

int kxPtrQueue_compare_func(const void* a, const void* b) { return kxPtrList_compare_func(a, b); }
