// kxTextDocumentParser: turns "@tag;…;tag@" markup into a document's elements, inserting its runs
// through a cursor. The parser knows no tag itself: each is served by a kxTextTagHandler found by
// name in a class-wide registry, which starts with "b", "i", "f", "fg", "bg", "img" and "p".
// Anything that names no registered tag is text; the escapes "\n" and "\t" give a line break and
// a tab, while literal line feeds and tabs are dropped. Tags nest; a closing tag closes the
// innermost open one. Malformed markup never loses a byte of its text.
#pragma once

#include "kxBaseClass.h"

struct kxString;
struct kxTextDocument;
struct kxTextTagHandler;

#define kxTextDocumentParser_METHODS(X, C)                                                   \
  /* Inserts the markup's elements at the document's start and lays it out once. False, and  \
     nothing changed, when text or document is missing or the text is empty; true otherwise, \
     whatever the markup. */                                                                 \
  X(C, CLASS_FN, bool, parse, kxString* text, kxTextDocument* document)                      \
  /* Makes a handler of the named class and registers it under its tag. False for an unknown \
     class and for a tag registered already (the first handler stays). */                    \
  X(C, CLASS_FN, bool, registerHandler, const char* className)                               \
  X(C, CLASS_HOOK, classInit)                                                                \
  X(C, CLASS_HOOK, classDestroy)

struct kxTextDocumentParser : kxBaseClass {
  KX_MEMBERS(kxTextDocumentParser, kxBaseClass)
};
KX_CLASS(kxTextDocumentParser)

// The handler whose tag is the token without its "@" bytes, stored through handler (owned by the
// registry); false, handler untouched, when the token names no registered tag.
bool kxTextDocumentParser_findHandler(const char* token, kxInt32 length, kxTextTagHandler** handler);
// Registers the default handlers; does nothing once they are registered.
void kxTextDocumentParser_initDefaultParser();
