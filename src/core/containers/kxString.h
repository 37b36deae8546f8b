// kxString: the text object. A byte string stored zero-terminated in a kxCharArray; its length
// counts the bytes before the first zero. No character-set conversion: the text is whatever bytes
// the caller stored. A string "without bytes" (empty chars) differs from one holding only the
// terminator in comparisons and in find.
//
// The class functions hand out temporaries from a ring of 256 strings that belongs to the calling
// thread: callers neither keep nor release them, and the thread's 256th later temporary reuses
// the slot. A thread's ring is released when the thread ends (the main thread's also at
// classDestroy).
#pragma once

#include "kxTypedArrays.h"

struct kxString;
struct kxStringArray;

struct kxString_VT : kxBaseClass_VT {
  kxString* (*set)(kxString* self, const char* text);
  kxString* (*cat)(kxString* self, kxString* other);
  const char* (*get)(kxString* self);
  kxInt32 (*length)(kxString* self);
  bool (*isEmpty)(kxString* self);
  void (*clear)(kxString* self);
  kxString* (*removeAt)(kxString* self, kxInt32 index, kxInt32 count);
  kxString* (*insertChar)(kxString* self, kxInt32 position, char byte);
  bool (*charSplit)(kxString* self, char separator, kxStringArray* array);
  kxInt32 (*removeString)(kxString* self, const char* pattern);
  double (*toFloat)(kxString* self);
  kxInt32 (*toInt)(kxString* self);
  void (*replace)(kxString* self, const char* pattern, const char* replacement);
  kxInt32 (*find)(kxString* self, kxString* other, kxInt32 mode);
  const char* (*getUtf8)(kxString* self);
  kxFuncPtr reserved1;
  kxFuncPtr reserved2;
  kxString* (*format)(kxString* self, const char* format, ...);
  kxString* (*toLower)(kxString* self);
  kxString* (*toUpper)(kxString* self);
  void (*resize)(kxString* self, kxInt32 length, char fill);
  kxString* (*invert)(kxString* self);
};

struct kxString_CT : kxClassFunctions {
  kxString* (*newString)(kxClassRecord* record, const char* text);
  kxString* (*newStringF)(kxClassRecord* record, const char* format, ...);
  const char* (*getAscii)(kxClassRecord* record, kxString* string);
  kxString* (*fromByteArray)(kxClassRecord* record, kxCharArray* bytes);
  bool (*expandEnvStrings)(kxClassRecord* record, kxString* string, char* missingName);
};

struct kxString : kxBaseClass {
  kxCharArray* chars;
  kxUtfCharArray* utfChars;

  static bool create(kxString* self);
  static bool read(kxString* self, kxDataStream* stream, kxUInt32 version);
  static bool write(kxString* self, kxDataStream* stream);
  static kxBaseClass* clone(kxString* self, kxString* destination);
  static bool assign(kxString* self, kxString* source);
  static void destroy(kxString* self);
  static bool isEqual(kxString* self, kxString* other);
  static bool isLess(kxString* self, kxString* other);
  static bool isMajor(kxString* self, kxString* other);
  static kxString* set(kxString* self, const char* text);
  static kxString* cat(kxString* self, kxString* other);
  static const char* get(kxString* self);
  static kxInt32 length(kxString* self);
  static bool isEmpty(kxString* self);
  static void clear(kxString* self);
  static kxString* removeAt(kxString* self, kxInt32 index, kxInt32 count);
  static kxString* insertChar(kxString* self, kxInt32 position, char byte);
  static bool charSplit(kxString* self, char separator, kxStringArray* array);
  static kxInt32 removeString(kxString* self, const char* pattern);
  static double toFloat(kxString* self);
  static kxInt32 toInt(kxString* self);
  static void replace(kxString* self, const char* pattern, const char* replacement);
  static kxInt32 find(kxString* self, kxString* other, kxInt32 mode);
  static const char* getUtf8(kxString* self);
  static kxString* format(kxString* self, const char* format, ...);
  static kxString* toLower(kxString* self);
  static kxString* toUpper(kxString* self);
  static void resize(kxString* self, kxInt32 length, char fill);
  static kxString* invert(kxString* self);

