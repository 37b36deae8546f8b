// kxPtrQueue: a queue of raw pointers, stored as given and never freed by the queue.
#pragma once

#include "kxQueue.h"

KX_SETUP_CLASS(kxPtrQueue, kxQueue)

// Orders the two pointers themselves as unsigned 64-bit values: -1, 0 or +1; never fails.
int kxPtrQueue_compare_func_ptr(const void* a, const void* b);
// Orders the unsigned 64-bit values the two arguments point to: -1, 0 or +1; a null argument
// ranks first.
int kxPtrQueue_compare_func(const void* a, const void* b);
