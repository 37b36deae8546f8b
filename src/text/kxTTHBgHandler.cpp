#include "kxTTHBgHandler.h"

KX_DEFINE_CLASS(kxTTHBgHandler)

kxInt32 kxTTHBgHandler::tagStart(kxTTHBgHandler*, kxTextCursor* cursor, kxTagState* state, const char* arguments) {
  // Reads the colour into the tag state's bg through the shared table-colour helper and returns
  // that helper's result.
  return kxTextTagHandler_tableColor(cursor, arguments, &state->bg);
}

const char* kxTTHBgHandler::getHandledTag(kxTTHBgHandler*) { return "bg"; }
