// kxSwatch: the control that docs/writing-a-control.md builds, step by step: a square of grey
// whose level the user raises by clicking it. Its code is the page's; the page quotes the regions
// between the "doc" markers and a test checks that it still does.
#pragma once

#include "kxWidget.h"

// [doc list]
#define kxSwatch_METHODS(X, C)                                                     \
  X(C, OVERRIDE, create)                                                           \
  /* Fills the widget with the grey of its level; the caption, when it has a font, \
     centred on it. */                                                             \
  X(C, OVERRIDE, paint)                                                            \
  /* A release inside after a press raises the level by 64 (256 wraps to 0). */    \
  X(C, OVERRIDE, processMouseEvent)                                                \
  /* The level clamped to 0..255. */                                               \
  X(C, NEW, void, setLevel, kxInt32 level)                                         \
  X(C, NEW, kxInt32, getLevel)                                                     \
  /* Copies the text; null changes nothing. */                                     \
  X(C, NEW, void, setCaption, kxString* caption)                                   \
  /* The swatch's own string. */                                                   \
  X(C, NEW, kxString*, getCaption)                                                 \
  X(C, PROPERTY, kxInt, level, general, getLevel, setLevel)                        \
  /* A click changed the level. */                                                 \
  X(C, SIGNAL, "swatchChanged")
// [doc end]

// [doc fields]
#define kxSwatch_FIELDS(X, C) X(C, OWN, kxString, caption)

struct kxSwatch : kxWidget {
  KX_MEMBERS(kxSwatch, kxWidget)
  KX_FIELDS(kxSwatch)
  kxInt32 level;
  kxUInt8 pressed;
};
KX_CLASS(kxSwatch)
// [doc end]
