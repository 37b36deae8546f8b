// kxDecoratorItems: the decorator registry's table, an array of records by value (a decorator
// name and the class that draws it), compared byte-wise over the whole record. Not serialised:
// read and write do nothing and succeed.
#pragma once

#include "kxGuiRecords.h"

// One registration: NUL-terminated texts of at most 254 and 255 bytes.
struct kxDecoratorItemRecord {
  char name[255];
  char className[256];
};
static_assert(sizeof(kxDecoratorItemRecord) == 511, "a registry record is 511 bytes");

KX_RECORD_ARRAY(kxDecoratorItems)
