// The module functions of kxclipboard: copying objects to a private store and exchanging text
// with the system clipboard.
#pragma once

// Registers the module's classes unless registered already (which opens the store); never fails.
void kxclipboardClassInit();
// Unregisters the module's classes by name; unknown names are ignored.
void kxclipboardClassFree();
// Registers the generic object handler. Always true.
bool kxclipboardMain();
