// kxTTFFontInfo: what the TrueType handler keeps of one accepted family and style, by value in
// its info map under the key family-style.
#pragma once

#include <stb/stb_truetype.h>

#include "kxTypes.h"

// Buffer sizes, terminating zero included.
inline constexpr kxInt32 kxTTFFontInfo_PathSize = 1280;
inline constexpr kxInt32 kxTTFFontInfo_NameSize = 128;

// The values the handler reads from the font's own tables (font units), checked when the bytes
// were loaded.
struct kxTTFMetrics {
  kxInt32 ascender;
  kxInt32 descender;
  kxInt32 yMin;
  kxInt32 yMax;
  kxInt32 numberOfHMetrics;
  // Offset of the hmtx table in the file.
  kxUInt32 hmtx;
  // The low byte of head.macStyle.
  kxUInt32 macStyle;
};

struct kxTTFFontInfo {
  char path[kxTTFFontInfo_PathSize];
  // The key family-style.
  char name[kxTTFFontInfo_NameSize];
  // The low byte of head.macStyle.
  kxUInt32 style;
  // Fonts made from the record and not yet forgotten.
  kxInt32 useCount;
  // The whole file (kxm_alloc, owned), loaded by the first font; null while no font uses it.
  kxUInt8* bytes;
  kxInt32 byteCount;
  // stb_truetype's view of bytes, and the handler's own reads of them.
  stbtt_fontinfo font;
  kxTTFMetrics metrics;
};

// Clears the record to zero bytes; nothing for null.
void kxTTFFontHandler_initTTFFontInfo(kxTTFFontInfo* info);
