// The image module: registers its classes at start-up.
#pragma once

// Registers the module's classes not registered yet (the PNG reader joins the loader's list);
// never fails.
void kximageClassInit();
// Unregisters the module's classes by name; unknown names are ignored.
void kximageClassFree();
// The module's start-up work (none); always 1.
int kximageMain();
