// The toolkit module: registers the built-in images and the toolkit's classes at start-up.
#pragma once

#include "kxTypes.h"

// Registers the built-in images, then the module's classes not registered yet; never fails.
void kxguiClassInit();
// Unregisters the module's classes by name; unknown names are ignored.
void kxguiClassFree();
// The module's start-up work (none); always 1.
int kxguiMain();
// The module's class names in registration order, their number in count (when not null); the
// names are the module's.
const char* const* kxguiClassNames(kxInt32* count);
