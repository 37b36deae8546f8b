// kxFrame: a widget that draws a simple frame (none, a one-pixel box, or a filled panel) and
// keeps its content three pixels inside it. Labels and popup contents build on it. The frame
// never paints a background of its own, opaque or not.
#pragma once

#include "kxWidget.h"

// kxFrameShape: what a frame draws.
enum kxFrameShape : kxInt32 { kxFrameShape_None = 0, kxFrameShape_Box = 1, kxFrameShape_Panel = 2 };

#define kxFrame_METHODS(X, C)                                                                     \
  X(C, OVERRIDE, create)                                                                          \
  /* The shape's painter on (1, 1, w - 2, h - 2); a shape without painter draws as shape 0. */    \
  X(C, OVERRIDE, paint)                                                                           \
  /* A size event (consumed) insets the content rectangle by 3 on each side unless the shape is  \
     0; then the widget's own processing. */                                                      \
  X(C, OVERRIDE, processWidgetEvent)                                                              \
  X(C, NEW, kxInt32, getShape)                                                                    \
  /* Plain store: painting follows at once, the content rectangle at the next size change. */     \
  X(C, NEW, void, setShape, kxInt32 shape)

struct kxFrame : kxWidget {
  KX_MEMBERS(kxFrame, kxWidget)
  kxInt32 shape;
};
KX_CLASS(kxFrame)
