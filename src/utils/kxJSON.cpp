/*
 * Builds, edits, parses and prints a JSON tree of kxJSON nodes: a container's first element is
 * child, and its elements form a doubly linked list through next and prev. Object members carry
 * their name in key. parse reads text recursively through parseValue into a new root, down to
 * KX_JSON_MAX_DEPTH levels. The print functions walk the same tree into a kxJSONPrintBuffer that
 * doubles as it fills. The add, insert and replace methods link the caller's node itself into the
 * list, and destroy releases the children it owns. A kind flagged KX_JSON_REFERENCE marks a node
 * that shares another node's children and string, and KX_JSON_CONST_KEY marks a key that is not
 * freed.
 */
#include "kxJSON.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

KX_DEFINE_CLASS(kxJSON)

namespace {

// printValue compares only these bits of kind with the value types, so flags or'ed into kind do
// not change how a node prints.
constexpr kxInt32 kKindMask = 0xFF;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The truncation toward zero of d, saturated to 32 bits; 0 for NaN.
kxInt32 saturatedInt(double d) {
  if (std::isnan(d)) return 0;
  // Values at or beyond the 32-bit range clamp to its ends, and all others truncate: 3e9 gives
  // 2147483647, and -2.7 gives -2.
  if (d >= 2147483647.0) return std::numeric_limits<kxInt32>::max();
  if (d <= -2147483648.0) return std::numeric_limits<kxInt32>::min();
  return static_cast<kxInt32>(d);
}

// A copy of text in a block from kxm_alloc; null for null text or without memory.
char* copyText(const char* text) {
  if (!text) return nullptr;
  size_t length = strlen(text);
  // The size passed to kxm_alloc is a kxInt32 and includes the NUL, so longer text yields null.
  if (length >= static_cast<size_t>(std::numeric_limits<kxInt32>::max())) return nullptr;
  auto* copy = static_cast<char*>(kxm_alloc(static_cast<kxInt32>(length + 1)));
  if (copy) memcpy(copy, text, length + 1);
  return copy;
}

kxJSON* newNode() { return kxJSON_ctor(nullptr, true); }

void setKey(kxJSON* item, const char* key) {
  // Only a key this node allocated is freed; the copy stored below is owned, so the constant flag
  // is cleared.
  if (!(item->kind & KX_JSON_CONST_KEY)) kxm_free(item->key);
  item->kind &= ~KX_JSON_CONST_KEY;
  item->key = copyText(key);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Compares case-insensitively for ASCII letters only, so "Name" matches "nAME". Two null keys
// match each other, and a null key never matches a non-null one.
bool keysMatch(const char* a, const char* b) {
  if (!a || !b) return a == b;
  for (; lowerAscii(*a) == lowerAscii(*b); ++a, ++b) {
    if (!*a) return true;
  }
  return false;
}

kxJSON* findKey(kxJSON* self, const char* key) {
  kxJSON* c = self->child;
  while (c && !keysMatch(c->key, key)) c = c->next;
  return c;
}

// Leaves the list consistent and c free of neighbours; c is not released, so the caller now holds
// it.
void unlink(kxJSON* self, kxJSON* c) {
  if (c->prev) c->prev->next = c->next;
  if (c->next) c->next->prev = c->prev;
  if (c == self->child) self->child = c->next;
  c->prev = nullptr;
  c->next = nullptr;
}

// item takes old's place in the list, and old is released. item's own links are overwritten rather
// than unlinked from any list it was in.
void replaceNode(kxJSON* self, kxJSON* old, kxJSON* item) {
  item->next = old->next;
  item->prev = old->prev;
  if (item->next) item->next->prev = item;
  if (old == self->child) {
    self->child = item;
  } else {
    item->prev->next = item;
  }
  old->next = nullptr;
  old->prev = nullptr;
  kxOOP_release(old);
}

// The new node copies the target's values and shares its child list and string. The reference flag
// keeps destroy from freeing the shared string or releasing the shared children. The constant-key
// flag is cleared because the target's key is not copied.
kxJSON* makeReference(kxJSON* item) {
  kxJSON* ref = item ? newNode() : nullptr;
  if (!ref) return nullptr;
  ref->kind = item->kind | KX_JSON_REFERENCE;
  ref->kind &= ~KX_JSON_CONST_KEY;
  ref->child = item->child;
  ref->valueString = item->valueString;
  ref->valueInt = item->valueInt;
  ref->valueDouble = item->valueDouble;
  return ref;
}

// Moves the children of c into the sibling list right after c when releasing c will destroy it,
// so that a whole tree is released by one loop instead of one nested call per level.
void hoistChildren(kxJSON* c) {
  // A reference does not own its children, and with refCount above 1 the release below will not
  // destroy c, so in both cases the children stay. Example: for c with children a and b and next
  // sibling d, the list becomes c a b d. The loop then releases c, a, b and d in turn.
  if ((c->kind & KX_JSON_REFERENCE) || !c->child || c->refCount > 1) return;
  kxJSON* last = c->child;
  while (last->next) last = last->next;
  last->next = c->next;
  if (c->next) c->next->prev = last;
  c->next = c->child;
  c->child->prev = c;
  c->child = nullptr;
}

// Detaching the whole list first and hoisting each node's children keeps the stack depth fixed,
// however deeply the tree is nested.
void releaseChildren(kxJSON* self) {
  kxJSON* c = self->child;
  self->child = nullptr;
  while (c) {
    hoistChildren(c);
    kxJSON* next = c->next;
    c->next = nullptr;
    c->prev = nullptr;
    kxOOP_release(c);
    c = next;
  }
}

// ---- parsing ------------------------------------------------------------------------------

const char* skipWhitespace(const char* p) {
  while (*p && static_cast<unsigned char>(*p) <= 32) ++p;
  return p;
}

// The digits at p; the first character after them.
const char* skipDigits(const char* p) {
  while (isDigit(*p)) ++p;
  return p;
}

// The value of the number text [first, last) as a correctly rounded double. The text may hold
// leading zeros, an exponent without digits or no digits at all (a lone sign reads as zero).
// magnitude, the decimal exponent just above the first significant digit, tells an overflow from
// an underflow when the value is out of range.
double decimalValue(const char* first, const char* last, bool negative, kxInt64 magnitude) {
  // from_chars reads the leading minus itself. On failure, an out-of-range value with positive
  // magnitude becomes infinity and any other value becomes zero, with the sign restored. Examples:
  // "1e400" has 1 + 400 > 0, which gives HUGE_VAL; "1e-400" has 1 - 400 < 0, which gives 0.0; a
  // lone "-" gives -0.0.
  double value = 0.0;
  std::errc ec = std::from_chars(first, last, value).ec;
  if (ec == std::errc()) return value;
  value = ec == std::errc::result_out_of_range && magnitude > 0 ? HUGE_VAL : 0.0;
  return negative ? -value : value;
}

const char* parseNumber(kxJSON* item, const char* p) {
  const char* start = p;
  bool negative = *p == '-';
  if (negative) ++p;
  if (*p == '0') ++p;
  // Count of digits before the point, or less the zeros leading the fraction.
  kxInt64 magnitude = 0;
  if (*p >= '1' && *p <= '9') {
    const char* digits = p;
    p = skipDigits(p);
    magnitude = p - digits;
  }
  // A point counts only with a digit after it, so "1." stops at the point.
  if (*p == '.' && isDigit(p[1])) {
    const char* fraction = ++p;
    // The zeros after the point lower magnitude: for "0.005" two zeros are skipped, so magnitude
    // is -2. For "123.4" magnitude stays 3.
    if (magnitude == 0) {
      while (*p == '0') ++p;
      magnitude = fraction - p;
    }
    p = skipDigits(p);
  }
  kxInt64 exponent = 0;
  if (*p == 'e' || *p == 'E') {
    ++p;
    bool negativeExponent = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    constexpr kxInt32 kMax = std::numeric_limits<kxInt32>::max();
    // The exponent stops growing at the kxInt32 maximum instead of overflowing, and adding it to
    // magnitude still fits a kxInt64.
    for (; isDigit(*p); ++p) exponent = exponent > (kMax - 9) / 10 ? kMax : exponent * 10 + (*p - '0');
    if (negativeExponent) exponent = -exponent;
  }
  double value = decimalValue(start, p, negative, magnitude + exponent);
  item->valueDouble = value;
  // valueInt always mirrors the parsed double, truncated and clamped.
  item->valueInt = saturatedInt(value);
  item->kind = KX_JSON_NUMBER;
  return p;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The four hexadecimal digits at p, which must end before end; -1 when they do not.
kxInt32 readHex4(const char* p, const char* end) {
  // end is the end of the string's text, so an escape cut short by the closing quotation mark is
  // refused.
  if (end - p < 4) return -1;
  kxInt32 code = 0;
  for (int i = 0; i < 4; ++i) {
    int digit = hexValue(p[i]);
    if (digit < 0) return -1;
    code = code * 16 + digit;
  }
  return code;
}

// Encodes in 1 to 4 bytes by range. Six escape bytes yield at most 3, and a twelve-byte surrogate
// pair yields 4, so the output never outgrows its input.
char* writeUtf8(char* out, kxUInt32 code) {
  if (code < 0x80) {
    *out++ = static_cast<char>(code);
  } else if (code < 0x800) {
    *out++ = static_cast<char>(0xC0 | (code >> 6));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (code >> 12));
    *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (code >> 18));
    *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// Decodes the escape whose 'u' is at p into out; the position after its digits, or null.
const char* decodeUnicode(const char* p, const char* end, char** out) {
  kxInt32 code = readHex4(p + 1, end);
  if (code <= 0 || (code >= 0xDC00 && code <= 0xDFFF)) return nullptr;
  p += 5;
  if (code >= 0xD800 && code <= 0xDBFF) {
    if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return nullptr;
    kxInt32 low = readHex4(p + 2, end);
    if (low < 0xDC00 || low > 0xDFFF) return nullptr;
    code = 0x10000 + ((code & 0x3FF) << 10) + (low & 0x3FF);
    p += 6;
  }
  *out = writeUtf8(*out, static_cast<kxUInt32>(code));
  return p;
}

// The closing quotation mark of the string starting at p, or where the text ends first.
const char* stringEnd(const char* p) {
  for (;;) {
    // The byte after each backslash is skipped, so an escaped quotation mark does not end the
    // string. A backslash just before the NUL ends the search there and is left out of the text.
    const char* stop = strpbrk(p, "\"\\");
    if (!stop) return p + strlen(p);
    if (*stop == '"' || !stop[1]) return stop;
    p = stop + 2;
  }
}

// The escapes of one letter that stand for a control byte: the letter after the backslash, then
// the byte. Reading and writing both go through this table.
constexpr char kShortEscapes[][2] = {{'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}};

// The byte that the escape letter c stands for; c itself for any other letter.
char escapedByte(char c) {
  for (const auto& escape : kShortEscapes) {
    if (escape[0] == c) return escape[1];
  }
  return c;
}

// Copies [p, end) into out, resolving escapes; false for a bad Unicode escape.
bool unescape(const char* p, const char* end, char* out) {
  while (p < end) {
    const char* backslash = static_cast<const char*>(memchr(p, '\\', static_cast<size_t>(end - p)));
    const char* run = backslash ? backslash : end;
    memcpy(out, p, static_cast<size_t>(run - p));
    out += run - p;
    p = run;
    if (p == end) break;
    // stringEnd leaves every backslash before end with its following byte also before end, so p[1]
    // is in range.
    if (p[1] == 'u') {
      p = decodeUnicode(p + 1, end, &out);
      if (!p) return false;
    } else {
      *out++ = escapedByte(p[1]);
      p += 2;
    }
  }
  *out = '\0';
  return true;
}

const char* parseString(kxJSON* item, const char* p) {
  if (*p != '"') return nullptr;
  const char* start = p + 1;
  const char* end = stringEnd(start);
  if (end - start >= std::numeric_limits<kxInt32>::max()) return nullptr;
  // The decoded text is never longer than the raw span (see writeUtf8), so span + 1 bytes always
  // suffice.
  auto* block = static_cast<char*>(kxm_alloc(static_cast<kxInt32>(end - start + 1)));
  if (!block) return nullptr;
  if (!unescape(start, end, block)) {
    kxm_free(block);
    return nullptr;
  }
  // Any earlier string is freed; parseMember depends on this when it parses the key into
  // valueString.
  kxm_free(item->valueString);
  item->valueString = block;
  item->kind = KX_JSON_STRING;
  // Without a closing quotation mark the string runs to the end of the text, and the caller
  // continues at the NUL.
  return *end ? end + 1 : end;
}

const char* parseValue(kxJSON* item, const char* p, kxInt32 depth);

// Appends a new child after last; null without memory.
kxJSON* appendChild(kxJSON* parent, kxJSON* last) {
  kxJSON* c = newNode();
  if (!c) return nullptr;
  if (last) {
    last->next = c;
    c->prev = last;
  } else {
    parent->child = c;
  }
  return c;
}

// An array or an object from its opening bracket at p: the elements, each read by element (which
// leaves p after the element and its trailing blanks), separated by commas, up to close.
template <class Element>
const char* parseContainer(kxJSON* item, const char* p, kxInt32 depth, kxInt32 kind, char close, Element element) {
  // On any failure, the elements built so far stay linked under item and are freed when parse
  // releases the root.
  if (depth >= KX_JSON_MAX_DEPTH) return nullptr;
  item->kind = kind;
  p = skipWhitespace(p + 1);
  if (*p == close) return p + 1;
  // After each element p rests on the comma, so the next element starts past it and its blanks.
  // "[1,]" fails, because ']' is read as a value.
  for (kxJSON* last = nullptr;; p = skipWhitespace(p + 1)) {
    last = appendChild(item, last);
    if (!last || !(p = element(last, p, depth + 1))) return nullptr;
    if (*p != ',') break;
  }
  // "[1 2]" stops at '2', which is not the closing bracket, so the parse fails.
  return *p == close ? p + 1 : nullptr;
}

const char* parseArray(kxJSON* item, const char* p, kxInt32 depth) {
  return parseContainer(item, p, depth, KX_JSON_ARRAY, ']', [](kxJSON* c, const char* at, kxInt32 d) {
    at = parseValue(c, at, d);
    return at ? skipWhitespace(at) : nullptr;
  });
}

const char* parseMember(kxJSON* c, const char* p, kxInt32 depth) {
  p = parseString(c, p);
  if (!p) return nullptr;
  // The name moves from valueString to key, and valueString is cleared. Otherwise parsing a string
  // value would free the name.
  c->key = c->valueString;
  c->valueString = nullptr;
  p = skipWhitespace(p);
  if (*p != ':') return nullptr;
  p = parseValue(c, skipWhitespace(p + 1), depth);
  return p ? skipWhitespace(p) : nullptr;
}

const char* parseObject(kxJSON* item, const char* p, kxInt32 depth) {
  return parseContainer(item, p, depth, KX_JSON_OBJECT, '}', parseMember);
}

// Matches a prefix only: "nullx" reads as null and leaves 'x' to the caller.
const char* parseLiteral(kxJSON* item, const char* p) {
  if (!strncmp(p, "null", 4)) {
    item->kind = KX_JSON_NULL;
    return p + 4;
  }
  if (!strncmp(p, "false", 5)) {
    item->kind = KX_JSON_FALSE;
    return p + 5;
  }
  if (!strncmp(p, "true", 4)) {
    item->kind = KX_JSON_TRUE;
    item->valueInt = 1;
    return p + 4;
  }
  return nullptr;
}

// The first byte chooses the reader. A leading '+' or '.' falls through to parseLiteral and fails.
const char* parseValue(kxJSON* item, const char* p, kxInt32 depth) {
  switch (*p) {
    case '"':
      return parseString(item, p);
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      return parseNumber(item, p);
    case '[':
      return parseArray(item, p, depth);
    case '{':
      return parseObject(item, p, depth);
    default:
      return parseLiteral(item, p);
  }
}

// ---- printing -----------------------------------------------------------------------------

constexpr kxInt32 kMaxBlock = 1 << 30;

// Room for count more bytes and a NUL at the used length; false (block freed) when it cannot grow.
bool reserveRoom(kxJSONPrintBuffer* b, kxInt64 count) {
  kxInt64 needed = static_cast<kxInt64>(b->used) + count + 1;
  if (needed <= b->capacity) return true;
  // Capacity is the smallest power of two that holds used + count + 1: with used 200 and count 100
  // that is 512. A failed growth frees the old block and sets capacity 0, so every later append
  // fails too.
  kxInt64 capacity = 1;
  while (capacity < needed) capacity *= 2;
  char* block = capacity <= kMaxBlock ? static_cast<char*>(kxm_alloc(static_cast<kxInt32>(capacity))) : nullptr;
  if (block && b->block) memcpy(block, b->block, static_cast<size_t>(b->used));
  kxm_free(b->block);
  b->block = block;
  b->capacity = block ? static_cast<kxInt32>(capacity) : 0;
  return block != nullptr;
}

bool append(kxJSONPrintBuffer* b, const char* text, kxInt64 length) {
  if (!reserveRoom(b, length)) return false;
  memcpy(b->block + b->used, text, static_cast<size_t>(length));
  b->used += static_cast<kxInt32>(length);
  b->block[b->used] = '\0';
  return true;
}

bool appendText(kxJSONPrintBuffer* b, const char* text) { return append(b, text, static_cast<kxInt64>(strlen(text))); }

bool appendTabs(kxJSONPrintBuffer* b, kxInt32 count) {
  if (!reserveRoom(b, count)) return false;
  memset(b->block + b->used, '\t', static_cast<size_t>(count));
  b->used += count;
  b->block[b->used] = '\0';
  return true;
}

// The number's text into out (at least 80 bytes); its length.
kxInt64 formatNumber(const kxJSON* item, char* out) {
  // The spacing of doubles at 1.0.
  constexpr double kEpsilon = 2.220446049250313e-16;
  double d = item->valueDouble;
  char* end = out + 80;
  std::to_chars_result r{};
  if (d == 0) {
    r = std::to_chars(out, end, 0);
  } else if (d >= -2147483648.0 && d <= 2147483647.0 && std::fabs(item->valueInt - d) <= kEpsilon) {
    r = std::to_chars(out, end, item->valueInt);
  } else if (!std::isfinite(d)) {
    // JSON has no infinity or NaN, so these print as null.
    return static_cast<kxInt64>(stpcpy(out, "null") - out);
  } else if (std::fabs(d) < 1e60 && std::fabs(std::floor(d) - d) <= kEpsilon) {
    r = std::to_chars(out, end, d, std::chars_format::fixed, 0);
  } else if (std::fabs(d) < 1e-6 || std::fabs(d) > 1e9) {
    // Very small or large values use six decimals with an exponent, for example 1.5e-7 as
    // "1.500000e-07".
    r = std::to_chars(out, end, d, std::chars_format::scientific, 6);
  } else {
    r = std::to_chars(out, end, d, std::chars_format::fixed, 6);
  }
  return r.ptr - out;
}

// The printed length of each byte inside a quoted string: 1 unchanged, 2 short escape, 6 \u00xx.
constexpr std::array<kxUInt8, 256> kEscapeLength = [] {
  std::array<kxUInt8, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = c < 0x20 ? 6 : 1;
  t['"'] = t['\\'] = 2;
  for (const auto& escape : kShortEscapes) t[static_cast<unsigned char>(escape[1])] = 2;
  return t;
}();

// Writes the escape of c (kEscapeLength[c] above 1) at out.
void writeEscape(unsigned char c, char* out) {
  static const char kHex[] = "0123456789abcdef";
  out[0] = '\\';
  if (c == '"' || c == '\\') {
    out[1] = static_cast<char>(c);
    return;
  }
  for (const auto& escape : kShortEscapes) {
    if (static_cast<unsigned char>(escape[1]) == c) {
      out[1] = escape[0];
      return;
    }
  }
  memcpy(out + 1, "u00", 3);
  out[4] = kHex[c >> 4];
  out[5] = kHex[c & 0xF];
}

bool appendQuoted(kxJSONPrintBuffer* b, const char* text) {
  // A string node without text prints as "".
  if (!text) return append(b, "\"\"", 2);
  kxInt64 length = 2;
  // The first pass sums the exact printed length, so one reserveRoom covers the whole string and
  // the second pass writes straight into the block.
  for (const char* p = text; *p; ++p) length += kEscapeLength[static_cast<unsigned char>(*p)];
  if (!reserveRoom(b, length)) return false;
  char* out = b->block + b->used;
  *out++ = '"';
  for (const char* p = text; *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (kEscapeLength[c] == 1) {
      *out++ = *p;
    } else {
      writeEscape(c, out);
      out += kEscapeLength[c];
    }
  }
  *out++ = '"';
  *out = '\0';
  b->used = static_cast<kxInt32>(out - b->block);
  return true;
}

bool printValue(kxJSONPrintBuffer* b, const kxJSON* item, kxInt32 depth, bool formatted);

bool printArray(kxJSONPrintBuffer* b, const kxJSON* item, kxInt32 depth, bool formatted) {
  if (!appendText(b, "[")) return false;
  for (const kxJSON* c = item->child; c; c = c->next) {
    if (!printValue(b, c, depth + 1, formatted)) return false;
    // Cutting the literal to length 1 gives "," for unformatted output; arrays stay on one line
    // either way.
    if (c->next && !append(b, ", ", formatted ? 2 : 1)) return false;
  }
  return appendText(b, "]");
}

bool printMember(kxJSONPrintBuffer* b, const kxJSON* c, kxInt32 depth, bool formatted) {
  // Formatted members each take one line, indented by depth + 1 tabs; the closing brace gets depth
  // tabs.
  if (formatted && !appendTabs(b, depth + 1)) return false;
  if (!appendQuoted(b, c->key) || !append(b, ":\t", formatted ? 2 : 1)) return false;
  if (!printValue(b, c, depth + 1, formatted)) return false;
  if (c->next && !appendText(b, ",")) return false;
  return !formatted || appendText(b, "\n");
}

bool printObject(kxJSONPrintBuffer* b, const kxJSON* item, kxInt32 depth, bool formatted) {
  if (!append(b, "{\n", formatted ? 2 : 1)) return false;
  for (const kxJSON* c = item->child; c; c = c->next) {
    if (!printMember(b, c, depth, formatted)) return false;
  }
  return (!formatted || appendTabs(b, depth)) && appendText(b, "}");
}

bool printValue(kxJSONPrintBuffer* b, const kxJSON* item, kxInt32 depth, bool formatted) {
  char number[80];
  switch (item->kind & kKindMask) {
    case KX_JSON_FALSE:
      return appendText(b, "false");
    case KX_JSON_TRUE:
      return appendText(b, "true");
    case KX_JSON_NULL:
      return appendText(b, "null");
    case KX_JSON_NUMBER:
      return append(b, number, formatNumber(item, number));
    case KX_JSON_STRING:
      return appendQuoted(b, item->valueString);
    case KX_JSON_ARRAY:
      // Printing has the same depth limit as parsing, and a deeper tree makes the whole print
      // return null.
      return depth < KX_JSON_MAX_DEPTH && printArray(b, item, depth, formatted);
    case KX_JSON_OBJECT:
      return depth < KX_JSON_MAX_DEPTH && printObject(b, item, depth, formatted);
    // Any other kind, such as 0 from createItem, fails the whole print.
    default:
      return false;
  }
}

char* printInto(const kxJSON* item, kxInt32 initialSize, bool formatted) {
  kxJSONPrintBuffer b{nullptr, 0, 0};
  // Initial sizes below 2 become 1; the block grows as needed anyway.
  b.capacity = initialSize > 1 ? initialSize : 1;
  b.block = static_cast<char*>(kxm_alloc(b.capacity));
  if (!b.block) return nullptr;
  b.block[0] = '\0';
  if (printValue(&b, item, 0, formatted)) return b.block;
  kxm_free(b.block);
  return nullptr;
}

// The plain prints: one growing block, cut to its text at the end.
char* printFitted(const kxJSON* item, bool formatted) {
  char* text = printInto(item, 256, formatted);
  if (!text) return nullptr;
  char* fitted = static_cast<char*>(kxm_realloc(text, static_cast<kxInt32>(strlen(text) + 1)));
  // Shrinking to the text's length may fail, and then the larger block is still valid and
  // returned.
  return fitted ? fitted : text;
}

}  // namespace

bool kxJSON::create(kxJSON* self) {
  if (!kxSuper<kxJSON>()->create(self)) return false;
  self->next = nullptr;
  self->prev = nullptr;
  self->child = nullptr;
  self->kind = 0;
  self->valueString = nullptr;
  self->valueInt = 0;
  self->valueDouble = 0.0;
  self->key = nullptr;
  return true;
}

void kxJSON::destroy(kxJSON* self) {
  // A reference node owns neither the shared child list nor the string; its key is freed unless
  // marked constant.
  if (!(self->kind & KX_JSON_REFERENCE)) {
    releaseChildren(self);
    kxm_free(self->valueString);
  }
  if (!(self->kind & KX_JSON_CONST_KEY)) kxm_free(self->key);
  self->child = nullptr;
  self->valueString = nullptr;
  self->key = nullptr;
  kxSuper<kxJSON>()->destroy(self);
}

char* kxJSON::print(kxJSON* self) { return printFitted(self, true); }

char* kxJSON::printUnformatted(kxJSON* self) { return printFitted(self, false); }

char* kxJSON::printBuffered(kxJSON* self, kxInt32 initialSize, bool formatted) {
  return printInto(self, initialSize, formatted);
}

kxInt32 kxJSON::getArraySize(kxJSON* self) {
  kxInt32 count = 0;
  for (kxJSON* c = self->child; c; c = c->next) ++count;
  return count;
}

kxJSON* kxJSON::getArrayItem(kxJSON* self, kxInt32 index) {
  kxJSON* c = self->child;
  // A negative index leaves the loop at once and gives the first child; an index past the end
  // gives null.
  for (; c && index > 0; --index) c = c->next;
  return c;
}

kxJSON* kxJSON::getObjectItem(kxJSON* self, const char* key) { return findKey(self, key); }

bool kxJSON::hasObjectItem(kxJSON* self, const char* key) { return findKey(self, key) != nullptr; }

void kxJSON::addItemToArray(kxJSON* self, kxJSON* item) {
  if (!item || item == self) return;
  kxJSON* last = self->child;
  while (last && last->next) last = last->next;
  item->prev = last;
  item->next = nullptr;
  if (last) {
    last->next = item;
  } else {
    self->child = item;
  }
}

void kxJSON::addItemToObject(kxJSON* self, const char* key, kxJSON* item) {
  if (!item || item == self) return;
  // The key stored is a copy of key, which replaces any key item had; a null key leaves item
  // without one.
  setKey(item, key);
  addItemToArray(self, item);
}

void kxJSON::addItemReferenceToArray(kxJSON* self, kxJSON* item) { addItemToArray(self, makeReference(item)); }

void kxJSON::addItemReferenceToObject(kxJSON* self, const char* key, kxJSON* item) {
  addItemToObject(self, key, makeReference(item));
}

kxJSON* kxJSON::detachItemFromArray(kxJSON* self, kxInt32 index) {
  kxJSON* c = getArrayItem(self, index);
  // The node leaves the list unreleased, so the caller holds it.
  if (c) unlink(self, c);
  return c;
}

void kxJSON::deleteItemFromArray(kxJSON* self, kxInt32 index) { kxOOP_release(detachItemFromArray(self, index)); }

kxJSON* kxJSON::detachItemFromObject(kxJSON* self, const char* key) {
  kxJSON* c = findKey(self, key);
  if (c) unlink(self, c);
  return c;
}

void kxJSON::deleteItemFromObject(kxJSON* self, const char* key) { kxOOP_release(detachItemFromObject(self, key)); }

void kxJSON::insertItemInArray(kxJSON* self, kxInt32 index, kxJSON* item) {
  if (!item || item == self) return;
  kxJSON* c = getArrayItem(self, index);
  // An index past the end appends; a negative one inserts before the first element.
  if (!c) {
    addItemToArray(self, item);
    return;
  }
  item->next = c;
  item->prev = c->prev;
  c->prev = item;
  if (c == self->child) {
    self->child = item;
  } else {
    item->prev->next = item;
  }
}

void kxJSON::replaceItemInArray(kxJSON* self, kxInt32 index, kxJSON* item) {
  kxJSON* c = item && item != self ? getArrayItem(self, index) : nullptr;
  // Putting a node in its own place does nothing; otherwise the old node is released.
  if (c && c != item) replaceNode(self, c, item);
}

void kxJSON::replaceItemInObject(kxJSON* self, const char* key, kxJSON* item) {
  kxJSON* c = item && item != self ? findKey(self, key) : nullptr;
  if (!c || c == item) return;
  setKey(item, key);
  replaceNode(self, c, item);
}

// Only the numbers change; kind keeps its value, so these affect printing only for number nodes.
void kxJSON::setIntValue(kxJSON* self, kxInt32 value) {
  self->valueInt = value;
  self->valueDouble = value;
}

void kxJSON::setFloatValue(kxJSON* self, double value) {
  self->valueDouble = value;
  self->valueInt = saturatedInt(value);
}

// Searches the elements in order and returns the first member named key; elements without members
// contribute nothing.
kxJSON* kxJSON::getObjectItemInArray(kxJSON* self, const char* key) {
  for (kxJSON* c = self->child; c; c = c->next) {
    kxJSON* found = findKey(c, key);
    if (found) return found;
  }
  return nullptr;
}

kxJSON* kxJSON::parse(kxClassRecord*, const char* text) {
  if (!text) return nullptr;
  kxJSON* root = newNode();
  // Text after the first value is not examined, so "1 2" parses as the number 1.
  if (root && !parseValue(root, skipWhitespace(text), 0)) {
    kxOOP_release(root);
    return nullptr;
  }
  return root;
}

kxJSON* kxJSON::createItem(kxClassRecord*, kxInt32 kind) {
  kxJSON* item = newNode();
  if (item) item->kind = kind;
  return item;
}

namespace {

// Copies the string starting at the quotation mark p; the position after it.
const char* copyString(const char* p, char** out) {
  // Escape pairs are copied whole, so an escaped quotation mark does not end the copy, and blanks
  // inside strings are kept.
  char* o = *out;
  *o++ = *p++;
  while (*p && *p != '"') {
    if (*p == '\\' && p[1]) *o++ = *p++;
    *o++ = *p++;
  }
  if (*p) *o++ = *p++;
  *out = o;
  return p;
}

// The position after the comment starting at p ("//" or "/*").
const char* skipComment(const char* p) {
  // A line comment stops at its line feed, which the minify loop then drops. An unterminated block
  // comment runs to the end of the text.
  if (p[1] == '/') {
    while (*p && *p != '\n') ++p;
    return p;
  }
  ++p;
  while (*p && !(p[0] == '*' && p[1] == '/')) ++p;
  return *p ? p + 2 : p;
}

}  // namespace

void kxJSON::minify(kxClassRecord*, char* text) {
  if (!text) return;
  const char* p = text;
  char* out = text;
  // Works in place: each step writes at most the bytes it consumed, so out never passes p.
  while (*p) {
    if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
      ++p;
    } else if (*p == '/' && (p[1] == '/' || p[1] == '*')) {
      p = skipComment(p);
    } else if (*p == '"') {
      p = copyString(p, &out);
    } else {
      *out++ = *p++;
    }
  }
  *out = '\0';
}
