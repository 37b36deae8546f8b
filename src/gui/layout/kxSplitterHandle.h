// kxSplitterHandle: the draggable bar between two panes of a splitter. A drag moves it along the
// splitter's axis; every move is announced by "sigPositionChanged" with the handle itself.
#pragma once

#include "kxWidget.h"

#define kxSplitterHandle_METHODS(X, C)                                                \
  X(C, OVERRIDE, create)                                                              \
  X(C, OVERRIDE, destroy)                                                             \
  /* Background lightened while hovered or dragged, else darkened a little. */        \
  X(C, OVERRIDE, paint)                                                               \
  /* 4 thick, 65535 long. */                                                          \
  X(C, OVERRIDE, getPreferredSize)                                                    \
  X(C, OVERRIDE, getPreferredMinimumSize)                                             \
  /* The widget's orientation, then the fixed thickness along the new axis. */        \
  X(C, OVERRIDE, setOrientation)                                                      \
  /* Press grabs, drag moves (consumed), release lets go (consumed). */               \
  X(C, OVERRIDE, processMouseEvent)                                                   \
  /* Moves along the axis and emits "sigPositionChanged", also when nothing moved. */ \
  X(C, NEW, void, setPosition, kxInt32 position)                                      \
  X(C, NEW, kxInt32, getPosition)                                                     \
  X(C, NEW, kxInt32, getHandleSize)                                                   \
  /* (handle): after every move, also when nothing moved. */                          \
  X(C, SIGNAL, "sigPositionChanged", kxSplitterHandle*)

struct kxSplitterHandle : kxWidget {
  KX_MEMBERS(kxSplitterHandle, kxWidget)
  kxInt32 grabX;
  kxInt32 grabY;
  kxUInt8 dragging;
};
KX_CLASS(kxSplitterHandle)
