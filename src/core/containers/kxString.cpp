#include "kxString.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include <vector>

#include "kxCu.h"
#include "kxDataStream.h"
#include "kxObjectStream.h"
#include "kxStringArray.h"

KX_DEFINE_CLASS(kxString)

namespace {

constexpr kxInt32 kxStringRingSize = 256;
constexpr size_t kxStringMaxName = 127;

kxInt32 byteCount(const kxString* s) { return s->count; }

// A string keeps its bytes in itself until they outgrow its local room.
bool onHeap(const kxString* s) { return s->count > kxStringLocalBytes; }

char* bytes(kxString* s) { return onHeap(s) ? s->store.heap.block : s->store.local; }

const char* bytes(const kxString* s) { return onHeap(s) ? s->store.heap.block : s->store.local; }

// The bytes before the first zero, as the string keeps them.
kxInt32 textLength(const kxString* s) { return byteCount(s) > 0 ? s->knownLength : 0; }

// Finds the first zero again after an operation that may have moved it or put one inside the
// text; never reads past the bytes stored.
void rescan(kxString* s) {
  kxInt32 n = byteCount(s);
  const void* zero = n > 0 ? std::memchr(bytes(s), 0, static_cast<size_t>(n)) : nullptr;
  s->knownLength = zero ? static_cast<kxInt32>(static_cast<const char*>(zero) - bytes(s)) : n;
}

const char* text(const kxString* s) { return byteCount(s) > 0 ? bytes(s) : ""; }

// Makes the block's room beyond the n bytes asked usable, and notes it.
void adoptBlock(kxString* s, void* block, kxInt32 n) {
  s->store.heap.block = static_cast<char*>(block);
  s->store.heap.room = kxm_room(block);
  kxm_claim(block, n, s->store.heap.room);
}

// Brings the first n bytes (n within the local room) home from the heap block, which is freed.
void bringHome(kxString* s, kxInt32 n) {
  if (onHeap(s)) {
    char* block = s->store.heap.block;
    std::memcpy(s->store.local, block, static_cast<size_t>(n));
    kxm_free(block);
  }
  s->count = n;
}

// Moves the bytes into a block of n bytes (n beyond the local room): a new one, or the block
// reallocated. False, nothing changed, when memory runs out.
bool moveToBlock(kxString* s, kxInt32 n, bool stepping) {
  bool heap = onHeap(s);
  char* old = heap ? s->store.heap.block : nullptr;
  void* block = !heap ? kxm_alloc(n) : stepping ? kxm_grow(old, n) : kxm_realloc(old, n);
  if (!block) return false;
  if (!heap) std::memcpy(block, s->store.local, static_cast<size_t>(s->count));
  adoptBlock(s, block, n);
  s->count = n;
  return true;
}

// setCount's cases that move bytes between the local room and a block, or change the block.
bool setCountMoving(kxString* s, kxInt32 n, bool stepping) {
  if (n <= kxStringLocalBytes) {
    bringHome(s, n);
    return true;
  }
  if (moveToBlock(s, n, stepping)) return true;
  if (!onHeap(s) || n > s->store.heap.room) return false;
  s->count = n;
  return true;
}

// Whether n bytes stay where the string's bytes are now. A string growing by small steps keeps
// the room behind its bytes; otherwise a block far larger than the bytes is cut down.
bool staysInPlace(const kxString* s, kxInt32 n, bool stepping) {
  if (!onHeap(s)) return n <= kxStringLocalBytes;
  return n > kxStringLocalBytes && n <= s->store.heap.room && (stepping || n > s->store.heap.room / 2);
}

// Sets the number of bytes stored to n, keeping the first ones; new bytes are left for the caller
// to write. False, nothing changed, when memory runs out; a shrink always succeeds. The common
// case, bytes that stay where they are, is a test and a store, without a call.
inline bool setCount(kxString* s, kxInt32 n, bool stepping) {
  if (!staysInPlace(s, n, stepping)) return setCountMoving(s, n, stepping);
  s->count = n;
  return true;
}

// Frees the heap block, if any: the string is left without bytes.
void dropBytes(kxString* s) {
  bringHome(s, 0);
  s->knownLength = 0;
}

// After a byte copy of another string: a block of the copy's own for bytes that live in the
// heap. On failure the copy is left without bytes, never with the source's block.
bool ownBytes(kxString* copy) {
  if (!onHeap(copy)) return true;
  void* block = kxm_alloc(copy->count);
  if (!block) {
    copy->count = 0;
    copy->knownLength = 0;
    return false;
  }
  std::memcpy(block, copy->store.heap.block, static_cast<size_t>(copy->count));
  adoptBlock(copy, block, copy->count);
  return true;
}

bool insideChars(const kxString* s, const char* p) {
  auto at = reinterpret_cast<uintptr_t>(p);
  auto start = reinterpret_cast<uintptr_t>(bytes(s));
  return at >= start && at - start < static_cast<uintptr_t>(byteCount(s));
}

// Stores n bytes and a terminator as all the bytes of the string, leaving its length for the
// caller to set. The bytes may lie inside the string.
bool storeBytes(kxString* s, const char* source, kxInt32 n) {
  if (n < 0 || n == INT32_MAX) return false;
  bool inside = insideChars(s, source);
  if (inside) std::memmove(bytes(s), source, static_cast<size_t>(n));
  if (!setCount(s, n + 1, false)) return false;
  char* b = bytes(s);
  if (!inside && n > 0) std::memcpy(b, source, static_cast<size_t>(n));
  b[n] = '\0';
  return true;
}

// storeBytes for bytes that may hold a zero, which then ends the text.
kxString* setBytes(kxString* s, const char* source, kxInt32 n) {
  if (!storeBytes(s, source, n)) return nullptr;
  rescan(s);
  return s;
}

// Keeps the first n bytes of the text (n below its length).
void cutTo(kxString* s, kxInt32 n) {
  setCount(s, n + 1, false);
  bytes(s)[n] = '\0';
  s->knownLength = n;
}

// Puts the byte at index of the stored bytes, moving those from there up; an index at or past
// their end appends it, a negative one changes nothing.
void insertByte(kxString* s, kxInt32 index, char byte) {
  kxInt32 n = byteCount(s);
  if (index < 0 || n == INT32_MAX || !setCount(s, n + 1, true)) return;
  char* b = bytes(s);
  if (index < n) {
    std::memmove(b + index + 1, b + index, static_cast<size_t>(n - index));
  } else {
    index = n;
  }
  b[index] = byte;
}

// Orders strings: without bytes before with bytes, otherwise by the bytes of the texts.
int rank(const kxString* a, const kxString* b) {
  bool aHas = byteCount(a) > 0;
  bool bHas = byteCount(b) > 0;
  if (!aHas || !bHas) return static_cast<int>(aHas) - static_cast<int>(bHas);
  kxInt32 aLength = textLength(a);
  kxInt32 bLength = textLength(b);
  int c = std::memcmp(text(a), text(b), static_cast<size_t>(std::min(aLength, bLength)));
  return c != 0 ? c : (aLength > bLength) - (aLength < bLength);
}

// A text whose last byte is zero can be searched with the C string functions, which stop at the
// first zero just as the text does.
bool terminated(const kxString* s) { return byteCount(s) > 0 && bytes(s)[byteCount(s) - 1] == '\0'; }

// Candidates by their first byte, then a comparison that stops at either text's end.
const char* findBytes(const char* haystack, const char* needle) {
  size_t n = std::strlen(needle);
  for (const char* at = std::strchr(haystack, needle[0]); at; at = std::strchr(at + 1, needle[0])) {
    if (std::strncmp(at, needle, n) == 0) return at;
  }
  return nullptr;
}

kxInt32 countOccurrences(const char* t, size_t length, const char* pattern, size_t patternLength) {
  kxInt32 n = 0;
  const char* end = t + length;
  for (const char* at = t; (at = static_cast<const char*>(memmem(at, end - at, pattern, patternLength)));
       at += patternLength) {
    ++n;
  }
  return n;
}

void copyReplacing(char* out, const char* t, size_t length, const char* pattern, size_t patternLength,
                   const char* replacement, size_t replacementLength) {
  const char* end = t + length;
  const char* at = t;
  for (const char* hit; (hit = static_cast<const char*>(memmem(at, end - at, pattern, patternLength)));
       at = hit + patternLength) {
    std::memcpy(out, at, static_cast<size_t>(hit - at));
    out += hit - at;
    std::memcpy(out, replacement, replacementLength);
    out += replacementLength;
  }
  std::memcpy(out, at, static_cast<size_t>(end - at));
  out[end - at] = '\0';
}

// Replaces the non-overlapping occurrences, left to right, through one new buffer stored with
// set. Returns how many were replaced (0 when the new text could not be stored).
kxInt32 substitute(kxString* s, const char* pattern, const char* replacement) {
  const char* t = text(s);
  auto length = static_cast<size_t>(textLength(s));
  size_t patternLength = std::strlen(pattern);
  size_t replacementLength = std::strlen(replacement);
  kxInt32 n = countOccurrences(t, length, pattern, patternLength);
  if (n == 0) return 0;
  kxInt64 size = static_cast<kxInt64>(length) +
                 (static_cast<kxInt64>(replacementLength) - static_cast<kxInt64>(patternLength)) * n + 1;
  if (replacementLength > INT32_MAX || size > INT32_MAX) return 0;
  auto* out = static_cast<char*>(kxm_alloc(static_cast<kxInt32>(size)));
  if (!out) return 0;
  copyReplacing(out, t, length, pattern, patternLength, replacement, replacementLength);
  if (!kxString_set(s, out)) n = 0;
  kxm_free(out);
  return n;
}

// Formats into a buffer of its own first: an argument may be this string's own text.
kxString* formatInto(kxString* s, const char* format, va_list args) {
  if (!format) return kxString_set(s, nullptr);
  va_list measure;
  va_copy(measure, args);
  int n = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (n < 0 || n == INT_MAX) return kxString_set(s, format);
  auto* buffer = static_cast<char*>(kxm_alloc(n + 1));
  if (!buffer) return s;
  std::vsnprintf(buffer, static_cast<size_t>(n) + 1, format, args);
  setBytes(s, buffer, n);
  kxm_free(buffer);
  return s;
}

// A zero-terminated copy of the text, owned by the caller (kxm_free); null when memory runs out.
char* copyText(const kxString* s) {
  kxInt32 n = textLength(s);
  auto* copy = n < INT32_MAX ? static_cast<char*>(kxm_alloc(n + 1)) : nullptr;
  if (!copy) return nullptr;
  std::memcpy(copy, text(s), static_cast<size_t>(n));
  copy[n] = '\0';
  return copy;
}

// Puts the byte over the terminator and appends a zero. When nothing followed the terminator and
// the byte is not zero, the text simply grows by it; otherwise the first zero is found again.
void appendByte(kxString* s, char byte) {
  kxInt32 n = textLength(s);
  if (n == 0) {
    setBytes(s, &byte, 1);
    return;
  }
  if (n == byteCount(s)) insertByte(s, n, '\0');
  kxInt32 count = byteCount(s);
  bytes(s)[n] = byte;
  insertByte(s, count, '\0');
  if (byte != '\0' && n == count - 1 && byteCount(s) == count + 1) {
    s->knownLength = n + 1;
  } else {
    rescan(s);
  }
}

void splitInto(const char* t, kxInt32 n, char separator, kxStringArray* array) {
  kxString piece;
  kxString_ctor(&piece, true);
  for (kxInt32 i = 0, start = 0; i <= n; ++i) {
    if (i < n && t[i] != separator) continue;
    if (i > start && setBytes(&piece, t + start, i - start)) kxArray_pushBack(array, &piece);
    start = i + 1;
  }
  kxBaseClass_destroy(&piece);
}

void copyName(char* missingName, const char* name, size_t n) {
  if (!missingName) return;
  n = std::min(n, kxStringMaxName);
  std::memcpy(missingName, name, n);
  missingName[n] = '\0';
}

bool expandReference(kxString* s, const char* name, size_t n, char* missingName) {
  if (n > kxStringMaxName) {
    copyName(missingName, name, n);
    return false;
  }
  char variable[kxStringMaxName + 1];
  copyName(variable, name, n);
  const char* value = std::getenv(variable);
  if (!value) {
    copyName(missingName, name, n);
    return false;
  }
  kxString_replace(s, kxCu_fmt("$(%s)", variable), value);
  return true;
}

// Scans an unchanging copy of the text; replacements go into the string itself.
bool expandReferences(kxString* s, const char* work, char* missingName) {
  for (const char* at = std::strstr(work, "$("); at; at = std::strstr(at, "$(")) {
    const char* name = at + 2;
    size_t n = std::strcspn(name, "$)");
    at = name + n;
    if (*at != ')') continue;
    if (!expandReference(s, name, n, missingName)) return false;
    ++at;
  }
  return true;
}

// The calling thread's temporaries. The ring itself has no destructor: the main thread's lives
// until the string class is freed at the engine's clean-up, which may still need temporaries;
// a worker thread's is given back by its releaser when the thread ends.
// The lookup keys follow the same life, reused in a stack beside the ring.
struct kxStringRing {
  static constexpr kxInt32 keyDepth = 16;

