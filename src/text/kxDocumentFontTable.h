// kxDocumentFontTable: a document's named fonts, ordered by name. Keys are the table's own string
// copies; values are the font pointers themselves, not owned (fonts belong to the font manager).
#pragma once

#include "kxMap.h"

KX_TYPED_MAP(kxDocumentFontTable, kxMap)
