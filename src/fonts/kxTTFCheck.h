// kxTTFCheck: makes a TrueType file safe to hand to stb_truetype, which trusts every offset,
// length and count it reads. Before stb_truetype sees the bytes, and again on what it picked, the
// checks below confirm that everything it and the TrueType handler will ever read of the font
// lies inside the file: the table directory and every table record, the tables it reads at
// start-up, the character map it chose, the glyph locations and each glyph outline (points,
// flags, coordinates, components), the horizontal metrics and the name records. They also refuse
// what would make it misbehave on consistent data: composite glyphs that contain themselves or
// nest too deep, outlines too large to build, and coordinates that components would move out of
// range. Fonts with CFF outlines are refused, since stb_truetype reads them without bounds.
#pragma once

#include "kxTTFFontInfo.h"

// Checks the size bytes of a font file at data, runs stbtt_InitFont on them (the first font of
// the file) into info and fills metrics; false, the font unusable, for any check that fails. The
// bytes may be changed in place: a character map's binary-search fields are rewritten from its
// segment count, which is what a well-formed file holds there already.
bool kxTTFCheck_initFont(kxUInt8* data, kxInt32 size, stbtt_fontinfo* info, kxTTFMetrics* metrics);
// The Macintosh full name (platform 1, encoding 0 (Roman), language 0 (English), name id 4) of a
// font that kxTTFCheck_initFont accepted, pointing into the font's bytes, and its length in bytes
// (not terminated); null when the font has no such record or its text lies outside the name
// table.
const char* kxTTFCheck_fullName(const stbtt_fontinfo* info, kxInt32 size, kxInt32* length);
// The glyph of a character code in a font that kxTTFCheck_initFont accepted: the character map's
// answer, or 0 (the missing glyph) for a negative code or an answer outside the font's glyphs.
kxInt32 kxTTFCheck_glyphIndex(const stbtt_fontinfo* info, kxInt32 code);
