// kxTreePtrArray: an array of kxTree pointers, stored as pointers and never owned; elements
// compare by address. The target list of a property editor: the selected objects of the
// inspector, or the value holder of a table's property cell.
#pragma once

#include "kxTypedArrays.h"

KX_TYPED_ARRAY(kxTreePtrArray)
