// kxHeader: the strip of titled sections along one edge of an item view (the column header of a
// tree or table, the row header of a table). It measures each section from its title and font,
// paints the sections with separators, a sort arrow and a selected state, resizes a section when
// its trailing edge is dragged (never below 20 pixels) and reports clicks. It does not scroll by
// itself: its owner passes the view's scroll offsets and repaints.
//
// Signals: "sigSectionClicked"(int32 index), "sigSectionSizeChanged"(int32 index), then
// "sigSizeChanged"() after each size change.
#pragma once

#include "kxWidget.h"

struct kxHeaderData;
struct kxHeaderDataArray;
struct kxImage;

#define kxHeader_METHODS(X, C)                                                                       \
  X(C, OVERRIDE, create)                                                                             \
  X(C, OVERRIDE, paint)                                                                              \
  /* Horizontal: sum of sizes + 1 by font height + 5; vertical: largest extent + 1 by sum of         \
     sizes + 1; 1 x 1 without sections. */                                                           \
  X(C, OVERRIDE, getPreferredSize)                                                                   \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                            \
  /* Edge hover, drag resizing and section clicks; then the base handling. */                        \
  X(C, OVERRIDE, processMouseEvent)                                                                  \
  /* Keeps the first sections, makes new ones with defaults and numbers them all; false for a        \
     negative count. */                                                                              \
  X(C, NEW, bool, setNumSection, kxInt32 count)                                                      \
  X(C, NEW, kxInt32, getNumSection)                                                                  \
  /* Copies the title and measures the section again; nothing for a missing section. */              \
  X(C, NEW, void, setSectionTitle, kxString* title, kxInt32 index)                                   \
  /* The section's own title, or null. */                                                            \
  X(C, NEW, kxString*, getSectionTitle, kxInt32 index)                                               \
  X(C, NEW, void, setSectionVisible, bool visible, kxInt32 index)                                    \
  /* False for a missing section. */                                                                 \
  X(C, NEW, bool, getSectionVisible, kxInt32 index)                                                  \
  /* Fixes the size and emits both size signals, even when unchanged; nothing for a missing one. */  \
  X(C, NEW, void, setSectionSize, kxInt32 size, kxInt32 index)                                       \
  /* The cached size, measured on first need; 0 for a missing section. */                            \
  X(C, NEW, kxInt32, getSectionSize, kxInt32 index)                                                  \
  /* The section, owned by the header; null for a missing one. */                                    \
  X(C, NEW, kxHeaderData*, getSectionData, kxInt32 index)                                            \
  /* Order 0 shows the down arrow, 1 the up arrow, others none. */                                   \
  X(C, NEW, void, setSectionSortIndicator, kxInt32 index, kxInt32 order)                             \
  X(C, NEW, kxInt32, getSectionSortIndicator)                                                        \
  X(C, NEW, kxInt32, getSortOrder)                                                                   \
  X(C, NEW, void, setScrollX, kxInt32 offset)                                                        \
  X(C, NEW, void, setScrollY, kxInt32 offset)                                                        \
  X(C, NEW, kxInt32, getScrollX)                                                                     \
  X(C, NEW, kxInt32, getScrollY)                                                                     \
  X(C, NEW, void, setSelectable, bool selectable)                                                    \
  X(C, NEW, bool, getSelectable)                                                                     \
  /* Clears every section's selected flag; emits nothing. */                                         \
  X(C, NEW, void, clearSelection)                                                                    \
  X(C, CLASS_HOOK, classDestroy)                                                                     \
  /* (section), (section, size), (): a section was clicked or resized; the header's size changed. */ \
  X(C, SIGNAL, "sigSectionClicked", kxInt32)                                                         \
  X(C, SIGNAL, "sigSectionSizeChanged", kxInt32)                                                     \
  X(C, SIGNAL, "sigSizeChanged")

#define kxHeader_FIELDS(X, C) X(C, OWN, kxHeaderDataArray, sections)
struct kxHeader : kxWidget {
  KX_MEMBERS(kxHeader, kxWidget)
  KX_FIELDS(kxHeader)
  // The section whose resize edge is hovered or dragged; -1 for none.
  kxInt32 hoverSection;
  kxUInt8 dragging;
  kxUInt8 selectable;
  kxInt32 dragX;
  kxInt32 dragY;
  kxInt32 sortOrder;
  kxInt32 sortSection;
  kxInt32 scrollX;
  kxInt32 scrollY;
};
KX_CLASS(kxHeader)
