// kxStdAllocator: kxAllocator over the system library's malloc, realloc and free.
#pragma once

#include "kxAllocator.h"

#define kxStdAllocator_METHODS(X, C)                                                    \
  /* The system malloc; null on failure; the caller frees the block with deallocate. */ \
  X(C, FILL, allocate)                                                                  \
  /* The system realloc; the old size is not needed. */                                 \
  X(C, FILL, reallocate)                                                                \
  X(C, FILL, deallocate)
struct kxStdAllocator : kxAllocator {
  KX_MEMBERS(kxStdAllocator, kxAllocator)
};

KX_CLASS(kxStdAllocator)
