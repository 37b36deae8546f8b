// The rich-text module: text elements, documents with their layout and painting, and the markup
// parser.
#pragma once

// Registers kxBaseTextElement, kxTextDocumentParser, kxTextDocument, kxTextCursor, kxTextImageElement and kxCharElement, each
// unless registered already; never fails.
void kxtextClassInit();
// Unregisters the same classes in the same order; unknown names are ignored.
void kxtextClassFree();
// The module's start-up work: none. Always 1.
int kxtextMain();
