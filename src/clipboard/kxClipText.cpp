/*
 * Routes the clipboard module's text through kxSysClipboard's current backend.
 */
#include "kxClipText.h"

#include "kxString.h"
#include "kxSysClipboard.h"

bool canPasteTextFromOS() { return kxSysClipboard_hasText(); }

void getClipText(kxString* text) { kxSysClipboard_getText(text); }

void setClipText(kxString* text) {
  if (text) kxSysClipboard_setText(kxString_get(text));
}
