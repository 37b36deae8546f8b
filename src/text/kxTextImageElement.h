// kxTextImageElement: an inline image of a document, drawn whole at its own size. The element
// keeps its image alive through a reference.
#pragma once

#include "kxBaseTextElement.h"

struct kxImage;
struct kxReference;

#define kxTextImageElement_METHODS(X, C)                                   \
  X(C, OVERRIDE, paint)                                                    \
  X(C, OVERRIDE, getWidth)                                                 \
  X(C, OVERRIDE, getHeight)                                                \
  /* Takes a share of image (null: none) and releases the previous one. */ \
  X(C, NEW, void, setImage, kxImage* image)                                \
  /* The image, shared with the element; null when none. */                \
  X(C, NEW, kxImage*, getImage)

#define kxTextImageElement_FIELDS(X, C) X(C, OWN, kxReference, image)
struct kxTextImageElement : kxBaseTextElement {
  KX_MEMBERS(kxTextImageElement, kxBaseTextElement)
  KX_FIELDS(kxTextImageElement)
};
KX_CLASS(kxTextImageElement)
