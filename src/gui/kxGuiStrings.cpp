/*
 * Each helper allocates a new string and copies only a non-null source into it, so a null source
 * gives an empty string.
 */
#include "kxGuiStrings.h"

#include "kxString.h"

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
