// kxTextCursor: an editing position in a document (before the element at that index, 0 to
// N - 1 where N counts the end element) with a selection. Moving makes the document emit
// "sigCursorMoved" with the cursor; every edit lays the document out again (only the lines it
// touched, through kxTextDocument_layoutChanges). The cursor does not reference its document: its owner keeps the document alive. Without a document every query
// answers 0 or false and every edit does nothing.
#pragma once

#include "kxBaseClass.h"

struct kxByteColor;
struct kxFont;
struct kxImage;
struct kxString;
struct kxTextDocument;
struct kxTextParagraph;

// Move codes of kxTextCursor_move.
enum kxTextCursorMove : kxInt32 {
  kxTextCursorMove_Left = 0,
  kxTextCursorMove_Right = 1,
  kxTextCursorMove_Up = 2,
  kxTextCursorMove_Down = 3,
  kxTextCursorMove_DocStart = 4,
  kxTextCursorMove_DocEnd = 5,
  kxTextCursorMove_RowStart = 6,
  kxTextCursorMove_RowEnd = 7
};

#define kxTextCursor_METHODS(X, C)                                                                        \
  X(C, OVERRIDE, create)                                                                                  \
  X(C, NEW, kxTextDocument*, getDocument)                                                                 \
  /* Attaches the document (not referenced) and goes to position 0; the selection stays. */               \
  X(C, NEW, void, setDocument, kxTextDocument* document)                                                  \
  /* Moves by a kxTextCursorMove code; unknown codes and empty documents do nothing. */                   \
  X(C, NEW, void, move, kxInt32 code)                                                                     \
  X(C, NEW, kxInt32, getPosition)                                                                         \
  X(C, NEW, kxInt32, getColumn)                                                                           \
  /* Inserts each snippet's text at the position and moves past it (see insertText for missing            \
     fonts and colours), then lays the document out; the paragraph stays the caller's. */                 \
  X(C, NEW, void, insertParagraph, kxTextParagraph* paragraph)                                            \
  X(C, NEW, bool, isAtEnd)                                                                                \
  X(C, NEW, bool, isAtRowEnd)                                                                             \
  X(C, NEW, bool, isAtStart)                                                                              \
  X(C, NEW, void, deletePreviousChar)                                                                     \
  X(C, NEW, void, deleteNextChar)                                                                         \
  /* Goes to position when it is in 0..N-1 and differs from the current one. */                           \
  X(C, NEW, void, moveTo, kxInt32 position)                                                               \
  X(C, NEW, void, setSelectionStart, kxInt32 value)                                                       \
  X(C, NEW, void, setSelectionEnd, kxInt32 value)                                                         \
  X(C, NEW, kxInt32, getSelectionStart)                                                                   \
  X(C, NEW, kxInt32, getSelectionEnd)                                                                     \
  X(C, NEW, void, clearSelection)                                                                         \
  /* The number of elements the selection holds, bounded by the document's text. */                       \
  X(C, NEW, kxInt32, getSelectionCount)                                                                   \
  /* Removes exactly the elements getSelectionCount counts; never the end element. */                     \
  X(C, NEW, void, deleteSelectedText)                                                                     \
  X(C, NEW, bool, hasSelection)                                                                           \
  /* Inserts the bytes at the position and moves past them; a missing font or colour is taken             \
     from the element at the position (unless a line break), else from the document. */                   \
  X(C, NEW, void, insertText, kxString* text, kxFont* font, const kxByteColor* bg, const kxByteColor* fg) \
  /* Replaces the selection by the image (the element takes a share of it) and moves past it;             \
     null does nothing. */                                                                                \
  X(C, NEW, void, insertImage, kxImage* image)                                                            \
  /* The number of line breaks before the position. */                                                    \
  X(C, NEW, kxInt32, getRowPos)                                                                           \
  /* The position minus the start of its row. */                                                          \
  X(C, NEW, kxInt32, getColPos)

struct kxTextCursor : kxBaseClass {
  KX_MEMBERS(kxTextCursor, kxBaseClass)
  kxTextDocument* document;
  kxInt32 position;
  kxInt32 column;
  kxInt32 selectionStart;
  kxInt32 selectionEnd;
};
KX_CLASS(kxTextCursor)
