// kxDocumentFontTable: a document's named fonts, ordered by name. Keys are the table's own string
// copies; values are the font pointers themselves, not owned (fonts belong to the font manager).
#pragma once

#include "kxMap.h"
#include "kxTextUnserialized.h"

#define kxDocumentFontTable_METHODS(X, C) \
  X(C, OVERRIDE, create)                  \
  KX_UNSERIALIZED(X, C)

struct kxDocumentFontTable : kxMap {
  KX_MEMBERS(kxDocumentFontTable, kxMap)
};
KX_CLASS(kxDocumentFontTable)
