// kxIntGlyphDataHashTable: a font's glyph cache, a hash table from a signed 32-bit character code
// to a kxGlyphData embedded in the table. The table owns its glyphs and their images; an equal
// code is refused.
#pragma once

#include "kxHashTable.h"

KX_SETUP_CLASS(kxIntGlyphDataHashTable, kxHashTable)
