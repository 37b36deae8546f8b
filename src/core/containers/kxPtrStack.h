// kxPtrStack: a stack of raw pointers, stored as given and never freed by the stack.
#pragma once

#include "kxStack.h"

KX_SETUP_CLASS(kxPtrStack, kxStack)

// Orders the two pointers themselves as unsigned 64-bit values: -1, 0 or +1; never fails.
int kxPtrStack_compare_func_ptr(const void* a, const void* b);
// Orders the unsigned 64-bit values the two arguments point to: -1, 0 or +1; a null argument
// ranks first.
int kxPtrStack_compare_func(const void* a, const void* b);
