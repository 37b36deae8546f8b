#include "kxTTHItalicHandler.h"

KX_DEFINE_CLASS(kxTTHItalicHandler)

kxInt32 kxTTHItalicHandler::tagStart(kxTTHItalicHandler*, kxTextCursor*, kxTagState* state, const char*) {
  // Adds style letter 'i' to the tag state and returns 0, taking no arguments.
  kxTextTagHandler_addStyle(state, 'i');
  return 0;
}

const char* kxTTHItalicHandler::getHandledTag(kxTTHItalicHandler*) { return "i"; }
