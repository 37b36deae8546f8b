// kxColorSchemes: the table of colour schemes, an array of scheme records by value (a name and 13
// colours), compared byte-wise over the whole record. Not serialised: read and write do nothing
// and succeed. The palette class keeps the one table of the process.
#pragma once

#include "kxByteColor.h"
#include "kxGuiRecords.h"

// One scheme: a NUL-terminated name of at most 254 bytes, then its colours in role order.
struct kxColorSchemeRecord {
  char name[255];
  kxByteColor colors[13];
};
static_assert(sizeof(kxColorSchemeRecord) == 307, "a scheme record is 307 bytes");

KX_RECORD_ARRAY(kxColorSchemes)
