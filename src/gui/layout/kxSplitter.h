// kxSplitter: a row (orientation 0) or column (orientation 1) of panes separated by draggable
// handles. Resizing spreads the new length over the panes by their minimum, stored and maximum
// sizes; the pane sizes can be saved into a byte array and restored from one. A pane that dies or
// leaves the splitter takes its record and handle with it.
#pragma once

#include "kxSplitterDataArray.h"
#include "kxSplitterHandle.h"

#define kxSplitter_METHODS(X, C)                                                                   \
  X(C, OVERRIDE, create)                                                                           \
  X(C, OVERRIDE, destroy)                                                                          \
  /* A splitter places its panes itself: setting a layout does nothing, getting one gives null. */ \
  X(C, OVERRIDE, setLayout)                                                                        \
  X(C, OVERRIDE, getLayout)                                                                        \
  /* The widget's orientation, then every handle's; the splitter is repainted. */                  \
  X(C, OVERRIDE, setOrientation)                                                                   \
  /* A size event spreads the length over the panes. */                                            \
  X(C, OVERRIDE, processWidgetEvent)                                                               \
  /* The sums of the visible handles' and panes' widths and heights. */                            \
  X(C, OVERRIDE, getPreferredSize)                                                                 \
  /* Adds a pane (a child of the splitter) behind the others; null or a pane already: nothing. */  \
  X(C, NEW, void, addWidget, kxWidget* widget)                                                     \
  /* The record at index, owned by the splitter; null outside the records. */                      \
  X(C, NEW, kxSplitterData*, getSplitterHandle, kxInt32 index)                                     \
  /* Keeps the moved handle 20 pixels from its neighbours, then resizes the panes. */              \
  X(C, NEW, void, slotHandlePositionChanged, kxSplitterHandle* handle)                             \
  /* Indexes outside the records are ignored (get answers false). */                               \
  X(C, NEW, void, setStretchable, kxInt32 index, bool stretchable)                                 \
  X(C, NEW, bool, getStretchable, kxInt32 index)                                                   \
  /* The index of the widget's record, or -1. */                                                   \
  X(C, NEW, kxInt32, getWidgetIndex, kxWidget* widget)                                             \
  /* Empties the array and writes the pane state into it; false (array empty) on a null array. */  \
  X(C, NEW, bool, getState, kxByteArray* state)                                                    \
  /* Restores a state written by getState for the same number of panes; false and nothing          \
     changed for a short, long, miscounted or corrupt state. */                                    \
  X(C, NEW, bool, setState, kxByteArray* state)

// The panes' records in order, then the end record.
#define kxSplitter_FIELDS(X, C) X(C, FRESH, kxSplitterDataArray, panes)
struct kxSplitter : kxWidget {
  KX_MEMBERS(kxSplitter, kxWidget)
  KX_FIELDS(kxSplitter)
  kxUInt8 firstLayout;
  // Set while the splitter moves handles itself, so their signals do not come back to it.
  kxUInt8 adjusting;
};
KX_CLASS(kxSplitter)
