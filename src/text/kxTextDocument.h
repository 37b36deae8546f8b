// kxTextDocument: the model behind every piece of rich text on screen. It turns a text, markup
// or plain, into a flat list of elements (one per byte, inline images, then the end element),
// keeps the default font and colours and the named colour and font tables, lays the elements out
// in one of three wrap modes and paints those that meet an area. Every layout emits
// "sigTexLayoutChanged" then "sigNeedRepaint".
#pragma once

#include "kxGeometry.h"
#include "kxObject.h"
#include "kxTextCells.h"
#include "kxTextLines.h"

struct kxBaseTextElement;
struct kxDocumentColorTable;
struct kxDocumentFontTable;
struct kxByteColor;
struct kxFont;
struct kxPainter;
struct kxString;
struct kxTextCursor;

// One layout of a document's lines: its id (0: none) and the wrap width it was made for.
struct kxTextLayoutSlot {
  kxUInt32 id;
  kxInt32 wrapWidth;
};

// Wrap modes.
enum kxTextWrap : kxInt32 { kxTextWrap_None = 0, kxTextWrap_Word = 1, kxTextWrap_Any = 2 };

#define kxTextDocument_METHODS(X, C)                                                            \
  X(C, OVERRIDE, create)                                                                        \
  X(C, OVERRIDE, destroy)                                                                       \
  /* Copies the colour (null: none) and asks for a repaint when one is given. */                \
  X(C, NEW, void, setBgColor, const kxByteColor* color)                                         \
  X(C, NEW, kxByteColor*, getBgColor)                                                           \
  /* Copies the colour; null leaves the foreground unchanged. */                                \
  X(C, NEW, void, setFgColor, const kxByteColor* color)                                         \
  X(C, NEW, kxByteColor*, getFgColor)                                                           \
  /* The default font, taking effect at the next setText; not owned. */                         \
  X(C, NEW, void, setFont, kxFont* font)                                                        \
  X(C, NEW, kxFont*, getFont)                                                                   \
  X(C, NEW, kxSize, getContentSize)                                                             \
  /* Paints the elements meeting area (content coordinates; null: all) from the origin. */      \
  X(C, NEW, void, paint, kxPainter* painter, const kxRect* area)                                \
  X(C, NEW, kxInt32, getNumRows)                                                                \
  X(C, NEW, kxInt32, getNumCols)                                                                \
  X(C, NEW, void, setWrapMode, kxInt32 mode)                                                    \
  X(C, NEW, kxInt32, getWrapMode)                                                               \
  /* Replaces the content with text (null: empty) and lays it out. */                           \
  X(C, NEW, void, setText, kxString* text)                                                      \
  /* The text last given to setText, owned by the document. */                                  \
  X(C, NEW, kxString*, getText)                                                                 \
  /* Lays out what the size changes and tells: nothing is laid out again for the width of the   \
     last layout or of the one before, nor without wrapping. */                                 \
  X(C, NEW, void, setViewportSize, kxSize size)                                                 \
  X(C, NEW, kxSize, getViewportSize)                                                            \
  /* False when index is not an element's; else copies its rectangle. */                        \
  X(C, NEW, bool, getCharacterRect, kxInt32 index, kxRect* out)                                 \
  /* Lays every element out anew; after elements were changed other than through the document's \
     own edits, this is the layout that sees it. */                                             \
  X(C, NEW, void, layoutText)                                                                   \
  /* The advance of code in font; 0 without a font. */                                          \
  X(C, NEW, kxInt32, getGlyphWidth, kxFont* font, kxInt32 code)                                 \
  /* The element under a content point, else the last one whose row holds y; -1 when none. */   \
  X(C, NEW, kxInt32, getCharacterPos, kxInt32 x, kxInt32 y)                                     \
  X(C, NEW, kxUInt8, getTextType)                                                               \
  /* Stores the type; a new type applies the text again. */                                     \
  X(C, NEW, void, setTextType, kxUInt8 type)                                                    \
  /* The colour stored under name, owned by the document; null when none. */                    \
  X(C, NEW, kxByteColor*, getTableColor, kxString* name)                                        \
  /* The font stored under name; null when none. */                                             \
  X(C, NEW, kxFont*, getTableFont, kxString* name)                                              \
  /* Stores font under name (replacing); returns font. */                                       \
  X(C, NEW, kxFont*, addTableFont, kxString* name, kxFont* font)                                \
  /* Stores the colour under name (overwriting in place); returns the stored colour, valid as   \
     long as the document lives. */                                                             \
  X(C, NEW, kxByteColor*, addTableColor, kxString* name, const kxByteColor* color)              \
  /* The layout changed (sizes, rows). */                                                       \
  X(C, SIGNAL_AT_CREATE, "sigTexLayoutChanged")                                                 \
  /* Something shown changed: paint again. */                                                   \
  X(C, SIGNAL_AT_CREATE, "sigNeedRepaint")                                                      \
  /* (cursor): a cursor of the document moved. */                                               \
  X(C, SIGNAL_AT_CREATE, "sigCursorMoved", kxTextCursor*)

