// kxTreeWidget: the multi-column tree of the toolkit. A viewport shows the rows of a
// kxTreeWidgetElement tree indented by depth, under a horizontal kxHeader with one section per
// column; scroll bars appear when the rows need more room than the viewport has. Rows open and
// close through their expander boxes; the selection is single (mode 0) or multiple with Control
// (mode 1); Delete or Backspace removes the selected rows; a click on a header section sorts
// every level of the tree by that column in natural order (digits by value), first ascending.
//
// The visible rows are a pre-order walk from the root through open rows, rebuilt when needed and
// laid out one under the other: a row is never lower than any row above it. Painting skips rows
// outside the viewport.
//
// Signals: "selectionChanged"(), "elementDoubleClicked"(row), "viewPortSizeChanged"(),
// "scrollView"(int32 x, int32 y).
#pragma once

#include "kxBaseScrollable.h"

struct kxHeader;
struct kxPtrList;
struct kxTreeWidgetElement;

// What a click does to the selection.
enum kxSelectionMode : kxInt32 { kxSelectionMode_Single = 0, kxSelectionMode_Multiple = 1 };

#define kxTreeWidget_METHODS(X, C)                                                                 \
  X(C, OVERRIDE, create)                                                                           \
  X(C, OVERRIDE, destroy)                                                                          \
  /* A copy lists its visible rows anew from its own root. */                                      \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxTreeWidget* destination)                                \
  /* The content size of the layout (which lays the rows out). */                                  \
  X(C, OVERRIDE, getPreferredSize)                                                                 \
  /* Presses select and open rows; double presses open and report rows. */                         \
  X(C, OVERRIDE, processMouseEvent)                                                                \
  /* Delete and Backspace remove the selected rows; then the base handling. */                     \
  X(C, OVERRIDE, processKeyEvent)                                                                  \
  /* A size event spans the header across the top, then the scrollable's placing. */               \
  X(C, OVERRIDE, processWidgetEvent)                                                               \
  /* Runs a pending layout first, so a frame paints rows, header and bars in place. */             \
  X(C, OVERRIDE, validate)                                                                         \
  /* Runs a pending layout once per frame. */                                                      \
  X(C, OVERRIDE, pulse)                                                                            \
  /* Bar ranges and page steps from the layout, the view kept inside the content. */               \
  X(C, NEW, void, updateViewPort)                                                                  \
  /* Stores the offsets and scrolls the header along. */                                           \
  X(C, NEW, void, scrollView, kxInt32 x, kxInt32 y)                                                \
  X(C, NEW, void, paintViewPort, kxWidget* widget, kxPainter* painter)                             \
  /* The visible row at (x, y) (tree coordinates, header height taken off y), owned by the tree;   \
     null when none. */                                                                            \
  X(C, NEW, kxTreeWidgetElement*, getElementAt, kxInt32 x, kxInt32 y)                              \
  /* Clears the selected flag of every visible row; emits nothing. */                              \
  X(C, NEW, void, clearSelection)                                                                  \
  /* Appends the selected visible rows in display order (the tree keeps them). */                  \
  X(C, NEW, void, getSelectedElements, kxPtrList* list)                                            \
  /* Selects the listed rows besides the others and emits "selectionChanged"; nothing for an empty \
     or null list. */                                                                              \
  X(C, NEW, void, setSelectedElements, kxPtrList* list)                                            \
  /* The invisible root, owned by the tree. */                                                     \
  X(C, NEW, kxTreeWidgetElement*, getRootElement)                                                  \
  X(C, NEW, void, addTopElement, kxTreeWidgetElement* element)                                     \
  /* The tree takes ownership of element and its subtree; nothing for null. */                     \
  X(C, NEW, void, insertTopElement, kxInt32 index, kxTreeWidgetElement* element)                   \
  /* Releases a row with its subtree; a row without a parent is left alone. */                     \
  X(C, NEW, void, deleteElement, kxTreeWidgetElement* element)                                     \
  /* Releases every row and scrolls back to the origin. */                                         \
  X(C, NEW, void, clear)                                                                           \
  X(C, NEW, void, setImageSize, kxSize size)                                                       \
  X(C, NEW, kxSize, getImageSize)                                                                  \
  /* 0 is ignored. */                                                                              \
  X(C, NEW, void, setColumnCount, kxInt32 count)                                                   \
  X(C, NEW, kxInt32, getColumnCount)                                                               \
  /* 0 for a missing column. */                                                                    \
  X(C, NEW, kxInt32, getColumnWidth, kxInt32 column)                                               \
  X(C, NEW, void, setColumnWidth, kxInt32 width, kxInt32 column)                                   \
  /* Copies the title and measures the column again from it. */                                    \
  X(C, NEW, void, setColumnText, kxString* text, kxInt32 column)                                   \
  /* The header's own title, or null. */                                                           \
  X(C, NEW, kxString*, getColumnText, kxInt32 column)                                              \
  X(C, NEW, void, setAlternateRowColor, bool alternate)                                            \
  X(C, NEW, bool, getAlternateRowColor)                                                            \
  /* Removes the selected visible rows, each subtree once; emits nothing. */                       \
  X(C, NEW, void, deleteSelectedElements)                                                          \
  /* Sorts every child list by the column's texts: order 1 smallest first, 0 largest first. */     \
  X(C, NEW, void, sortItems, kxInt32 column, kxInt32 order)                                        \
  /* Flips the header's sort order, shows it on the section and sorts by it. */                    \
  X(C, NEW, void, slotSectionClicked, kxInt32 section)                                             \
  X(C, NEW, void, refitColumn, kxInt32 column)                                                     \
  X(C, NEW, void, refitAllColumns)                                                                 \
  X(C, NEW, void, setSelectionMode, kxInt32 mode)                                                  \
  X(C, NEW, kxInt32, getSelectionMode)                                                             \
  /* Hidden columns take no room when rows paint; no relayout. */                                  \
  X(C, NEW, void, setColumnVisible, bool visible, kxInt32 column)                                  \
  X(C, NEW, bool, getColumnVisible, kxInt32 column)                                                \
  /* Lays the rows, bars and viewport out again at the tree's current size, before the next use    \
     of the rows (an event, a frame, a query): many changes in a row cost one layout. */           \
  X(C, OVERRIDE, updateContent)                                                                    \
  /* (element): a row was double-clicked; (): the selection changed. */                            \
  X(C, SIGNAL, "elementDoubleClicked", kxTreeWidgetElement*)                                       \
  X(C, SIGNAL, "selectionChanged")

