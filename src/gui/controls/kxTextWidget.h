// kxTextWidget: a rich-text document in a scrolling view, with a caret the user moves with the
// arrows, Home and End, selects with the mouse or with the left Shift key held, types into, breaks
// lines in and deletes from. The document, its layout and the editing cursor are the rich-text
// engine's; the widget owns one document and one cursor, turns events into cursor operations,
// paints the document, the selection and the caret, and keeps the caret in view.
// Class-wide state: one paragraph through which every typed character is inserted.
#pragma once

#include "kxBaseScrollable.h"

struct kxCaret;
struct kxPainter;
struct kxString;
struct kxTextCursor;
struct kxTextDocument;

#define kxTextWidget_METHODS(X, C)                                                               \
  X(C, OVERRIDE, create)                                                                         \
  /* Key presses are consumed; editing keys do nothing in a read-only widget. */                 \
  X(C, OVERRIDE, processKeyEvent)                                                                \
  X(C, OVERRIDE, processMouseEvent)                                                              \
  X(C, OVERRIDE, handleTextInput)                                                                \
  /* Clears the selection, puts the cursor at the start and gives the document the text (markup  \
     for text type 1, falling back to plain text). Null empties it. */                           \
  X(C, NEW, void, setText, kxString* text)                                                       \
  /* The document's text, owned by the document. */                                              \
  X(C, NEW, kxString*, getText)                                                                  \
  /* Slot of the viewport's "painted". */                                                        \
  X(C, NEW, void, paintViewPort, kxWidget* viewPort, kxPainter* painter)                         \
  /* Slot of "viewPortSizeChanged": the bars describe the document's content size. */            \
  X(C, NEW, void, updateViewPort)                                                                \
  /* Slot of "scrollView": stores the offsets. */                                                \
  X(C, NEW, void, scrollView, kxInt32 x, kxInt32 y)                                              \
  /* 0 none, 1 at word boundaries, 2 anywhere. */                                                \
  X(C, NEW, void, setWrapMode, kxInt32 mode)                                                     \
  X(C, NEW, kxInt32, getWrapMode)                                                                \
  /* Takes the document (released with the widget), releasing the previous one; null ignored. */ \
  X(C, NEW, void, setDocument, kxTextDocument* document)                                         \
  /* The widget's own document and cursor (not copies). */                                       \
  X(C, NEW, kxTextDocument*, getDocument)                                                        \
  /* Slot of the document's "sigCursorMoved": places the caret and scrolls it into view. */      \
  X(C, NEW, void, slotCursorMoved, kxTextCursor* cursor)                                         \
  /* Slot of the document's "sigTexLayoutChanged". */                                            \
  X(C, NEW, void, slotTextLayoutChanged)                                                         \
  X(C, NEW, kxTextCursor*, getCursor)                                                            \
  X(C, NEW, void, setReadOnly, bool readOnly)                                                    \
  X(C, NEW, bool, getReadOnly)                                                                   \
  /* 1 markup, 0 plain text: forwarded to the document. */                                       \
  X(C, NEW, kxInt32, getTextType)                                                                \
  X(C, NEW, void, setTextType, kxInt32 type)                                                     \
  X(C, CLASS_HOOK, classInit)                                                                    \
  X(C, CLASS_HOOK, classDestroy)

#define kxTextWidget_FIELDS(X, C) \
  X(C, OWN, kxCaret, caret)       \
  X(C, OWN, kxTextCursor, cursor) \
  /* All three owned. */          \
  X(C, LATER, kxTextDocument, document)
struct kxTextWidget : kxBaseScrollable {
  KX_MEMBERS(kxTextWidget, kxBaseScrollable)
  KX_FIELDS(kxTextWidget)
  kxInt32 scrollX;
  kxInt32 scrollY;
  // A press started a selection drag not released yet.
  kxUInt8 pressed;
  kxUInt8 readOnly;
  // The left Shift key is held and the selection anchor placed.
  kxUInt8 shiftSelecting;
};
KX_CLASS(kxTextWidget)