  kxStringArray* _stmp_;
  kxInt32 _curtmp_;
  kxString* keys[keyDepth];
  kxInt32 keysInUse;

  void release() {
    kxOOP_releaseField(_stmp_);
    _curtmp_ = 0;
    for (kxString*& key : keys) {
      kxOOP_releaseField(key);
    }
    keysInUse = 0;
  }

  kxString* next();
  kxString* takeKey();
};

thread_local kxStringRing ring;

struct kxStringRingReleaser {
  ~kxStringRingReleaser() { ring.release(); }
};
thread_local kxStringRingReleaser releaser;

bool onMainThread() { return gettid() == getpid(); }

kxString* kxStringRing::next() {
  if (!_stmp_) {
    if (!onMainThread()) (void)&releaser;  // registers the releaser for this thread's exit
    _stmp_ = kxStringArray_ctor(nullptr, true);
    if (!_stmp_ || !kxArray_setSize(_stmp_, kxStringRingSize)) {
      release();
      return nullptr;
    }
  }
  auto* s = static_cast<kxString*>(kxArray_getAt(_stmp_, _curtmp_));
  _curtmp_ = (_curtmp_ + 1) % kxStringRingSize;
  return s;
}

// The next free key of the stack; null when the stack is full or no string can be made.
kxString* kxStringRing::takeKey() {
  if (keysInUse == keyDepth) return nullptr;
  if (!keys[keysInUse]) {
    if (!onMainThread()) (void)&releaser;
    keys[keysInUse] = kxString_ctor(nullptr, true);
    if (!keys[keysInUse]) return nullptr;
  }
  return keys[keysInUse++];
}

}  // namespace

