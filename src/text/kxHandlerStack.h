// kxHandlerStack: the open tags of one parse, a stack of kxTagState records (32 bytes each,
// compared byte by byte).
#pragma once

#include "kxStack.h"
#include "kxTextUnserialized.h"

#define kxHandlerStack_METHODS(X, C) \
  X(C, OVERRIDE, create)             \
  KX_UNSERIALIZED(X, C)

struct kxHandlerStack : kxStack {
  KX_MEMBERS(kxHandlerStack, kxStack)
};
KX_CLASS(kxHandlerStack)

// Two tag states byte by byte, as memcmp orders them (-1, 0, 1); never fails.
int kxHandlerStack_compare_func(const void* first, const void* second);
