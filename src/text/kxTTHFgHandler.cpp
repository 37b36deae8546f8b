#include "kxTTHFgHandler.h"

KX_DEFINE_CLASS(kxTTHFgHandler)

kxInt32 kxTTHFgHandler::tagStart(kxTTHFgHandler*, kxTextCursor* cursor, kxTagState* state, const char* arguments) {
  // Reads the colour into the tag state's fg through the shared table-colour helper and returns
  // that helper's result.
  return kxTextTagHandler_tableColor(cursor, arguments, &state->fg);
}

const char* kxTTHFgHandler::getHandledTag(kxTTHFgHandler*) { return "fg"; }
