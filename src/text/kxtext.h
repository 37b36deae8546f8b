// The rich-text module: text elements, documents with their tables, layout and painting, the
// markup parser with its tag handlers, and the text cursor.
#pragma once

// Registers, unless registered already and in this order, kxBaseTextElement, kxTextDocumentParser
// (which sets up the tag-handler registry), kxTextDocument, kxDocumentColorTable,
// kxDocumentFontTable, kxTextSnippet, kxTextParagraph, kxTextTagHandler, kxTextCursor,
// kxTextImageElement, kxTextFrame and kxCharElement; never fails.
void kxtextClassInit();
// Unregisters the same classes in the same order; unknown names are ignored.
void kxtextClassFree();
// The module's start-up work: none. Always 1.
int kxtextMain();
