// What a program needed at start and could not open for lack of descriptors. The loaders of the
// framework's own resources (font folders and files, translations, settings, images and other
// assets) and the window layer note such a failure here; the window's start then ends with one
// line naming the first one, rather than showing a window without its text or blaming the
// display. Safe to call from several threads.
#pragma once

#include <string>

// Whether the errno value says the process, or the system, has no descriptor left to open with.
bool kxUnopened_lackOfDescriptors(int error);
// Notes that path (a relative one taken from the current directory) could not be opened, when
// error says descriptors ran out and the path leads to something: a resource that is not there
// is not missed. Only the first note is kept; errno is left as it was.
void kxUnopened_note(const char* path, int error);
// Notes a resource that is no path of the program's (the display's OpenGL library), named by
// the text as it stands, when error says descriptors ran out; only the first note is kept.
void kxUnopened_noteNamed(const char* what, int error);
// The first resource noted; empty when none was.
std::string kxUnopened_first();
// "<who>: cannot open <resource>: " and the system's text for its error ("Too many open files")
// with a line end, for the first resource noted; empty when none was.
std::string kxUnopened_line(const char* who);
