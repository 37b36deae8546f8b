// kxTextFrame: a group of paragraphs, which it owns. A new frame holds one empty paragraph.
#pragma once

#include "kxTree.h"

struct kxPtrList;
struct kxTextParagraph;

#define kxTextFrame_METHODS(X, C)                                                                \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE, destroy)                                                                        \
  /* Makes this frame the paragraph's parent and appends it; the frame then owns it. Null is     \
     ignored. */                                                                                 \
  X(C, NEW, void, addParagraph, kxTextParagraph* paragraph)                                      \
  /* Takes the paragraph out of the frame when it is there; the caller owns it again (its parent \
     frame stays set). */                                                                        \
  X(C, NEW, void, removeParagraph, kxTextParagraph* paragraph)                                   \
  /* The paragraph at index, owned by the frame; null outside the list. */                       \
  X(C, NEW, kxTextParagraph*, getParagraph, kxInt32 index)

#define kxTextFrame_FIELDS(X, C)                                                                  \
  /* The paragraphs in order, owned; a copy starts with a list of its own, never the source's. */ \
  X(C, FRESH, kxPtrList, paragraphs)
struct kxTextFrame : kxTree {
  KX_MEMBERS(kxTextFrame, kxTree)
  KX_FIELDS(kxTextFrame)
};
KX_CLASS(kxTextFrame)
