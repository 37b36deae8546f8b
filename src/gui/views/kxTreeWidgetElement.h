// kxTreeWidgetElement: one row of a tree widget: one cell per column, its child rows (owned, in
// display order), its depth, and the painting of the row with its expander box. The tree owns an
// invisible root row of level 0; the top rows are its children at level 1.
//
// Cell operations take the value first and the column second; a column past the last cell grows
// the row to it, a negative column addresses nothing. The cells are made by the first cell
// operation (with cell 0 at least): a tree of many rows pays for them only where they are used.
// Rows are laid out by their tree (rect).
//
// Signal: "sigExpandedChanged"(row, kxUInt8 expanded), on every setExpanded.
#pragma once

#include "kxGeometry.h"
#include "kxObject.h"
#include "kxPtrList.h"

struct kxBaseElement;
struct kxFont;
struct kxImage;
struct kxPainter;
struct kxString;
struct kxTreeElementArray;
struct kxTreeWidget;

// The parts getSubRect answers for.
enum kxTreeElementPart : kxInt32 { kxTreeElementPart_Expander = 0, kxTreeElementPart_Content = 1 };

#define kxTreeWidgetElement_METHODS(X, C)                                                          \
  X(C, OVERRIDE, create)                                                                           \
  X(C, OVERRIDE, destroy)                                                                          \
  /* A copy starts without child rows: they stay the source's. */                                  \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxTreeWidgetElement* destination)                         \
  X(C, NEW, void, addChild, kxTreeWidgetElement* child)                                            \
  /* Stores the pointer only. */                                                                   \
  X(C, NEW, void, setParent, kxTreeWidgetElement* parent)                                          \
  /* The sum of the visible columns' widths by the last visible cell's height + 8; 0 x 8 outside   \
     a tree or without columns. */                                                                 \
  X(C, NEW, kxSize, getPreferredSize)                                                              \
  /* Draws the row with its origin at the row's corner; nothing outside a tree. */                 \
  X(C, NEW, void, paint, kxPainter* painter)                                                       \
  X(C, NEW, void, setSelected, bool selected)                                                      \
  X(C, NEW, bool, isSelected)                                                                      \
  /* Stores the flag and emits "sigExpandedChanged", also when unchanged; lays nothing out. */     \
  X(C, NEW, void, setExpanded, bool expanded)                                                      \
  X(C, NEW, bool, isExpanded)                                                                      \
  /* The part's rectangle in row coordinates; false (rect 0) without an expander (no children) or  \
     outside a tree. */                                                                            \
  X(C, NEW, bool, getSubRect, kxInt32 part, kxRect* rect)                                          \
  /* Takes ownership of child and places it at index (-1 or past the end: last); the child's whole \
     subtree takes this row's tree and levels. Nothing for a null child or this row itself. */     \
  X(C, NEW, void, insertChild, kxInt32 index, kxTreeWidgetElement* child)                          \
  /* Releases every child; no relayout. */                                                         \
  X(C, NEW, void, clear)                                                                           \
  /* Releases a child of this row with its subtree and relayouts the tree; others are ignored. */  \
  X(C, NEW, void, deleteChild, kxTreeWidgetElement* child)                                         \
  X(C, NEW, void, setText, kxString* text, kxInt32 column)                                         \
  /* The cell's own string; null for a negative column. */                                         \
  X(C, NEW, kxString*, getText, kxInt32 column)                                                    \
  X(C, NEW, void, setImage, kxImage* image, kxInt32 column)                                        \
  X(C, NEW, kxImage*, getImage, kxInt32 column)                                                    \
  X(C, NEW, void, setFont, kxFont* font, kxInt32 column)                                           \
  /* The cell's font, else the default font. */                                                    \
  X(C, NEW, kxFont*, getFont, kxInt32 column)                                                      \
  X(C, NEW, void, setData, void* data, kxInt32 column)                                             \
  X(C, NEW, void*, getData, kxInt32 column)                                                        \
  /* The cell, owned by the row and valid until the row next grows; null for a negative column. */ \
  X(C, NEW, kxBaseElement*, getElement, kxInt32 column)                                            \
  X(C, NEW, void, setVisible, bool visible, kxInt32 column)                                        \
  X(C, NEW, bool, getVisible, kxInt32 column)                                                      \
  X(C, CLASS_HOOK, classDestroy)                                                                   \
  /* (element): the row was expanded or collapsed. */                                              \
  X(C, SIGNAL, "sigExpandedChanged", kxTreeWidgetElement*, kxUInt8)

#define kxTreeWidgetElement_FIELDS(X, C)          \
  /* Owned; null until a cell is first used. */   \
  X(C, LATER, kxTreeElementArray, cells)          \
  /* Owned, with the rows in it; null until the   \
     first child comes (most rows are leaves). */ \
  X(C, LATER, kxPtrList, children)                \
  /* Not owned; null until inserted. */           \
  X(C, LINK, kxTreeWidget, tree)                  \
  X(C, LINK, kxTreeWidgetElement, parent)
struct kxTreeWidgetElement : kxObject {
  KX_MEMBERS(kxTreeWidgetElement, kxObject)
  KX_FIELDS(kxTreeWidgetElement)
  kxUInt8 expanded;
  kxUInt8 selected;
  kxInt32 level;
  // The row's place in the tree's content, written by the tree's layout.
  kxRect rect;
};
KX_CLASS(kxTreeWidgetElement)

// Gives row and every row below it the tree and the level one deeper than its parent's.
void kxTreeWidgetElement_attach(kxTreeWidgetElement* row, kxTreeWidget* tree);
// Whether row has child rows.
bool kxTreeWidgetElement_hasChildren(kxTreeWidgetElement* row);
// Calls visit(child) for each child of row in display order.
template <class F>
void kxTreeWidgetElement_forChildren(kxTreeWidgetElement* row, F&& visit) {
  for (kxListItem* item = row->children ? row->children->first : nullptr; item; item = item->next) {
    visit(static_cast<kxTreeWidgetElement*>(item->data));
  }
}
