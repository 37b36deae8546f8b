/*
 * Base for the formatting tags: each text run goes straight to the cursor in the state's
 * formatting, closing does nothing, and each open tag's item is a new snippet.
 */
#include "kxTTHSnippetHandler.h"

#include "kxTextSnippet.h"

KX_DEFINE_CLASS(kxTTHSnippetHandler)

void kxTTHSnippetHandler::tagData(kxTTHSnippetHandler*, kxTextCursor* cursor, kxTagState* state, kxString* text) {
  kxTextTagHandler_insertRun(cursor, state, text);
}

void kxTTHSnippetHandler::tagEnd(kxTTHSnippetHandler*, kxTextCursor*, kxTagState*) {}

kxBaseClass* kxTTHSnippetHandler::newTag(kxTTHSnippetHandler*, kxTextCursor*) {
  return kxTextSnippet_ctor(nullptr, true);
}
