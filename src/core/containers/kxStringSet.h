// kxStringSet: a set of kxString objects in text order; each pushed string is cloned into a string
// the set owns.
#pragma once

#include "kxSet.h"

KX_TYPED_SET(kxStringSet)

// Orders two strings (stored, key): 0 when their texts are equal, 1 when stored's sorts after
// key's, otherwise -1; a null string orders first.
int kxStringSet_compare_func(const void* stored, const void* key);
