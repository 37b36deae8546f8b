// kxTextParagraph: a paragraph handed to the cursor: a style of its own and the snippets that make
// its text, which it owns. Its frame, when it has one, is not owned.
#pragma once

#include "kxBaseClass.h"
#include "kxTextStyle.h"
#include "kxTypedArrays.h"

struct kxTextFrame;
struct kxTextSnippet;

#define kxTextParagraph_METHODS(X, C)                                                                               \
  X(C, OVERRIDE, create)                                                                                            \
  X(C, OVERRIDE, clone)                                                                                             \
  X(C, OVERRIDE, destroy)                                                                                           \
  kxTextStyle_METHODS(X, C) X(C, NEW, void, setParentFrame,                                                         \
                              kxTextFrame* frame) /* The frame holding the paragraph, not owned; null when none. */ \
      X(C, NEW, kxTextFrame*,                                                                                       \
        getParentFrame) /* Appends the snippet, which the paragraph then owns; null is ignored. */                  \
      X(C, NEW, void, addTextSnippet, kxTextSnippet* snippet)

#define kxTextParagraph_FIELDS(X, C)                                                   \
  X(C, LINK, kxTextFrame, parentFrame)                                                 \
  /* The snippets in text order, owned; a copy fills a list of its own with clones. */ \
  X(C, FRESH, kxPtrArray, snippets)
struct kxTextParagraph : kxBaseClass {
  KX_MEMBERS(kxTextParagraph, kxBaseClass)
  KX_FIELDS(kxTextParagraph)
  kxTextStyle style;
};
KX_CLASS(kxTextParagraph)

// The number of snippets, and the snippet at index (owned by the paragraph; null outside).
kxInt32 kxTextParagraph_countSnippets(kxTextParagraph* paragraph);
kxTextSnippet* kxTextParagraph_snippetAt(kxTextParagraph* paragraph, kxInt32 index);
