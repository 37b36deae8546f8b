// kxTextTagHandler: serves one tag of the markup. The parser finds a handler by its tag name, asks
// it for the open tag's item (newTag), lets it read the tag's arguments and change the new tag
// state (tagStart), hands it the runs of text that end at a tag token (tagData) and tells it when
// the tag closes (tagEnd). Handlers hold no state: one instance per tag serves every parse.
// This base takes no arguments, makes no item, has the empty tag (never matched) and inserts every
// run it is given, so no handler loses text unless it means to.
#pragma once

#include "kxBaseClass.h"

struct kxByteColor;
struct kxFont;
struct kxString;
struct kxStringArray;
struct kxTextCursor;

// One open tag: the item its handler made, and the formatting its runs are inserted with (the
// colours are the document's own or entries of its colour table, never owned here).
struct kxTagState {
  kxBaseClass* item;
  kxFont* font;
  kxByteColor* bg;
  kxByteColor* fg;
};

#define kxTextTagHandler_METHODS(X, C)                                                             \
  /* Reads the tag's arguments (the bytes after its separator, up to the end of the text) into the \
     new state; returns how many argument bytes it took. */                                        \
  X(C, NEW, kxInt32, tagStart, kxTextCursor* cursor, kxTagState* state, const char* arguments)     \
  /* A run that ends at a tag token, in the state's formatting; the text may be changed. */        \
  X(C, NEW, void, tagData, kxTextCursor* cursor, kxTagState* state, kxString* text)                \
  X(C, NEW, void, tagEnd, kxTextCursor* cursor, kxTagState* state)                                 \
  /* The open tag's item, owned by the caller; null when the handler makes none. */                \
  X(C, NEW, kxBaseClass*, newTag, kxTextCursor* cursor)                                            \
  /* The tag name, a constant text. */                                                             \
  X(C, NEW, const char*, getHandledTag)                                                            \
  /* Removes literal line feeds and tabs, then turns the escapes "\n" and "\t" into them. */       \
  X(C, CLASS_FN, void, cleanFormattedString, kxString* text)                                       \
  /* Appends the font's family, size and style code to array; false for a null font or a face      \
     without the three. */                                                                         \
  X(C, CLASS_FN, bool, getFontData, kxFont* font, kxStringArray* array)                            \
  X(C, CLASS_FN, bool, isBufferAtEnd, const char* bytes)                                           \
  /* Splits the arguments (up to the first ";") at "," into array, dropping empty pieces; count    \
     gets the bytes they take with their ";". False at the end of the text, for empty arguments or \
     when no piece was found. */                                                                   \
  X(C, CLASS_FN, bool, extractTags, const char* bytes, kxStringArray* array, kxInt32* count)       \
  /* Appends to out what follows the first "=" after key in argument; false when there is none.    \
   */                                                                                              \
  X(C, CLASS_FN, bool, extractSubTag, const char* key, kxString* argument, kxString* out)

struct kxTextTagHandler : kxBaseClass {
  KX_MEMBERS(kxTextTagHandler, kxBaseClass)
};
KX_CLASS(kxTextTagHandler)

// Cleans the run and inserts it at the cursor in the state's formatting; nothing for an empty run.
void kxTextTagHandler_insertRun(kxTextCursor* cursor, const kxTagState* state, kxString* text);
// Switches the state's font to its variant with the style flag ('b' or 'i') added; the font stays
// when it has no such variant.
void kxTextTagHandler_addStyle(kxTagState* state, char flag);
// Between begin and end (nested pairs count as one), addStyle remembers the variants it found and
// tableColor the table entries it filled on this thread, so that a parse repeating the same tags
// looks each one up once. The fonts must stay loaded and the documents alive meanwhile, as they
// do for the length of a parse.
void kxTextTagHandler_beginMemo();
void kxTextTagHandler_endMemo();
// Reads four integers red, green, blue, alpha from the arguments into the document's colour table
// and points *color at the entry; other argument counts change nothing. Returns the bytes taken.
kxInt32 kxTextTagHandler_tableColor(kxTextCursor* cursor, const char* arguments, kxByteColor** color);
