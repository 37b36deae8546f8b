// kxGroupBox: a thin frame around its content with an optional title in a small box on the
// frame's top-left corner; its content rect stays inside the frame.
#pragma once

#include "kxWidget.h"

#define kxGroupBox_METHODS(X, C)                                                          \
  /* The frame and the title box; never the background; only the frame without a font. */ \
  X(C, OVERRIDE, paint)                                                                   \
  /* The widget's font, then the content rect for it. */                                  \
  X(C, OVERRIDE, setFont)                                                                 \
  /* A size event (consumed) puts the content rect inside the frame. */                   \
  X(C, OVERRIDE, processWidgetEvent)                                                      \
  /* Copies the characters (null keeps the old title), then places the content rect. */   \
  X(C, NEW, void, setTitle, kxString* title)                                              \
  /* The box's own title, live; not owned by the caller. */                               \
  X(C, NEW, kxString*, getTitle)

#define kxGroupBox_FIELDS(X, C) X(C, OWN, kxString, title)
struct kxGroupBox : kxWidget {
  KX_MEMBERS(kxGroupBox, kxWidget)
  KX_FIELDS(kxGroupBox)
};
KX_CLASS(kxGroupBox)
