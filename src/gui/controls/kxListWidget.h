// kxListWidget: a scrolling vertical list of text rows, each optionally led by an image, with
// single or multiple selection. The rows are kxListWidgetElement objects that the list owns; an
// element handed to an add or insert operation becomes the list's, and deleteElement, clear and
// the list's end release it. Lists of elements given as arguments stay the caller's.
//
// Layout: visible rows are stacked from y = 0 in list order; each row is as tall as the tallest
// visible row up to it and as wide as the widest so far (running maxima), so rows are sorted by
// y. Hidden rows take no room but keep their index (for the stripes) and count.
// Painting and hit tests look up the rows that meet the viewport by their y, so their cost
// follows the visible rows, not the list's length. Rows added at the end are laid out alone,
// after the rows before them, as long as nothing those rows' sizes depend on changed (their
// elements' setters, the default font, the image size); any other change of the sequence, and
// every pass that an add or insert did not ask for, lays every row out again. A text edited in
// place, behind the element's setText, shows at the next updateContent.
// selectionMode 1: a Shift- or Ctrl-click toggles a row and keeps the others; any other value:
// single selection.
// Signals: "elementClicked" (element) after a left press on a row updated the selection;
// "elementDoubleClicked" (element) on a left double press on a row; "selectionChanged" () after
// every left press in the list and from setSelectedElements with a non-empty list.
#pragma once

#include "kxBaseScrollable.h"

struct kxFont;
struct kxListWidgetElement;
struct kxPainter;
struct kxPtrArray;
struct kxPtrList;

#define kxListWidget_METHODS(X, C)                                                              \
  X(C, OVERRIDE, create)                                                                        \
  X(C, OVERRIDE, destroy)                                                                       \
  X(C, OVERRIDE, processMouseEvent)                                                             \
  /* Runs the layout pass: (widest row, total height). */                                       \
  X(C, OVERRIDE, getPreferredSize)                                                              \
  /* Slot of the viewport's "painted". */                                                       \
  X(C, NEW, void, paintViewPort, kxWidget* viewPort, kxPainter* painter)                        \
  X(C, NEW, void, addElement, kxListWidgetElement* element)                                     \
  X(C, NEW, void, addElements, kxPtrList* elements)                                             \
  /* Before the element at index; -1, or an index with no element, appends. Null is ignored. */ \
  X(C, NEW, void, insertElement, kxInt32 index, kxListWidgetElement* element)                   \
  /* Moves the given elements in: appended in order for -1 or an index with no element, else    \
     each inserted before the previous one, starting before the element at index. */            \
  X(C, NEW, void, insertElements, kxInt32 index, kxPtrList* elements)                           \
  /* Releases the element when it is in the list; nothing otherwise. */                         \
  X(C, NEW, void, deleteElement, kxListWidgetElement* element)                                  \
  /* Slot of "viewPortSizeChanged": lays the rows out and fits the bars to them. */             \
  X(C, NEW, void, updateViewPort)                                                               \
  /* Slot of "scrollView": stores the offsets. */                                               \
  X(C, NEW, void, scrollView, kxInt32 x, kxInt32 y)                                             \
  /* Empties out, then appends the selected elements in list order; out stays the caller's. */  \
  X(C, NEW, void, getSelectedElements, kxPtrList* out)                                          \
  /* Selects the given elements (others keep their state) and emits "selectionChanged"; nothing \
     for an empty or null list. */                                                              \
  X(C, NEW, void, setSelectedElements, kxPtrList* elements)                                     \
  /* The first visible row at (x, y) in the list's coordinates, or null; owned by the list. */  \
  X(C, NEW, kxListWidgetElement*, getElementAt, kxInt32 x, kxInt32 y)                           \
  /* Unselects every row; no signal. */                                                         \
  X(C, NEW, void, clearSelection)                                                               \
  /* The element's position, or -1 when it is not in the list. */                               \
  X(C, NEW, kxInt32, getIndexFromElement, kxListWidgetElement* element)                         \
  /* The element at index, or null; owned by the list. */                                       \
  X(C, NEW, kxListWidgetElement*, getElementFromIndex, kxInt32 index)                           \
  /* Releases every element and scrolls back to the origin. */                                  \
  X(C, NEW, void, clear)                                                                        \
  X(C, NEW, void, setAlternateRowColor, bool on)                                                \
  X(C, NEW, bool, getAlternateRowColor)                                                         \
  X(C, NEW, void, setImageSize, kxSize size)                                                    \
  X(C, NEW, kxSize, getImageSize)                                                               \
  X(C, NEW, kxInt32, getCount)                                                                  \
  /* Natural order of the texts: descending for 0, ascending for any other value. */            \
  X(C, NEW, void, sortItems, kxInt32 order)                                                     \
  X(C, NEW, void, setSelectionMode, kxInt32 mode)                                               \
  X(C, NEW, kxInt32, getSelectionMode)                                                          \
  /* (element): an element was clicked or double-clicked; (): the selection changed. */         \
  X(C, SIGNAL, "elementClicked", kxListWidgetElement*)                                          \
  X(C, SIGNAL, "elementDoubleClicked", kxListWidgetElement*)                                    \
  X(C, SIGNAL, "selectionChanged")

// Where the last layout pass ended and what its rows' sizes depended on besides the rows.
struct kxListWidgetLayoutEnd {
  // The elements it covered, in list order; -1 once the sequence changed otherwise than at its end.
  kxInt32 count;
  kxInt32 widest;
  kxInt32 running;
  kxInt32 y;
  // kxListWidgetElement_changes() at the pass.
  kxUInt32 changes;
  kxFont* font;
  kxSize imageSize;
};

#define kxListWidget_FIELDS(X, C)                                                                                   \
  /* Owned elements in display order. */                                                                            \
  X(C, FRESH, kxPtrList, elements)                                                                                  \
  /* The visible rows of the last layout pass in order (not owned); emptied by every change of the element sequence \
   * until the next pass. */                                                                                        \
  X(C, FRESH, kxPtrArray, rows)
struct kxListWidget : kxBaseScrollable {
  KX_MEMBERS(kxListWidget, kxBaseScrollable)
  KX_FIELDS(kxListWidget)
  kxInt32 scrollX;
  kxInt32 scrollY;
  kxInt32 maxRowHeight;
  kxSize imageSize;
  kxUInt8 alternateRowColor;
  kxInt32 selectionMode;
  kxListWidgetLayoutEnd laidOut;
  // Set while an add at the end has the rows laid out: the pass resumes where the last one ended.
  kxUInt8 appending;
};
KX_CLASS(kxListWidget)

// The compare functions of sortItems: natural order of the elements' texts, 1 / -1 when a comes
// first, -1 / 1 when it comes after, 0 when equal.
int kxListWidget_sortAsc(const void* a, const void* b);
int kxListWidget_sortDesc(const void* a, const void* b);
