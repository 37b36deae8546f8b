/*
 * Maps style codes to style numbers and back, by their position in kCodes.
 */
#include "kxFontStyle.h"

#include <cstring>

namespace {

constexpr const char* kCodes[] = {"n", "b", "i", "bi"};

}  // namespace

kxUInt8 kxFontStyle_fromCode(const char* code) {
  // A null code skips the loop and gets kxFontStyle_Normal.
  for (kxUInt8 style = 0; code && style < 4; ++style) {
    if (std::strcmp(code, kCodes[style]) == 0) return style;
  }
  return kxFontStyle_Normal;
}

const char* kxFontStyle_code(kxUInt32 style) { return style < 4 ? kCodes[style] : kCodes[kxFontStyle_Normal]; }