// Nothing fills the utf array (getUtf8 answers null), so a new string makes none: strings are made
// by the hundred thousand (names, texts, signal and slot names). A copy still gets its own empty
// utf array, so no two strings ever share an array.
bool kxString::create(kxString* self) {
  self->count = 0;
  self->knownLength = 0;
  return kxFields_create(self);
}

kxBaseClass* kxString::clone(kxString* self, kxString* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  bool owned = ownBytes(destination);
  if (!destination->utfChars) destination->utfChars = kxUtfCharArray_ctor(nullptr, true);
  if (owned && destination->utfChars) return destination;
  dropBytes(destination);
  kxFields_release(destination);
  return nullptr;
}

bool kxString::assign(kxString* self, kxString* source) {
  if (!source || !kxSuper<kxString>()->assign(self, source)) return false;
  if (self == source) return true;
  if (!setCount(self, source->count, false)) return false;
  std::memcpy(bytes(self), bytes(source), static_cast<size_t>(source->count));
  self->knownLength = source->knownLength;
  if (self->utfChars) kxArray_empty(self->utfChars);
  return true;
}

void kxString::destroy(kxString* self) {
  kxSuper<kxString>()->destroy(self);
  kxFields_release(self);
  dropBytes(self);
}

bool kxString::isEqual(kxString* self, kxString* other) { return other && rank(self, other) == 0; }

