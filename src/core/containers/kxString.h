// kxString: the text object. A byte string stored zero-terminated; its length counts the bytes
// before the first zero. No character-set conversion: the text is whatever bytes the caller
// stored. A string "without bytes" (none stored, not even a terminator) differs from one holding
// only the terminator in comparisons and in find.
//
// The bytes live in the string itself while they fit its local room (names, labels and numbers
// do), so such a string is a single small block; longer texts take one heap block of their own,
// given back when the text shrinks into the local room again. The string holds no pointer into
// itself, so containers may move it by its bytes.
//
// The class functions hand out temporaries from a ring of 256 strings that belongs to the calling
// thread: callers neither keep nor release them, and the thread's 256th later temporary reuses
// the slot. A thread's ring is released when the thread ends (the main thread's also at
// classDestroy). Only newString and newStringF advance the ring: the framework's own lookups
// take a kxStringKey, so making objects or reading properties never overwrites a temporary a
// caller still holds.
#pragma once

#include "kxTypedArrays.h"

struct kxString;
struct kxStringArray;

#define kxString_METHODS(X, C)                                                                          \
  X(C, OVERRIDE, read)                                                                                  \
  X(C, OVERRIDE, write)                                                                                 \
  X(C, OVERRIDE, create)                                                                                \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxString* destination)                                         \
  X(C, OVERRIDE_AS, bool, assign, kxString* source)                                                     \
  X(C, OVERRIDE, destroy)                                                                               \
  X(C, OVERRIDE_AS, bool, isEqual, kxString* other)                                                     \
  X(C, OVERRIDE_AS, bool, isLess, kxString* other)                                                      \
  X(C, OVERRIDE_AS, bool, isMajor, kxString* other)                                                     \
  /* Copies the text and its terminator (null empties the string to no bytes); returns the string,      \
     or null when the bytes cannot be stored. */                                                        \
  X(C, NEW, kxString*, set, const char* text)                                                           \
  /* Appends the other's text; returns the string, or null when the bytes cannot be stored. */          \
  X(C, NEW, kxString*, cat, kxString* other)                                                            \
  /* The text, owned by the string and valid until it changes or moves (a short text lives inside      \
     the string, so a container that moves its strings moves their texts); a static "" when empty. */  \
  X(C, NEW, const char*, get)                                                                           \
  /* The number of bytes before the first zero; 0 without bytes. */                                     \
  X(C, NEW, kxInt32, length)                                                                            \
  X(C, NEW, bool, isEmpty)                                                                              \
  /* Empties the string to no bytes; never fails. */                                                    \
  X(C, NEW, void, clear)                                                                                \
  /* Removes count bytes from index; an empty text or a range not inside the text changes nothing.      \
     Returns the string. */                                                                             \
  X(C, NEW, kxString*, removeAt, kxInt32 index, kxInt32 count)                                          \
  /* Inserts the byte before position (-1 appends to the text); other negative positions change         \
     nothing. Returns the string. */                                                                    \
  X(C, NEW, kxString*, insertChar, kxInt32 position, char byte)                                         \
  /* Appends the non-empty pieces between separators to array; true when the array then holds any       \
     string, false for a null array. */                                                                 \
  X(C, NEW, bool, charSplit, char separator, kxStringArray* array)                                      \
  /* Removes the pattern in passes until none is left; the number of passes, 0 when nothing changed. */ \
  X(C, NEW, kxInt32, removeString, const char* pattern)                                                 \
  /* atof of the text; 0 for an empty text. */                                                          \
  X(C, NEW, double, toFloat)                                                                            \
  /* atoi of the text (wrapping beyond 32 bits); 0 for an empty text. */                                \
  X(C, NEW, kxInt32, toInt)                                                                             \
  /* Replaces every non-overlapping pattern (null replacement: removes it); nothing for a null or       \
     empty pattern, a string without bytes, or a result of 2^31 bytes or more. */                       \
  X(C, NEW, void, replace, const char* pattern, const char* replacement)                                \
  /* The byte position of other's text (mode 0 exact, 1 ignoring case); -1 when absent, for another     \
     mode, a null other or a string without bytes; 0 for an empty pattern. */                           \
  X(C, NEW, kxInt32, find, kxString* other, kxInt32 mode)                                               \
  /* Always null. */                                                                                    \
  X(C, NEW, const char*, getUtf8)                                                                       \
  X(C, RESERVED, reserved1)                                                                             \
  X(C, RESERVED, reserved2)                                                                             \
  /* Stores the printf-style text (the format itself when it cannot be formatted; null empties).        \
     Returns the string. */                                                                             \
  X(C, NEW, kxString*, format, const char* format, ...)                                                 \
  /* Returns the string. */                                                                             \
  X(C, NEW, kxString*, toLower)                                                                         \
  /* Returns the string. */                                                                             \
  X(C, NEW, kxString*, toUpper)                                                                         \
  /* Cuts the text to length, or pads it with fill; a negative length or a zero fill pads nothing. */   \
  X(C, NEW, void, resize, kxInt32 length, char fill)                                                    \
  /* Reverses the bytes of the text; returns the string. */                                             \
  X(C, NEW, kxString*, invert)                                                                          \
  /* A temporary holding the text (no bytes for null); it belongs to the calling thread's ring. */      \
  X(C, CLASS_FN, kxString*, newString, const char* text)                                                \
  /* A temporary holding the formatted text (the format itself when formatting fails); it belongs to    \
     the calling thread's ring. */                                                                      \
  X(C, CLASS_FN, kxString*, newStringF, const char* format, ...)                                        \
  /* The string's text, owned by the string; "" for a null string. */                                   \
  X(C, CLASS_FN, const char*, getAscii, kxString* string)                                               \
  /* A new string (reference count 0, owned by the caller) holding the array's bytes followed by a      \
     zero byte; null for a null array or one whose elements are not single bytes. */                    \
  X(C, CLASS_FN, kxString*, fromByteArray, kxCharArray* bytes)                                          \
  /* Replaces each "$(NAME)" in the string by the variable's value. False at the first variable that    \
     is not set or whose name exceeds 127 bytes: its name (cut at 127 bytes) goes into missingName      \
     (at least 128 bytes, may be null) and the replacements made so far stay. */                        \
  X(C, CLASS_FN, bool, expandEnvStrings, kxString* string, char* missingName)                           \
  X(C, CLASS_HOOK, classInit)                                                                           \
  X(C, CLASS_HOOK, classDestroy)
