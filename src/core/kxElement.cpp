/*
 * Carries out the element descriptor's three cases: objects (a constructor is set) are cloned,
 * stored pointers are kept as they are, and any other value is copied into a block of size bytes.
 * kxElement_free undoes whichever case applied.
 */
#include "kxElement.h"

#include <cstring>

void* kxElement_make(const kxElementDesc& desc, void* value) {
  if (desc.constructor) {
    if (!value) return nullptr;
    // The constructor is called with null and false, and its instance receives the clone; a null
    // value returns before it is called.
    kxBaseClass* element = desc.constructor(nullptr, false);
    if (!element) return nullptr;
    return kxBaseClass_clone(static_cast<kxBaseClass*>(value), element);
  }
  if (desc.storePointer) return value;
  // A negative size makes nothing; a null value with a valid size gives an uncopied block.
  if (desc.size < 0) return nullptr;
  void* block = kxm_alloc(desc.size);
  if (block && value) std::memcpy(block, value, static_cast<size_t>(desc.size));
  return block;
}

void* kxElement_copy(const kxElementDesc& desc, void* element) {
  if (!element) return nullptr;
  if (desc.constructor) {
    auto* source = static_cast<kxBaseClass*>(element);
    // The target instance comes from the source's own class record, not from desc.constructor.
    kxBaseClass* copy = source->classRecord->classFunctions->newop();
    return copy ? kxBaseClass_clone(source, copy) : nullptr;
  }
  return kxElement_make(desc, element);
}

void kxElement_free(const kxElementDesc& desc, void* element) {
  if (!element || desc.storePointer) return;
  if (desc.constructor) {
    kxOOP_release(static_cast<kxBaseClass*>(element));
  } else {
    kxm_free(element);
  }
}

int kxElement_compareObjects(const void* a, const void* b) {
  auto* left = static_cast<kxBaseClass*>(const_cast<void*>(a));
  auto* right = static_cast<kxBaseClass*>(const_cast<void*>(b));
  if (kxBaseClass_isEqual(left, right)) return 0;
  return kxBaseClass_isMajor(left, right) ? 1 : -1;
}
