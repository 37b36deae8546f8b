// kxPkgRichText: a read-only view of a text in the rich-text markup, word-wrapped to the
// widget's width and drawn in the widget's font and foreground colour.
#pragma once

#include "kxWidget.h"

struct kxTextDocument;

#define kxPkgRichText_METHODS(X, C) \
  X(C, OVERRIDE, create)            \
  X(C, OVERRIDE, destroy)           \
  X(C, OVERRIDE, paint)

struct kxPkgRichText : kxWidget {
  KX_MEMBERS(kxPkgRichText, kxWidget)
  // Owned.
  kxTextDocument* document;
  // The font the document was last laid out with; not owned.
  kxFont* laidOutFont;
};
KX_CLASS(kxPkgRichText)

// Shows the markup text (copied); null shows nothing.
void kxPkgRichText_setText(kxPkgRichText* view, kxString* text);
// The text last given, owned by the view; never null while it lives.
kxString* kxPkgRichText_getText(kxPkgRichText* view);
// The laid-out document, owned by the view.
kxTextDocument* kxPkgRichText_document(kxPkgRichText* view);
