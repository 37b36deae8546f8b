#include "kxTextTagHandler.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "kxByteColor.h"
#include "kxFont.h"
#include "kxFontManager.h"
#include "kxStringArray.h"
#include "kxTextCursor.h"
#include "kxTextDocument.h"

KX_DEFINE_CLASS(kxTextTagHandler)

namespace {

kxString* pieceAt(kxStringArray* array, kxInt32 index) { return static_cast<kxString*>(kxArray_getAt(array, index)); }

// A decimal value as strtoll reads it, held to the 32-bit range so that huge numbers stay numbers.
kxInt32 toInt(kxString* piece) {
  long long v = std::strtoll(kxString_get(piece), nullptr, 10);
  return static_cast<kxInt32>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// A string array made and released around one use.
struct kxPieces {
  kxStringArray* array = kxStringArray_ctor(nullptr, true);
  ~kxPieces() { kxOOP_release(array); }
  kxInt32 size() const { return array ? kxContainer_getSize(array) : 0; }
  const char* at(kxInt32 i) const { return kxString_get(pieceAt(array, i)); }
};

}  // namespace

kxInt32 kxTextTagHandler::tagStart(kxTextTagHandler*, kxTextCursor*, kxTagState*, const char*) { return 0; }

void kxTextTagHandler::tagData(kxTextTagHandler*, kxTextCursor* cursor, kxTagState* state, kxString* text) {
  kxTextTagHandler_insertRun(cursor, state, text);
}

void kxTextTagHandler::tagEnd(kxTextTagHandler*, kxTextCursor*, kxTagState*) {}
kxBaseClass* kxTextTagHandler::newTag(kxTextTagHandler*, kxTextCursor*) { return nullptr; }
const char* kxTextTagHandler::getHandledTag(kxTextTagHandler*) { return ""; }

void kxTextTagHandler::cleanFormattedString(kxClassRecord*, kxString* text) {
  if (!text) return;
  const char* in = kxString_get(text);
  size_t length = static_cast<size_t>(kxString_length(text));
  // Most runs hold nothing to clean: spare them the rewrite.
  if (std::find_if(in, in + length, [](char c) { return c == '\n' || c == '\t' || c == '\\'; }) == in + length) return;
  std::string kept, out;
  std::copy_if(in, in + length, std::back_inserter(kept), [](char c) { return c != '\n' && c != '\t'; });
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i] == '\\' && i + 1 < kept.size() && (kept[i + 1] == 'n' || kept[i + 1] == 't')) {
      out += kept[++i] == 'n' ? '\n' : '\t';
    } else {
      out += kept[i];
    }
  }
  kxString_set(text, out.c_str());
}

// Faces read "family-size-style", image fonts add "-x<scale>"; the pieces are taken from the end
// so that a family may hold "-" itself.
bool kxTextTagHandler::getFontData(kxClassRecord*, kxFont* font, kxStringArray* array) {
  if (!font || !array) return false;
  kxPieces parts;
  if (!parts.array || !kxString_charSplit(kxFont_getFace(font), '-', parts.array)) return false;
  kxInt32 n = parts.size();
  if (n > 3 && parts.at(n - 1)[0] == 'x') --n;
  if (n < 3) return false;
  std::string family = parts.at(0);
  for (kxInt32 i = 1; i + 2 < n; ++i) family = family + "-" + parts.at(i);
  for (const char* piece : {family.c_str(), parts.at(n - 2), parts.at(n - 1)}) kxArray_pushBack(array, kxString_newString(piece));
  return kxContainer_getSize(array) > 2;
}

bool kxTextTagHandler::isBufferAtEnd(kxClassRecord*, const char* bytes) { return !bytes || !*bytes; }

bool kxTextTagHandler::extractTags(kxClassRecord*, const char* bytes, kxStringArray* array, kxInt32* count) {
  if (count) *count = 0;
  if (kxTextTagHandler_isBufferAtEnd(bytes)) return false;
  const char* semi = std::strchr(bytes, ';');
  size_t length = semi ? static_cast<size_t>(semi - bytes) : std::strlen(bytes);
  if (count) *count = static_cast<kxInt32>(std::min<size_t>(length + (semi ? 1 : 0), INT_MAX));
  if (length == 0 || !array) return false;
  std::string arguments(bytes, length);
  return kxString_charSplit(kxString_newString(arguments.c_str()), ',', array);
}

bool kxTextTagHandler::extractSubTag(kxClassRecord*, const char* key, kxString* argument, kxString* out) {
  if (!key || !argument || !out || kxString_isEmpty(argument)) return false;
  const char* at = std::strstr(kxString_get(argument), key);
  const char* equals = at ? std::strchr(at, '=') : nullptr;
  if (!equals) return false;
  kxString_cat(out, kxString_newString(equals + 1));
  return true;
}

void kxTextTagHandler_insertRun(kxTextCursor* cursor, const kxTagState* state, kxString* text) {
  kxTextTagHandler_cleanFormattedString(text);
  if (!kxString_isEmpty(text)) kxTextCursor_insertText(cursor, text, state->font, state->bg, state->fg);
}

void kxTextTagHandler_addStyle(kxTagState* state, char flag) {
  kxPieces data;
  if (!kxTextTagHandler_getFontData(state->font, data.array)) return;
  std::string style = data.at(2);
  bool bold = style == "b" || style == "bi" || flag == 'b';
  bool italic = style == "i" || style == "bi" || flag == 'i';
  const char* wanted = bold && italic ? "bi" : bold ? "b" : "i";
  if (style == wanted) return;
  if (kxFont* found = kxFontManager_getFont(data.at(0), data.at(1), wanted)) state->font = found;
}

kxInt32 kxTextTagHandler_tableColor(kxTextCursor* cursor, const char* arguments, kxByteColor** color) {
  kxPieces pieces;
  kxInt32 taken = 0;
  if (!kxTextTagHandler_extractTags(arguments, pieces.array, &taken) || pieces.size() != 4) return taken;
  kxInt32 v[4];
  for (kxInt32 i = 0; i < 4; ++i) v[i] = toInt(pieceAt(pieces.array, i));
  kxByteColor value{static_cast<kxUInt8>(v[0]), static_cast<kxUInt8>(v[1]), static_cast<kxUInt8>(v[2]),
                    static_cast<kxUInt8>(v[3])};
  kxTextDocument* doc = cursor ? kxTextCursor_getDocument(cursor) : nullptr;
  kxString* key = kxString_newStringF("%d_%d_%d_%d", v[0], v[1], v[2], v[3]);
  if (doc) *color = kxTextDocument_addTableColor(doc, key, &value);
  return taken;
}
