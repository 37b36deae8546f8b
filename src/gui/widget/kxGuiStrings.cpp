/*
 * Makes caller-owned strings from another string or a C text, empty for null, and wraps
 * translations in strings from kxString_newString.
 */
#include "kxGuiStrings.h"

#include "kxString.h"
#include "kxi18n.h"

kxString* kxGuiStrings_copy(kxString* source) {
  kxString* copy = kxString_ctor(nullptr, true);
  if (copy && source) kxBaseClass_assign(copy, source);
  return copy;
}

kxString* kxGuiStrings_new(const char* text) {
  kxString* made = kxString_ctor(nullptr, true);
  if (made && text) kxString_set(made, text);
  return made;
}

kxString* kxGuiStrings_translate(const char* key) { return kxString_newString(kxi18n_translate(key)); }
