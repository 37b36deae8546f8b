// The element descriptor rules shared by every container: how one element (plain value, stored
// pointer or object) is copied in, copied between items and released.
#pragma once

#include "kxContainer.h"

struct kxElementDesc {
  kxInt32 size;
  bool storePointer;
  kxCtorFn constructor;
};

// The container's own copy of a value: a clone of an object (made by the constructor, not
// created), the pointer itself, or a kxm_alloc copy of size bytes. Null for a null object value
// or when memory runs out.
void* kxElement_make(const kxElementDesc& desc, void* value);
// A copy of an element already held by a container: objects are cloned into a raw instance of
// the element's own class. Null for null.
void* kxElement_copy(const kxElementDesc& desc, void* element);
// Releases an element made by the two functions above; a stored pointer is left alone.
void kxElement_free(const kxElementDesc& desc, void* element);
// The usual compare of object elements: isEqual gives 0, isMajor 1, otherwise -1.
int kxElement_compareObjects(const void* a, const void* b);
