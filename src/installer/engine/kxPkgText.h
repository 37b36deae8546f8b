// Texts of the installer shown to the user or logged: translations used as printf formats only
// when they ask for the same conversions as their key, so a translation file can never make a
// format read arguments that are not there.
#pragma once

#include <string>

// The conversions of a printf format in order ("%s", "%d", ...; "%%" is none), each with its
// flags, width, precision and length letters; an empty text for none.
std::string kxPkgText_conversions(const char* format);
// The translation of key when its conversions equal key's, else key itself; never null for a
// key. Owned by the translation tables or the caller (see kxi18n_translate).
const char* kxPkgText_translateFormat(const char* key);
// The translated format filled with the arguments, as an owned text; only for keys whose
// conversions are all "%s" or "%d" with matching arguments (the compiler checks the key).
std::string kxPkgText_format(const char* key, ...) __attribute__((format(printf, 1, 2)));
// Whether the errno value says the process, or the system, has no descriptor left to open with.
bool kxPkgText_outOfDescriptors(int error);
// ": " and the system's text for the errno value ("Too many open files") when it says descriptors
// ran out, to follow a message that names what could not be opened; empty for any other value.
std::string kxPkgText_descriptorsReason(int error);
// ": ", what could not be opened and kxPkgText_descriptorsReason, when the errno value says
// descriptors ran out; empty for any other value.
std::string kxPkgText_lackingDescriptor(const std::string& what, int error);