#define kxTextDocument_FIELDS(X, C)           \
  X(C, OWN, kxString, text)                   \
  /* The default font, owned elsewhere. */    \
  X(C, LINK, kxFont, font)                    \
  /* Named colours and fonts. */              \
  X(C, OWN, kxDocumentColorTable, colorTable) \
  X(C, OWN, kxDocumentFontTable, fontTable)

struct kxTextDocument : kxObject {
  KX_MEMBERS(kxTextDocument, kxObject)
  kxInt32 wrapMode;
  // The elements in text order, owned; empty or ending with the end element. Characters are
  // kept as cells until an element is asked for (kxTextDocument_elementAt).
  kxTextCells elements;
  KX_FIELDS(kxTextDocument)
  kxByteColor* bgColor;
  kxByteColor* fgColor;
  kxSize contentSize;
  kxSize viewportSize;
  kxInt32 numRows;
  kxInt32 numCols;
  kxUInt8 textType;
  // The text is the characters' own (a plain text that made them): text is empty and getText
  // fills it from them.
  kxUInt8 textInCells;
  // While above 0, layouts wait (layoutPending notes one was asked for) until the last hold ends.
  kxInt32 layoutHolds;
  kxUInt8 layoutPending;
  // Each line's layout, numRows of them while linesValid, so that an edit lays out only its lines
  // and a paint or hit test reads only the lines it meets.
  kxTextLines lines;
  kxUInt8 linesValid;
  // The lines are laid out for two wrap widths at once, so that a width going back and forth (the
  // viewport losing and regaining a scroll bar's room) lays nothing out again: layouts[shown] is
  // the layout answered, the other one is kept up to date with the edits while its id is not 0.
  // The elements' positions are written where they are read (a line at a time) and kept written
  // at every change in the lines that hold element objects.
  kxTextLayoutSlot layouts[2];
  kxInt32 shown;
  kxUInt32 lastLayoutId;
  // Elements were made while the lines were not known: the next layout looks for them.
  kxUInt8 elementsUnseen;
  // Since the last layout of laidOutCount elements, the edits changed those from editFrom on
  // (none when it is the count or more) except the last editTail.
  kxInt32 laidOutCount;
  kxInt32 editFrom;
  kxInt32 editTail;
};
KX_CLASS(kxTextDocument)

// The element at index (no check); owned by the document. A character's element is made when it
// is first asked for and kept from then on; null when memory runs out.
kxBaseTextElement* kxTextDocument_elementAt(kxTextDocument* doc, kxInt32 index);
inline kxInt32 kxTextDocument_count(kxTextDocument* doc) { return doc->elements.count; }
// What the element at index (no check) is, without making it. Its rectangle is the layout's once
// a span holding it was asked for (kxTextDocument_spanOf) or its rectangle (getCharacterRect).
inline kxTextItem kxTextDocument_item(kxTextDocument* doc, kxInt32 index) { return {&doc->elements, index}; }
// The elements from first up to end (exclusive) that the band of content rows from top, height
// high, may meet: every element outside them lies wholly above or below the band, as the last
// layout placed it; their positions are written. The whole list while the lines are not known
// (the positions are then those last written, and unknown while edits wait for a layout).
struct kxTextSpan {
  kxInt32 first, end;
};
kxTextSpan kxTextDocument_spanOf(kxTextDocument* doc, kxInt32 top, kxInt32 height);
// Inserts one character element per byte of text before index (the end element first when the
// list is empty); colours are copied. Returns how many were inserted; no layout.
kxInt32 kxTextDocument_insertChars(kxTextDocument* doc, kxInt32 index, const char* text, kxInt32 length, kxFont* font,
                                   const kxByteColor* bg, const kxByteColor* fg);
// Inserts element before index, the end element in font first when the list is empty. The
// document takes the element, and releases it at once when memory runs out. No layout.
void kxTextDocument_insertElement(kxTextDocument* doc, kxInt32 index, kxBaseTextElement* element, kxFont* font);
// Releases and removes up to count elements from index on, never the end element. Returns how
// many went; no layout.
kxInt32 kxTextDocument_removeElements(kxTextDocument* doc, kxInt32 index, kxInt32 count);
// Lays out what the document's edits changed since the last layout: the lines they touched, the
// later lines only moved by the change of height. The result is what layoutText gives, and the
// same signals follow.
void kxTextDocument_layoutChanges(kxTextDocument* doc);
// Holds the layouts back (holds nest), so that many edits cost one layout: releasing the last hold
// lays out once when a layout was asked for meanwhile.
void kxTextDocument_holdLayout(kxTextDocument* doc);
void kxTextDocument_releaseLayout(kxTextDocument* doc);
// Releases every element and empties the list.
void kxTextDocument_clearElements(kxTextDocument* doc);
