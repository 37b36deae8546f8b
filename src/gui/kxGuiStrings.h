// The toolkit's string helpers: owned copies of texts for the objects that keep their own.
#pragma once

struct kxString;

// A new string holding a copy of source's text (empty for null); owned by the caller, null when
// no memory is left.
kxString* kxGuiStrings_copy(kxString* source);
// A new string holding a copy of text (empty for null); owned by the caller, null when no memory
// is left.
kxString* kxGuiStrings_new(const char* text);
