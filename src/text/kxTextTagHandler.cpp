#include "kxTextTagHandler.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "kxByteColor.h"
#include "kxFont.h"
#include "kxFontManager.h"
#include "kxStringArray.h"
#include "kxTextCursor.h"
#include "kxTextDocument.h"

KX_DEFINE_CLASS(kxTextTagHandler)

namespace {

// A decimal value as strtoll reads it, held to the 32-bit range so that huge numbers stay numbers.
kxInt32 toInt(const char* piece) {
  long long v = std::strtoll(piece, nullptr, 10);
  return static_cast<kxInt32>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Faces read "family-size-style", image fonts add "-x<scale>"; the pieces are taken from the end
// so that a family may hold "-" itself.
bool fontPieces(kxFont* font, std::string pieces[3]) {
  if (!font) return false;
  std::string face = kxString_get(kxFont_getFace(font));
  std::vector<std::string> parts;
  for (size_t from = 0; from < face.size();) {
    size_t dash = std::min(face.find('-', from), face.size());
    if (dash > from) parts.push_back(face.substr(from, dash - from));
    from = dash + 1;
  }
  if (parts.size() > 3 && parts.back()[0] == 'x') parts.pop_back();
  if (parts.size() < 3) return false;
  pieces[2] = parts.back();
  pieces[1] = parts[parts.size() - 2];
  pieces[0] = parts[0];
  for (size_t i = 1; i + 2 < parts.size(); ++i) pieces[0] += "-" + parts[i];
  return true;
}

// The non-empty ","-separated pieces of the arguments (up to the first ";") appended to pieces;
// returns the bytes they take with their ";" (0 at the end of the text).
kxInt32 splitArguments(const char* bytes, std::vector<std::string>& pieces) {
  if (kxTextTagHandler_isBufferAtEnd(bytes)) return 0;
  const char* semi = std::strchr(bytes, ';');
  size_t length = semi ? static_cast<size_t>(semi - bytes) : std::strlen(bytes);
  for (size_t from = 0; from < length;) {
    const char* comma = static_cast<const char*>(std::memchr(bytes + from, ',', length - from));
    size_t end = comma ? static_cast<size_t>(comma - bytes) : length;
    if (end > from) pieces.emplace_back(bytes + from, end - from);
    from = end + 1;
  }
  return static_cast<kxInt32>(std::min<size_t>(length + (semi ? 1 : 0), INT_MAX));
}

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

bool kxTextTagHandler::getFontData(kxClassRecord*, kxFont* font, kxStringArray* array) {
  std::string data[3];
  if (!array || !fontPieces(font, data)) return false;
  for (const std::string& piece : data) kxArray_pushBack(array, kxString_newString(piece.c_str()));
  return kxContainer_getSize(array) > 2;
}

bool kxTextTagHandler::isBufferAtEnd(kxClassRecord*, const char* bytes) { return !bytes || !*bytes; }

bool kxTextTagHandler::extractTags(kxClassRecord*, const char* bytes, kxStringArray* array, kxInt32* count) {
  std::vector<std::string> pieces;
  kxInt32 taken = splitArguments(bytes, pieces);
  if (count) *count = taken;
  if (!array) return false;
  for (const std::string& piece : pieces) kxArray_pushBack(array, kxString_newString(piece.c_str()));
  return kxContainer_getSize(array) > 0;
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
  std::string data[3];
  if (!fontPieces(state->font, data)) return;
  const std::string& style = data[2];
  bool bold = style == "b" || style == "bi" || flag == 'b';
  bool italic = style == "i" || style == "bi" || flag == 'i';
  const char* wanted = bold && italic ? "bi" : bold ? "b" : "i";
  if (style == wanted) return;
  if (kxFont* found = kxFontManager_getFont(data[0].c_str(), data[1].c_str(), wanted)) state->font = found;
}

kxInt32 kxTextTagHandler_tableColor(kxTextCursor* cursor, const char* arguments, kxByteColor** color) {
  std::vector<std::string> pieces;
  kxInt32 taken = splitArguments(arguments, pieces);
  if (pieces.size() != 4) return taken;
  kxInt32 v[4];
  for (size_t i = 0; i < 4; ++i) v[i] = toInt(pieces[i].c_str());
  kxByteColor value{static_cast<kxUInt8>(v[0]), static_cast<kxUInt8>(v[1]), static_cast<kxUInt8>(v[2]),
                    static_cast<kxUInt8>(v[3])};
  kxTextDocument* doc = cursor ? kxTextCursor_getDocument(cursor) : nullptr;
  kxString* key = kxString_newStringF("%d_%d_%d_%d", v[0], v[1], v[2], v[3]);
  if (doc) *color = kxTextDocument_addTableColor(doc, key, &value);
  return taken;
}
