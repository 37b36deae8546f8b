// The toolkit's string helpers: owned copies of texts for the objects that keep their own, and
// translated texts for widgets that copy what they are given.
#pragma once

struct kxString;

// A new string holding a copy of source's text (empty for null); owned by the caller, null when
// no memory is left.
kxString* kxGuiStrings_copy(kxString* source);
// A new string holding a copy of text (empty for null); owned by the caller, null when no memory
// is left.
kxString* kxGuiStrings_new(const char* text);
// The translation of key in a temporary string of the core's ring: valid until the ring comes
// round, never freed by the caller.
kxString* kxGuiStrings_translate(const char* key);
