// The colour module: registers its classes at start-up.
#pragma once

// Registers the module's classes not registered yet; never fails.
void kxcolorClassInit();
// Unregisters the module's classes by name; unknown names are ignored.
void kxcolorClassFree();
// The module's start-up work (none); always true.
bool kxcolorMain();
