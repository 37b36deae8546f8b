// kxColorSchemes: the table of colour schemes, an array of scheme records by value (a name and 13
// colours), compared byte-wise over the whole record. Not serialised: read and write do nothing
// and succeed. The palette class keeps the one table of the process.
#pragma once

#include "kxArray.h"
#include "kxByteColor.h"

// One scheme: a NUL-terminated name of at most 254 bytes, then its colours in role order.
struct kxColorSchemeRecord {
  char name[255];
  kxByteColor colors[13];
};
static_assert(sizeof(kxColorSchemeRecord) == 307, "a scheme record is 307 bytes");

#define kxColorSchemes_METHODS(X, C) \
  X(C, OVERRIDE, create)             \
  X(C, OVERRIDE, read)               \
  X(C, OVERRIDE, write)

struct kxColorSchemes : kxArray {
  KX_MEMBERS(kxColorSchemes, kxArray)
};
KX_CLASS(kxColorSchemes)

// Two records, byte for byte: 0 when equal, 1 when the first sorts after the second, else -1.
int kxColorSchemes_compare_func(const void* a, const void* b);
