#include "kxTextTagHandler.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "kxByteColor.h"
#include "kxFont.h"
#include "kxFontManager.h"
#include "kxStringArray.h"
#include "kxTextCursor.h"
#include "kxTextDocument.h"
#include "kxTextMemo.h"

KX_DEFINE_CLASS(kxTextTagHandler)

namespace {

// A decimal value as strtoll reads it, held to the 32-bit range so that huge numbers stay numbers.
// The piece is read in place: strtoll stops at the "," or ";" that ends it, or at the text's end.
kxInt32 toInt(std::string_view piece) {
  long long v = std::strtoll(piece.data(), nullptr, 10);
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
kxInt32 splitArguments(const char* bytes, std::vector<std::string_view>& pieces) {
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

// The style variants addStyle found while a memo is open on this thread.
struct StyleMemo {
  kxFont* font;
  char flag;
  kxFont* variant;  // null when the font has none
};
using StyleMemoList = kxTextMemo<StyleMemo>;

// The colour-table entries tableColor filled while a memo is open, by document and argument bytes.
struct ColorMemo {
  kxTextDocument* doc;
  std::string arguments;  // up to and with the ";"
  kxInt32 taken;
  kxByteColor value;
  kxByteColor* entry;
};
using ColorMemoList = kxTextMemo<ColorMemo>;
// Markup naming many colours is searched no further than this many.
constexpr size_t kxColorMemoMax = 32;

// The font's variant with the flag added; null when it has none or is that variant already.
kxFont* styleVariant(kxFont* font, char flag) {
  std::string data[3];
  if (!fontPieces(font, data)) return nullptr;
  const std::string& style = data[2];
  bool bold = style == "b" || style == "bi" || flag == 'b';
  bool italic = style == "i" || style == "bi" || flag == 'i';
  const char* wanted = bold && italic ? "bi" : bold ? "b" : "i";
  if (style == wanted) return nullptr;
  return kxFontManager_getFont(data[0].c_str(), data[1].c_str(), wanted);
}

// "r_g_b_a", as the colour table names its entries.
kxString* colorKey(const kxInt32 v[4]) {
  char key[4 * 12];
  char* at = key;
  for (size_t i = 0; i < 4; ++i) {
    if (i > 0) *at++ = '_';
    at = std::to_chars(at, key + sizeof key - 1, v[i]).ptr;
  }
  *at = 0;
  return kxString_newString(key);
}

// The argument bytes up to and with the first ";" (or to the end of the text).
std::string_view argumentBytes(const char* arguments) {
  if (!arguments) return {};
  const char* semi = std::strchr(arguments, ';');
  return semi ? std::string_view(arguments, static_cast<size_t>(semi - arguments) + 1) : std::string_view(arguments);
}

const ColorMemo* rememberedColor(kxTextDocument* doc, std::string_view arguments) {
  if (!doc || !ColorMemoList::isOpen()) return nullptr;
  for (const ColorMemo& m : ColorMemoList::entries) {
    if (m.doc == doc && m.arguments == arguments) return &m;
  }
  return nullptr;
}

// Whether a word holds the byte b anywhere (exact, though not telling where).
constexpr kxUInt64 kxByteOnes = 0x0101010101010101ull;
bool wordHolds(kxUInt64 word, kxUInt8 b) {
  kxUInt64 x = word ^ (kxByteOnes * b);
  return ((x - kxByteOnes) & ~x & (kxByteOnes << 7)) != 0;
}

// Whether the bytes hold a line feed, a tab or a backslash, looked for a word at a time: most
// runs hold none, and every byte of every run is looked at.
bool needsCleaning(const char* in, size_t length) {
  size_t i = 0;
  for (; i + sizeof(kxUInt64) <= length; i += sizeof(kxUInt64)) {
    kxUInt64 word;
    std::memcpy(&word, in + i, sizeof word);
    if (wordHolds(word, '\n') || wordHolds(word, '\t') || wordHolds(word, '\\')) return true;
  }
  for (; i < length; ++i) {
    if (in[i] == '\n' || in[i] == '\t' || in[i] == '\\') return true;
  }
  return false;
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
  if (!needsCleaning(in, length)) return;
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
  std::vector<std::string_view> pieces;
  kxInt32 taken = splitArguments(bytes, pieces);
  if (count) *count = taken;
  if (!array) return false;
  for (std::string_view piece : pieces) kxArray_pushBack(array, kxString_newString(std::string(piece).c_str()));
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
  if (!StyleMemoList::isOpen()) {
    if (kxFont* found = styleVariant(state->font, flag)) state->font = found;
    return;
  }
  auto& memo = StyleMemoList::entries;
  auto known =
      std::find_if(memo.begin(), memo.end(), [&](const StyleMemo& m) { return m.font == state->font && m.flag == flag; });
  if (known == memo.end()) known = memo.insert(memo.end(), {state->font, flag, styleVariant(state->font, flag)});
  if (known->variant) state->font = known->variant;
}

void kxTextTagHandler_beginMemo() {
  StyleMemoList::begin();
  ColorMemoList::begin();
}

void kxTextTagHandler_endMemo() {
  StyleMemoList::end();
  ColorMemoList::end();
}

kxInt32 kxTextTagHandler_tableColor(kxTextCursor* cursor, const char* arguments, kxByteColor** color) {
  kxTextDocument* doc = cursor ? kxTextCursor_getDocument(cursor) : nullptr;
  std::string_view bytes = argumentBytes(arguments);
  if (const ColorMemo* known = rememberedColor(doc, bytes)) {
    // What adding the same key again does: the entry takes the value in place.
    *known->entry = known->value;
    *color = known->entry;
    return known->taken;
  }
  std::vector<std::string_view> pieces;
  kxInt32 taken = splitArguments(arguments, pieces);
  if (pieces.size() != 4) return taken;
  kxInt32 v[4];
  for (size_t i = 0; i < 4; ++i) v[i] = toInt(pieces[i]);
  kxByteColor value{static_cast<kxUInt8>(v[0]), static_cast<kxUInt8>(v[1]), static_cast<kxUInt8>(v[2]),
                    static_cast<kxUInt8>(v[3])};
  if (!doc) return taken;
  *color = kxTextDocument_addTableColor(doc, colorKey(v), &value);
  auto& memo = ColorMemoList::entries;
  if (ColorMemoList::isOpen() && *color && memo.size() < kxColorMemoMax) {
    memo.push_back({doc, std::string(bytes), taken, value, *color});
  }
  return taken;
}
