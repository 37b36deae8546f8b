// kxReferenceStack: a stack of kxReference holders, each a copy owned by the stack; the copies
// hold their own references on the targets.
#pragma once

#include "kxStack.h"

KX_SETUP_CLASS(kxReferenceStack, kxStack)

// Orders two references by their own isEqual and isMajor: 0 when equal, 1 when the first ranks
// after the second, otherwise -1; a null reference ranks first.
int kxReferenceStack_compare_func(const void* a, const void* b);
