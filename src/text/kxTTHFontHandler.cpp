/*
 * The f tag splits its arguments into pieces and reads face and size values from them. It then
 * swaps the state's font for the font manager's match, keeping the third field of the current
 * font's data. Every array and string is created and released within the call.
 */
#include "kxTTHFontHandler.h"

#include "kxFontManager.h"
#include "kxStringArray.h"

KX_DEFINE_CLASS(kxTTHFontHandler)

namespace {

kxString* at(kxStringArray* array, kxInt32 index) { return static_cast<kxString*>(kxArray_getAt(array, index)); }

// The font with the face and size texts (either may be empty: kept) in place of the state's.
void replaceFamilyAndSize(kxTagState* state, kxString* face, kxString* size) {
  kxStringArray* data = kxStringArray_ctor(nullptr, true);
  if (data && kxTextTagHandler_getFontData(state->font, data)) {
    // An empty face or size falls back to the current font's own value. data holds that font's
    // fields at indexes 0, 1 and 2, the third passed on unchanged.
    kxString* family = kxString_isEmpty(face) ? at(data, 0) : face;
    kxString* points = kxString_isEmpty(size) ? at(data, 1) : size;
    kxFont* found = kxFontManager_getFont(kxString_get(family), kxString_get(points), kxString_get(at(data, 2)));
    // When the manager finds no match, the state keeps its current font.
    if (found) state->font = found;
  }
  kxOOP_release(data);
}

}  // namespace

kxInt32 kxTTHFontHandler::tagStart(kxTTHFontHandler*, kxTextCursor*, kxTagState* state, const char* arguments) {
  kxStringArray* pieces = kxStringArray_ctor(nullptr, true);
  kxInt32 taken = 0;
  bool found = kxTextTagHandler_extractTags(arguments, pieces, &taken);
  kxInt32 count = pieces ? kxContainer_getSize(pieces) : 0;
  // With three or more pieces, or when extraction fails, the font stays and 0 is returned.
  if (found && count <= 2) {
    kxString* face = kxString_ctor(nullptr, true);
    kxString* size = kxString_ctor(nullptr, true);
    for (kxInt32 i = 0; face && size && i < count; ++i) {
      kxTextTagHandler_extractSubTag("face", at(pieces, i), face);
      kxTextTagHandler_extractSubTag("size", at(pieces, i), size);
    }
    if (face && size) replaceFamilyAndSize(state, face, size);
    kxOOP_release(face);
    kxOOP_release(size);
  }
  kxOOP_release(pieces);
  return found && count <= 2 ? taken : 0;
}

const char* kxTTHFontHandler::getHandledTag(kxTTHFontHandler*) { return "f"; }