#define kxString_FIELDS(X, C) \
  /* Always empty; null in a string made by create, an empty array of its own in a copy. */ \
  X(C, LATER, kxUtfCharArray, utfChars)

// The bytes a string keeps in itself: what is left of a 64-byte block, a small heap bin, once
// the string's other members are placed. A text of up to this many bytes less its terminator
// needs no block of its own.
constexpr kxInt32 kxStringLocalBytes =
    static_cast<kxInt32>(64 - sizeof(kxBaseClass) - sizeof(kxUtfCharArray*) - 2 * sizeof(kxInt32));

struct kxString : kxBaseClass {
  KX_MEMBERS(kxString, kxBaseClass)
  KX_FIELDS(kxString)
  // The bytes stored: the text, its terminator and whatever bytes were stored behind a zero; 0
  // without bytes. Up to kxStringLocalBytes they are in store.local, beyond in store.heap.
  kxInt32 count;
  // The bytes before the first zero, kept by every operation so that none scans for it.
  kxInt32 knownLength;
  union {
    char local[kxStringLocalBytes];
    struct {
      char* block;  // owned, kxm memory
      kxInt32 room;  // the bytes the block can hold
    } heap;
  } store;
};

static_assert(sizeof(kxString) == 64, "a string and its local bytes fill one 64-byte heap bin");

KX_CLASS(kxString)

// A new string holding the text (null: without bytes), kept for the process (kxOOP_keepForever),
// so that any number of holders and threads may share it; null when it cannot be made.
kxString* kxString_newKeptForever(const char* text);

// The text as a kxString for one lookup in a map or set, for the scope of the key. Keys belong to
// the calling thread and are kept apart from newString's ring, so code between a caller's
// newString and the operation it feeds may look up as many keys as it likes. Keys nest (a lookup
// may need another while one is alive) and must end in the reverse order they began, as scoped
// objects do. get() is null only when no string could be made.
class kxStringKey {
 public:
  explicit kxStringKey(const char* text);
  ~kxStringKey();
  kxStringKey(const kxStringKey&) = delete;
  kxStringKey& operator=(const kxStringKey&) = delete;

  kxString* get() const { return string; }

 private:
  kxString* string;
  bool owned;
};
