// kxPropertyViewItemGroup: the clickable header the inspector puts above the rows of one property
// category: the title centred on a bar with a plus or minus marker at its left, highlighted while
// the pointer is over it. A left click collapses or expands its rows; a header none of whose rows
// may be shown hides itself. Each row carries the kxBool property "_kxpropvisible".
// Signal: "sigExpandedChanged"(header) on every setExpanded.
#pragma once

#include "kxWidget.h"

struct kxPtrArray;
struct kxString;

#define kxPropertyViewItemGroup_METHODS(X, C)                                                  \
  X(C, OVERRIDE, create)                                                                       \
  X(C, OVERRIDE, paint)                                                                        \
  /* Title width + 20 by the font's height, at least 20. */                                    \
  X(C, OVERRIDE, getPreferredSize)                                                             \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                      \
  X(C, OVERRIDE, processMouseEvent)                                                            \
  /* Shows the rows flagged visible while expanded, hides the others; the header shows when at \
     least one row may be shown, which it returns. */                                          \
  X(C, NEW, bool, showOrHide)                                                                  \
  /* Stores the flag, showOrHide, then "sigExpandedChanged" (also when nothing changed). */    \
  X(C, NEW, void, setExpanded, bool expanded)                                                  \
  X(C, NEW, bool, getExpanded)                                                                 \
  X(C, CLASS_HOOK, classDestroy)                                                               \
  /* (group, expanded): the group was expanded or collapsed. */                                \
  X(C, SIGNAL, "sigExpandedChanged", kxPropertyViewItemGroup*)

#define kxPropertyViewItemGroup_FIELDS(X, C)                                 \
  /* Owned as an array: the rows' widgets belong to the inspector's grid. */ \
  X(C, FRESH, kxPtrArray, rows)                                              \
  X(C, OWN, kxString, title)                                                 \
  X(C, OWN, kxString, category)
struct kxPropertyViewItemGroup : kxWidget {
  KX_MEMBERS(kxPropertyViewItemGroup, kxWidget)
  KX_FIELDS(kxPropertyViewItemGroup)
  kxUInt8 expanded;
  kxUInt8 hover;
};
KX_CLASS(kxPropertyViewItemGroup)
