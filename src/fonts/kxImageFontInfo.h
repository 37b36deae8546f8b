// kxImageFontInfo: what the image font handler keeps of one accepted kff file, by value in its
// path map under the font name.
#pragma once

#include "kxTypes.h"

// Buffer sizes, terminating zero included.
inline constexpr kxInt32 kxImageFontInfo_PathSize = 1280;
inline constexpr kxInt32 kxImageFontInfo_NameSize = 128;

struct kxImageFontInfo {
  // The file's path as it was offered (relative to the asset manager's working directory or
  // absolute).
  char path[kxImageFontInfo_PathSize];
  // The font name inside the file.
  char name[kxImageFontInfo_NameSize];
  // Fonts built from the file and not yet forgotten.
  kxInt32 useCount;
};

// Clears the record to zero bytes; nothing for null.
void kxImageFontHandler_initImageFontInfo(kxImageFontInfo* info);