bool kxString::isLess(kxString* self, kxString* other) { return other && rank(self, other) < 0; }

bool kxString::isMajor(kxString* self, kxString* other) { return other && rank(self, other) > 0; }

kxString* kxString::set(kxString* self, const char* text) {
  if (!text) {
    dropBytes(self);
    return self;
  }
  // The text's length is known: its first zero is its end.
  auto n = static_cast<kxInt32>(strnlen(text, INT32_MAX));
  if (n == INT32_MAX || !storeBytes(self, text, n)) return nullptr;
  self->knownLength = n;
  return self;
}

kxString* kxString::cat(kxString* self, kxString* other) {
  kxInt32 added = other ? textLength(other) : 0;
  if (added == 0) return self;
  kxInt32 kept = textLength(self);
  if (kept == 0) return kxString_set(self, text(other));
  kxInt32 total = 0;
  if (__builtin_add_overflow(kept, added, &total) || total == INT32_MAX) return nullptr;
  if (!setCount(self, total + 1, true)) return nullptr;
  char* b = bytes(self);
  std::memcpy(b + kept, bytes(other), static_cast<size_t>(added));
  b[total] = '\0';
  self->knownLength = total;
  return self;
}

const char* kxString::get(kxString* self) { return text(self); }

kxInt32 kxString::length(kxString* self) { return textLength(self); }