#define kxTreeWidget_FIELDS(X, C)                                                    \
  /* A child widget after the viewport, so it is painted over the viewport's top. */ \
  X(C, CHILD, kxHeader, header)                                                      \
  /* Owned, level 0, never drawn. */                                                 \
  X(C, LATER, kxTreeWidgetElement, root)
struct kxTreeWidget : kxBaseScrollable {
  KX_MEMBERS(kxTreeWidget, kxBaseScrollable)
  KX_FIELDS(kxTreeWidget)
  // The tallest visible row at the last layout (1 without rows): the wheel's step.
  kxInt32 lineStep;
  kxInt32 scrollX;
  kxInt32 scrollY;
  kxSize imageSize;
  kxUInt8 alternateRows;
  kxInt32 sortColumn;
  kxInt32 selectionMode;
  // The content size of the last layout.
  kxSize contentSize;
  // The visible rows (kxm block of rowCount pointers), valid while rowsValid is set.
  kxTreeWidgetElement** rows;
  kxInt32 rowCount;
  kxUInt8 rowsValid;
  // Set by updateContent: the rows, bars and viewport are laid out before the next use.
  kxUInt8 layoutPending;
};
KX_CLASS(kxTreeWidget)

// Forgets the visible rows after a change of rows or of their open state; the next use lists them
// again and lays them out.
void kxTreeWidget_rowsChanged(kxTreeWidget* tree);
// Runs a pending layout now.
void kxTreeWidget_layoutNow(kxTreeWidget* tree);
// The visible rows in display order (a block owned by the tree, valid until the rows change).
kxTreeWidgetElement** kxTreeWidget_visibleRows(kxTreeWidget* tree, kxInt32* count);
// The visible rows (pre-order through open rows, the root excluded), owned by the caller.
kxPtrList* kxTreeWidget_flatTree(kxTreeWidget* tree);
// Lays the visible rows out and answers the content size.
kxSize kxTreeWidget_recomputeViewSize(kxTreeWidget* tree);
// Gives row's whole subtree the tree and levels below row's own.
void kxTreeWidget_reparent(kxTreeWidget* tree, kxTreeWidgetElement* row);
// Sorts row's children and, below them, every child list by the tree's sort column.
void kxTreeWidget_recursiveSort(kxTreeWidget* tree, kxTreeWidgetElement* row, kxInt32 order);
