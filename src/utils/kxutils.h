// The module functions of kxutils: the utility file formats (compressed blobs, the line editor,
// section files, settings, JSON, grid files) and the timing classes.
#pragma once

// Registers the module's classes unless registered already; never fails.
void kxutilsClassInit();
// Unregisters the module's classes by name; unknown names are ignored.
void kxutilsClassFree();
// The module's start-up work: none. Always true.
bool kxutilsMain();