bool kxString::isEmpty(kxString* self) { return byteCount(self) == 0 || bytes(self)[0] == '\0'; }

void kxString::clear(kxString* self) {
  dropBytes(self);
  if (self->utfChars) kxArray_empty(self->utfChars);
}

kxString* kxString::removeAt(kxString* self, kxInt32 index, kxInt32 count) {
  kxInt32 n = textLength(self);
  if (n == 0 || index < 0 || index >= n || count <= 0 || count > n - index) return self;
  if (count == n) {
    kxString_clear(self);
    return self;
  }
  char* at = bytes(self) + index;
  std::memmove(at, at + count, static_cast<size_t>(n - index - count));
  cutTo(self, n - count);
  return self;
}

kxString* kxString::insertChar(kxString* self, kxInt32 position, char byte) {
  if (position == -1) {
    appendByte(self, byte);
  } else {
    insertByte(self, position, byte);
  }
  if (byteCount(self) == 1) insertByte(self, 1, '\0');
  // An insert inside the bytes may move the first zero or make the new byte the first zero;
  // appending keeps the length itself.
  if (position != -1) rescan(self);
  return self;
}

bool kxString::charSplit(kxString* self, char separator, kxStringArray* array) {
  if (!array) return false;
  // A copy: the string may be an element of the array it splits into, which moves as it grows.
  char* copy = copyText(self);
  if (!copy) return false;
  splitInto(copy, textLength(self), separator, array);
  kxm_free(copy);
  return kxContainer_getSize(array) > 0;
}

kxInt32 kxString::removeString(kxString* self, const char* pattern) {
  if (!pattern || !*pattern) return 0;
  kxInt32 passes = 0;
  while (textLength(self) > 0 && substitute(self, pattern, "") > 0) ++passes;
  return passes;
}

double kxString::toFloat(kxString* self) { return textLength(self) > 0 ? std::atof(text(self)) : 0.0; }

kxInt32 kxString::toInt(kxString* self) {
  return textLength(self) > 0 ? static_cast<kxInt32>(std::strtol(text(self), nullptr, 10)) : 0;
}

void kxString::replace(kxString* self, const char* pattern, const char* replacement) {
  if (!pattern || !*pattern || byteCount(self) == 0) return;
  substitute(self, pattern, replacement ? replacement : "");
}

kxInt32 kxString::find(kxString* self, kxString* other, kxInt32 mode) {
  if ((mode != 0 && mode != 1) || !other || !terminated(self)) return -1;
  if (kxString_isEmpty(other)) return 0;
  if (!terminated(other)) return -1;
  const char* haystack = bytes(self);
  const char* hit = mode == 0 ? findBytes(haystack, bytes(other)) : strcasestr(haystack, bytes(other));
  return hit ? static_cast<kxInt32>(hit - haystack) : -1;
}

const char* kxString::getUtf8(kxString*) { return nullptr; }

kxString* kxString::format(kxString* self, const char* format, ...) {
  va_list args;
  va_start(args, format);
  kxString* result = formatInto(self, format, args);
  va_end(args);
  return result;
}