  static kxString* newString(kxClassRecord* record, const char* text);
  static kxString* newStringF(kxClassRecord* record, const char* format, ...) __attribute__((format(printf, 2, 3)));
  static const char* getAscii(kxClassRecord* record, kxString* string);
  static kxString* fromByteArray(kxClassRecord* record, kxCharArray* bytes);
  static bool expandEnvStrings(kxClassRecord* record, kxString* string, char* missingName);
  static void classInit(kxClassRecord* record);
  static void classDestroy(kxClassRecord* record);
};

KX_CLASS(kxString, kxBaseClass, kxString_VT, kxString_CT)

// Copies the text and its terminator (null empties the string to no bytes); returns the string,
// or null when the bytes cannot be stored.
KX_VIRTUAL(kxString, set)
// Appends the other's text; returns the string, or null when the bytes cannot be stored.
KX_VIRTUAL(kxString, cat)
// The text, owned by the string and valid until it changes; a static "" when empty.
KX_VIRTUAL(kxString, get)
// The number of bytes before the first zero; 0 without bytes.
KX_VIRTUAL(kxString, length)
KX_VIRTUAL(kxString, isEmpty)
// Empties the string to no bytes; never fails.
KX_VIRTUAL(kxString, clear)
// Removes count bytes from index; an empty text or a range not inside the text changes nothing.
// Returns the string.
KX_VIRTUAL(kxString, removeAt)
// Inserts the byte before position (-1 appends to the text); other negative positions change
// nothing. Returns the string.
KX_VIRTUAL(kxString, insertChar)
// Appends the non-empty pieces between separators to array; true when the array then holds any
// string, false for a null array.
KX_VIRTUAL(kxString, charSplit)
// Removes the pattern in passes until none is left; the number of passes, 0 when nothing changed.
KX_VIRTUAL(kxString, removeString)
// atof of the text; 0 for an empty text.
KX_VIRTUAL(kxString, toFloat)
// atoi of the text (wrapping beyond 32 bits); 0 for an empty text.
KX_VIRTUAL(kxString, toInt)
// Replaces every non-overlapping pattern (null replacement: removes it); nothing for a null or
// empty pattern, a string without bytes, or a result of 2^31 bytes or more.
KX_VIRTUAL(kxString, replace)
// The byte position of other's text (mode 0 exact, 1 ignoring case); -1 when absent, for another
// mode, a null other or a string without bytes; 0 for an empty pattern.
KX_VIRTUAL(kxString, find)
// Always null.
KX_VIRTUAL(kxString, getUtf8)
// Stores the printf-style text (the format itself when it cannot be formatted; null empties).
// Returns the string.
KX_VIRTUAL(kxString, format)
// Returns the string.
KX_VIRTUAL(kxString, toLower)
// Returns the string.
KX_VIRTUAL(kxString, toUpper)
// Cuts the text to length, or pads it with fill; a negative length or a zero fill pads nothing.
KX_VIRTUAL(kxString, resize)
// Reverses the bytes of the text; returns the string.
KX_VIRTUAL(kxString, invert)

// The class functions, called through kxString's class-function table.

// A temporary holding the text (no bytes for null); it belongs to the calling thread's ring.
kxString* kxString_newString(const char* text);

// A temporary holding the formatted text (the format itself when formatting fails); it belongs to
// the calling thread's ring.
template <class... A>
kxString* kxString_newStringF(const char* format, A... args) {
  kxClassEngine<kxString>::ensureRegistered();
  return kxCT<kxString>()->newStringF(kxStringClass_Instance(), format, args...);
}

// The string's text, owned by the string; "" for a null string.
const char* kxString_getAscii(kxString* string);

// A new string (reference count 0, owned by the caller) holding the array's bytes followed by a
// zero byte; null for a null array or one whose elements are not single bytes.
kxString* kxString_fromByteArray(kxCharArray* bytes);

// Replaces each "$(NAME)" in the string by the variable's value. False at the first variable that
// is not set or whose name exceeds 127 bytes: its name (cut at 127 bytes) goes into missingName
// (at least 128 bytes, may be null) and the replacements made so far stay.
bool kxString_expandEnvStrings(kxString* string, char* missingName);
