// kxSignalNames: the name strings that signals and slots hold. A name given as a literal lies in
// the program's read-only image, whose bytes never change and never go, so its address alone
// names the text: every signal and slot of that name holds one string made for it once and kept
// for the process, instead of a copy each. Other names (formatted or temporary texts, or literals
// of a library that may be unloaded) get a string of their own. A shared string must never be
// changed; releasing it does nothing.
#pragma once

#include "kxString.h"

// Whether the text lies in the program's own read-only image (its code and constants, string
// literals among them); false for null and for shared libraries, since one may be unloaded.
bool kxSignalNames_lasting(const char* text);

// The shared string of a lasting name, kept for the process; null for null, for a name that is
// not lasting, or when memory runs out. Any thread may call it.
kxString* kxSignalNames_shared(const char* name);

// The text of the name, kept for the process, at one address for every name of that text that
// is not lasting (a lasting name is its own): signals stored under interned names are told apart
// by address. Null for null or when memory runs out. Any thread may call it.
const char* kxSignalNames_intern(const char* name);

// The shared empty string (without bytes) that a signal or slot holds until it is named.
kxString* kxSignalNames_unnamed();

// Makes *field hold the name: the shared string of a lasting name, else a string of its own with
// a copy of the text (the one *field holds, unless that one is shared). False, *field holding a
// string still, when memory runs out.
bool kxSignalNames_give(kxString** field, const char* name);
