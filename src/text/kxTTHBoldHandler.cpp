#include "kxTTHBoldHandler.h"

KX_DEFINE_CLASS(kxTTHBoldHandler)

kxInt32 kxTTHBoldHandler::tagStart(kxTTHBoldHandler*, kxTextCursor*, kxTagState* state, const char*) {
  // Adds style letter 'b' to the tag state and returns 0, taking no arguments.
  kxTextTagHandler_addStyle(state, 'b');
  return 0;
}

const char* kxTTHBoldHandler::getHandledTag(kxTTHBoldHandler*) { return "b"; }
