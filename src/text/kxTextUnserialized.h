// What the rich-text module's helper containers share: they are never written to a stream, so
// their read and write do nothing and succeed.
#pragma once

#include "kxClass.h"

// Entries of a class list replacing read and write with the class's do-nothing pair.
#define KX_UNSERIALIZED(X, C)             \
  X(C, OVERRIDE_WITH, read, &C##NullRead) \
  X(C, OVERRIDE_WITH, write, &C##NullWrite)
