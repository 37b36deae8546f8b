/*
 * The p tag changes no state, and its end does nothing. Its only effect is the new paragraph
 * object returned from newTag as the open tag's item.
 */
#include "kxTTHParagraphHandler.h"

#include "kxTextParagraph.h"

KX_DEFINE_CLASS(kxTTHParagraphHandler)

kxInt32 kxTTHParagraphHandler::tagStart(kxTTHParagraphHandler*, kxTextCursor*, kxTagState*, const char*) { return 0; }
void kxTTHParagraphHandler::tagEnd(kxTTHParagraphHandler*, kxTextCursor*, kxTagState*) {}
kxBaseClass* kxTTHParagraphHandler::newTag(kxTTHParagraphHandler*, kxTextCursor*) {
  return kxTextParagraph_ctor(nullptr, true);
}
const char* kxTTHParagraphHandler::getHandledTag(kxTTHParagraphHandler*) { return "p"; }
