// kxLabel: one line of plain text, an image, or both, inside a frame. Takes no input: mouse
// events pass on to the parent.
#pragma once

#include "kxFrame.h"

#define kxLabel_METHODS(X, C)                                                                 \
  X(C, OVERRIDE, create)                                                                      \
  /* The frame, then the centred image and the text aligned in the content; no text without a \
     font or with an alignment outside 0..2. */                                               \
  X(C, OVERRIDE, paint)                                                                       \
  /* max(text width + 4, image width) by max(font height + 4, image height). */               \
  X(C, OVERRIDE, getPreferredSize)                                                            \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                     \
  /* Hover tracking only: nothing is consumed. */                                             \
  X(C, OVERRIDE, processMouseEvent)                                                           \
  /* One reference held on image; null clears it. */                                          \
  X(C, NEW, void, setImage, kxImage* image)                                                   \
  /* The held image or null; not owned by the caller. */                                      \
  X(C, NEW, kxImage*, getImage)                                                               \
  /* Copies the characters; a null text changes nothing. */                                   \
  X(C, NEW, void, setText, kxString* text)                                                    \
  /* The label's own string, live. */                                                         \
  X(C, NEW, kxString*, getText)                                                               \
  X(C, NEW, void, setTextAlign, kxInt32 align)                                                \
  X(C, NEW, kxInt32, getTextAlign)

#define kxLabel_FIELDS(X, C)         \
  /* One reference held, or null. */ \
  X(C, HOLD, kxImage, image)         \
  X(C, OWN, kxString, text)
struct kxLabel : kxFrame {
  KX_MEMBERS(kxLabel, kxFrame)
  KX_FIELDS(kxLabel)
  kxInt32 textAlign;
};
KX_CLASS(kxLabel)
