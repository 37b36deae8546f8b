// The graphics module: registers its classes at start-up.
#pragma once

// Registers the module's classes not registered yet; never fails.
void kxgraphicsClassInit();
// Unregisters the module's classes by name; unknown names are ignored.
void kxgraphicsClassFree();
// The module's start-up work (none); always 1.
int kxgraphicsMain();
