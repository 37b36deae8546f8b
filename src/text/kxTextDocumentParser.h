// kxTextDocumentParser: turns "@tag;…;tag@" markup into a document's elements. Tags nest; a
// closing tag closes the innermost open one. Known tags: "b" bold, "i" italic, "f face=…,size=…"
// font, "fg r,g,b,a" and "bg r,g,b,a" colours, "img name" (its arguments are taken), "p" a plain
// paragraph. Anything else, unknown tags included, is text; the escapes "\n" and "\t" give a line
// break and a tab, while literal line feeds and tabs are dropped. No byte of text is ever lost.
#pragma once

#include "kxBaseClass.h"

struct kxString;
struct kxTextDocument;

#define kxTextDocumentParser_METHODS(X, C)                                                      \
  /* Appends the markup's elements to document (no layout). False, and nothing changed, when   \
     text or document is missing or the text is empty; true otherwise, whatever the markup. */ \
  X(C, CLASS_FN, bool, parse, kxString* text, kxTextDocument* document)

struct kxTextDocumentParser : kxBaseClass {
  KX_MEMBERS(kxTextDocumentParser, kxBaseClass)
};
KX_CLASS(kxTextDocumentParser)

// Removes literal line feeds and tabs, then turns the escapes "\n" and "\t" into them.
void kxTextDocumentParser_cleanFormattedString(kxString* text);
