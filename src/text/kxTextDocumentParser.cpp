#include "kxTextDocumentParser.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kxByteColor.h"
#include "kxFont.h"
#include "kxFontManager.h"
#include "kxString.h"
#include "kxTextDocument.h"
#include "kxTextImageElement.h"
#include "kxImage.h"

KX_DEFINE_CLASS(kxTextDocumentParser)

namespace {

// The formatting of one open tag.
struct kxTagState {
  kxFont* font;
  kxByteColor* bg;
  kxByteColor* fg;
};

// Longest tag name read after an "@", and longest closing token ("name@").
constexpr size_t kxTagNameMax = 5;
constexpr size_t kxTagTokenMax = 6;

std::vector<std::string> splitPieces(const std::string& args) {
  std::vector<std::string> pieces;
  size_t from = 0;
  while (from <= args.size()) {
    size_t comma = std::min(args.find(',', from), args.size());
    if (comma > from) pieces.push_back(args.substr(from, comma - from));
    from = comma + 1;
  }
  return pieces;
}

// Family, size and style texts of a font. Faces read "family-size-style", image fonts add
// "-x<scale>"; they are taken from the end so that a family may hold "-" itself.
bool fontData(kxFont* font, std::string& family, std::string& size, std::string& style) {
  if (!font) return false;
  std::vector<std::string> parts;
  std::string face = kxString_get(kxFont_getFace(font));
  for (size_t from = 0, dash; from <= face.size(); from = dash + 1) {
    dash = std::min(face.find('-', from), face.size());
    parts.push_back(face.substr(from, dash - from));
  }
  if (parts.size() > 3 && !parts.back().empty() && parts.back()[0] == 'x') parts.pop_back();
  if (parts.size() < 3) return false;
  style = parts.back();
  size = parts[parts.size() - 2];
  family = parts[0];
  for (size_t i = 1; i + 2 < parts.size(); ++i) family += "-" + parts[i];
  return true;
}

// Switches state's font to the variant adding flag ("b" or "i") to its style.
void addStyle(kxTagState& state, char flag) {
  std::string family, size, style;
  if (!fontData(state.font, family, size, style)) return;
  bool bold = style == "b" || style == "bi" || flag == 'b';
  bool italic = style == "i" || style == "bi" || flag == 'i';
  const char* wanted = bold && italic ? "bi" : bold ? "b" : "i";
  if (style == wanted) return;
  if (kxFont* found = kxFontManager_getFont(family.c_str(), size.c_str(), wanted)) state.font = found;
}

// A decimal value as strtol reads it, held to the 32-bit range.
kxInt32 toInt(const std::string& piece) {
  errno = 0;
  long long v = std::strtoll(piece.c_str(), nullptr, 10);
  return static_cast<kxInt32>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

kxByteColor* tableColor(kxTextDocument* doc, const std::vector<std::string>& pieces) {
  kxInt32 v[4];
  for (int i = 0; i < 4; ++i) v[i] = toInt(pieces[i]);
  kxByteColor color{static_cast<kxUInt8>(v[0]), static_cast<kxUInt8>(v[1]), static_cast<kxUInt8>(v[2]),
                    static_cast<kxUInt8>(v[3])};
  kxString* key = kxString_newStringF("%d_%d_%d_%d", v[0], v[1], v[2], v[3]);
  return kxTextDocument_addTableColor(doc, key, &color);
}

// The value after "key=" in the piece, appended to out.
void subTag(const std::string& piece, const char* key, std::string& out) {
  size_t at = piece.find(key);
  size_t eq = at == std::string::npos ? at : piece.find('=', at);
  if (eq != std::string::npos) out += piece.substr(eq + 1);
}

void fontTag(kxTagState& state, const std::vector<std::string>& pieces) {
  std::string face, size, family, oldSize, style;
  for (const std::string& piece : pieces) {
    subTag(piece, "face", face);
    subTag(piece, "size", size);
  }
  if (!fontData(state.font, family, oldSize, style)) return;
  if (!face.empty()) family = face;
  if (!size.empty()) oldSize = size;
  if (kxFont* found = kxFontManager_getFont(family.c_str(), oldSize.c_str(), style.c_str())) state.font = found;
}

// Appends the image of that name (built in, else a file); nothing when none loads.
void insertImage(kxTextDocument* doc, const kxTagState& state, const std::string& name) {
  kxImage* image = kxImage_loadImage(name.c_str());
  if (!image) return;
  kxTextImageElement* element = kxTextImageElement_ctor(nullptr, true);
  kxTextImageElement_setImage(element, image);
  element->rect.w = kxImage_getWidth(image);
  element->rect.h = kxImage_getHeight(image);
  kxTextDocument_insertElement(doc, INT_MAX, element, state.font);
}

// Applies a tag's arguments (the bytes after its separator) to the new state; returns how many
// argument bytes it took.
size_t startTag(const std::string& name, kxTextDocument* doc, kxTagState& state, const char* args) {
  if (name == "b" || name == "i") {
    addStyle(state, name[0]);
    return 0;
  }
  if (name == "p") return 0;
  const char* semi = std::strchr(args, ';');
  size_t length = semi ? static_cast<size_t>(semi - args) : std::strlen(args);
  size_t taken = length + (semi ? 1 : 0);
  std::vector<std::string> pieces = splitPieces(std::string(args, length));
  if (name == "f") {
    if (pieces.empty() || pieces.size() > 2) return 0;
    fontTag(state, pieces);
  } else if (pieces.size() == 1 && name == "img") {
    insertImage(doc, state, pieces[0]);
  } else if (pieces.size() == 4 && name == "fg") {
    state.fg = tableColor(doc, pieces);
  } else if (pieces.size() == 4 && name == "bg") {
    state.bg = tableColor(doc, pieces);
  }
  return taken;
}

bool isTag(const std::string& token, std::string& name) {
  static const char* const tags[] = {"b", "bg", "f", "fg", "i", "img", "p"};
  name.clear();
  for (char c : token) {
    if (c != '@') name += c;
  }
  return !name.empty() && std::find_if(std::begin(tags), std::end(tags), [&](const char* t) { return name == t; }) != std::end(tags);
}

// The parse of one text: runs go to the end of the document in text order.
struct kxMarkupRun {
  kxTextDocument* doc;
  std::string pending;
  std::vector<kxTagState> stack;

  kxTagState current() const {
    return stack.empty() ? kxTagState{doc->font, doc->bgColor, doc->fgColor} : stack.back();
  }

  void flush(const kxTagState& state) {
    kxString* text = kxString_ctor(nullptr, true);
    kxString_set(text, pending.c_str());
    kxTextDocumentParser_cleanFormattedString(text);
    kxTextDocument_insertChars(doc, INT_MAX, kxString_get(text), kxString_length(text), state.font, state.bg, state.fg);
    kxOOP_release(text);
    pending.clear();
  }

  // At an "@" at index at: opens a tag and answers the index after it, or 0 when it opens none.
  size_t open(const char* text, size_t at) {
    size_t length = 0;
    while (length < kxTagNameMax && text[at + 1 + length] && text[at + 1 + length] != ' ' && text[at + 1 + length] != ';') {
      ++length;
    }
    std::string name;
    if (!isTag(std::string(text + at, length + 1), name)) return 0;
    size_t next = at + 1 + length;
    if (text[next]) ++next;
    flush(current());
    kxTagState state = current();
    next += startTag(name, doc, state, text + next);
    stack.push_back(state);
    return next;
  }

  // At an "@" at index at: closes the innermost tag when a closing token ends here.
  bool close(const char* text, size_t at) {
    size_t from = at;
    while (from > 1 && text[from - 1] != ';' && at - from + 2 <= kxTagTokenMax) --from;
    std::string name;
    if (!isTag(std::string(text + from, at - from + 1), name)) return false;
    size_t token = at - from + 1;
    if (pending.size() >= token) pending.resize(pending.size() - token);
    flush(current());
    if (!stack.empty()) stack.pop_back();
    return true;
  }
};

}  // namespace

void kxTextDocumentParser_cleanFormattedString(kxString* text) {
  std::string in = kxString_get(text), out;
  in.erase(std::remove_if(in.begin(), in.end(), [](char c) { return c == '\n' || c == '\t'; }), in.end());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\\' && i + 1 < in.size() && (in[i + 1] == 'n' || in[i + 1] == 't')) {
      out += in[++i] == 'n' ? '\n' : '\t';
    } else {
      out += in[i];
    }
  }
  kxString_set(text, out.c_str());
}

bool kxTextDocumentParser::parse(kxClassRecord*, kxString* text, kxTextDocument* document) {
  if (!text || !document || kxString_isEmpty(text)) return false;
  const char* bytes = kxString_get(text);
  kxMarkupRun run{document, {}, {}};
  for (size_t p = 0; bytes[p];) {
    if (bytes[p] != '@') {
      run.pending += bytes[p++];
    } else if (size_t next = run.open(bytes, p)) {
      p = next;
    } else if (run.close(bytes, p)) {
      ++p;
    } else {
      run.pending += bytes[p++];
    }
  }
  run.flush({document->font, document->bgColor, document->fgColor});
  return true;
}
