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

// One element in an object stream's block: a nested object, a plain value's bytes reversed, or a
// stored pointer's own bytes (what it points to is not the container's to read). False when the
// stream refuses a byte.
bool kxElement_write(const kxElementDesc& desc, kxDataStream* stream, void* element);
// Stored pointers from a stream would point nowhere: such elements are never read back.
bool kxElement_readable(const kxElementDesc& desc);
// The fewest bytes one element takes in a stream.
kxInt64 kxElement_streamBytes(const kxElementDesc& desc);
// One element read from a stream, to be released with kxElement_free: a created object filled by
// readObject, or a block holding exactly the plain value's bytes. Null when it cannot be read.
void* kxElement_read(const kxElementDesc& desc, kxDataStream* stream);