kxString* kxString::toLower(kxString* self) {
  char* t = bytes(self);
  for (kxInt32 i = 0, n = textLength(self); i < n; ++i)
    t[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
  return self;
}

kxString* kxString::toUpper(kxString* self) {
  char* t = bytes(self);
  for (kxInt32 i = 0, n = textLength(self); i < n; ++i)
    t[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
  return self;
}

void kxString::resize(kxString* self, kxInt32 length, char fill) {
  kxInt32 n = textLength(self);
  if (length < 0 || length == INT32_MAX || length == n) return;
  if (length < n) {
    cutTo(self, length);
    return;
  }
  // A zero byte ends the text, so padding with it could never lengthen it.
  if (fill == '\0' || !setCount(self, length + 1, false)) return;
  std::memset(bytes(self) + n, fill, static_cast<size_t>(length - n));
  bytes(self)[length] = '\0';
  self->knownLength = length;
}

kxString* kxString::invert(kxString* self) {
  kxInt32 n = textLength(self);
  if (n >= 2) std::reverse(bytes(self), bytes(self) + n);
  return self;
}

kxString* kxString::newString(kxClassRecord*, const char* text) {
  kxString* s = ring.next();
  return s && kxString_set(s, text) ? s : nullptr;
}

kxString* kxString::newStringF(kxClassRecord*, const char* format, ...) {
  kxString* s = ring.next();
  if (!s) return nullptr;
  va_list args;
  va_start(args, format);
  formatInto(s, format, args);
  va_end(args);
  return s;
}

const char* kxString::getAscii(kxClassRecord*, kxString* string) { return string ? kxString_get(string) : ""; }

kxString* kxString::fromByteArray(kxClassRecord*, kxCharArray* array) {
  if (!array || array->elementSize != 1) return nullptr;
  kxString* s = kxString_ctor(nullptr, true);
  if (s && setBytes(s, static_cast<const char*>(array->data), array->count)) return s;
  kxOOP_release(s);
  return nullptr;
}

bool kxString::expandEnvStrings(kxClassRecord*, kxString* string, char* missingName) {
  char* work = string ? copyText(string) : nullptr;
  if (!work) return false;
  bool expanded = expandReferences(string, work, missingName);
  kxm_free(work);
  return expanded;
}

kxString* kxString_newKeptForever(const char* text) {
  kxString* made = kxString_ctor(nullptr, true);
  if (made && text && !kxString_set(made, text)) {
    kxOOP_release(made);
    return nullptr;
  }
  kxOOP_keepForever(made);
  return made;
}

// Beyond the stack's depth a key is a string of its own, made and released with it.
kxStringKey::kxStringKey(const char* text) : string(ring.takeKey()), owned(false) {
  if (!string) {
    string = kxString_ctor(nullptr, true);
    owned = true;
  }
  if (string) kxString_set(string, text);
}

kxStringKey::~kxStringKey() {
  if (owned) {
    kxOOP_release(string);
  } else {
    if (ring.keysInUse > 0) --ring.keysInUse;
  }
}

void kxString::classInit(kxClassRecord*) { ring.release(); }

void kxString::classDestroy(kxClassRecord*) { ring.release(); }

// The block: the size of the byte array (text length plus 1, or 0), then those bytes.
bool kxString::write(kxString* self, kxDataStream* stream) {
  kxInt32 count = byteCount(self);
  return kxDataStream_writeInt(stream, count) && (count == 0 || kxDataStream_writeRawBytes(stream, bytes(self), count));
}

// The string changes only when the whole block was read and ends with its zero byte.
bool kxString::read(kxString* self, kxDataStream* stream, kxUInt32) {
  kxInt32 count = 0;
  if (!kxDataStream_readInt(stream, &count) || !kxObjectStream_countFits(stream, count, 1)) return false;
  if (count == 0) {
    kxString_clear(self);
    return true;
  }
  // Most stored texts are names: those are read on the stack, the rest through the heap.
  char small[256];
  std::vector<char> large(count > kxInt32(sizeof small) ? static_cast<size_t>(count) : 0);
  char* stored = large.empty() ? small : large.data();
  if (kxDataStream_readRawBytes(stream, stored, count) != count || stored[count - 1] != '\0') return false;
  return setBytes(self, stored, count - 1) != nullptr;
}
