// The numerics module kxmath: registration of its classes with the class registry.
#pragma once

// Registers each class of the module not registered yet; calling it again changes nothing.
void kxmathClassInit();
// Unregisters the module's classes by name; names not registered are passed over.
void kxmathClassFree();
// Nothing to do; always true.
bool kxmathMain();
