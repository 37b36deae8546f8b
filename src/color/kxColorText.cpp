/*
 * Both parsers share splitFour, which splits the text at commas into a temporary string array and
 * converts the pieces only when there are exactly four, so out stays untouched on any other count
 * or a null text.
 */
#include "kxColorText.h"

#include "kxString.h"
#include "kxStringArray.h"

namespace {

template <class T, class Convert>
bool splitFour(kxString* text, T out[4], Convert convert) {
  if (!text) return false;
  kxStringArray* pieces = kxStringArray_ctor(nullptr, true);
  if (!pieces) return false;
  kxString_charSplit(text, ',', pieces);
  bool four = kxContainer_getSize(pieces) == 4;
  for (kxInt32 i = 0; four && i < 4; i++) {
    out[i] = convert(static_cast<kxString*>(kxArray_getAt(pieces, i)));
  }
  // The temporary array is released whether or not four pieces were found.
  kxOOP_release(pieces);
  return four;
}

}  // namespace

bool kxColorText_splitInts(kxString* text, kxInt32 out[4]) {
  return splitFour(text, out, [](kxString* piece) { return kxString_toInt(piece); });
}

bool kxColorText_splitFloats(kxString* text, double out[4]) {
  return splitFour(text, out, [](kxString* piece) { return kxString_toFloat(piece); });
}
