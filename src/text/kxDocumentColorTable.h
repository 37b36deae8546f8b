// kxDocumentColorTable: a document's named colours, ordered by name. Keys are the table's own
// string copies; each value is a 4-byte colour stored in its entry, whose address stays valid as
// long as the entry exists.
#pragma once

#include "kxMap.h"
#include "kxTextUnserialized.h"

#define kxDocumentColorTable_METHODS(X, C) \
  X(C, OVERRIDE, create)                   \
  KX_UNSERIALIZED(X, C)

struct kxDocumentColorTable : kxMap {
  KX_MEMBERS(kxDocumentColorTable, kxMap)
};
KX_CLASS(kxDocumentColorTable)

// Two stored colours read as big-endian 32-bit numbers (red most significant); never fails.
int kxDocumentColorTable_value_compare_func(const void* first, const void* second);
