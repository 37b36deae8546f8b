// kxTreePtrList: the children of a tree node, as the node pointers themselves; finding an element
// finds that very node.
#pragma once

#include "kxList.h"

KX_TYPED_LIST(kxTreePtrList)

// Two node pointers as unsigned numbers: 0 equal, 1 greater, -1 smaller.
int kxTreePtrList_compare_func_ptr(const void* a, const void* b);
// The same for two node pointers given by address.
int kxTreePtrList_compare_func(const void* a, const void* b);
