// The clipboard module's text exchange with the system clipboard.
#pragma once

struct kxString;

// True when the system clipboard holds text.
bool canPasteTextFromOS();
// Sets text to the system clipboard's text, byte for byte; leaves it unchanged when the clipboard
// holds none or text is null.
void getClipText(kxString* text);
// Replaces the system clipboard's content with the string's text; nothing for null.
void setClipText(kxString* text);
