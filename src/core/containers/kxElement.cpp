/*
 * Handles the three kinds an element descriptor can name: objects (a constructor is set), stored
 * pointers, and plain values of size bytes. Whatever make, copy or read returns is released by
 * free, which leaves stored pointers to their owner. Writing follows the same kinds, but stored
 * pointers are never read back.
 */
#include "kxElement.h"

#include <cstring>

#include "kxDataStream.h"
#include "kxObjectStream.h"

// A clone of source in fresh, uncreated memory; the memory is released when the clone fails.
static kxBaseClass* cloneInto(kxBaseClass* source, kxBaseClass* memory) {
  if (!memory) return nullptr;
  kxBaseClass* copy = kxBaseClass_clone(source, memory);
  // The instance came uncreated from the constructor, so a failed clone leaves only its memory to
  // give back.
  if (!copy) kxOOP_release(memory);
  return copy;
}

void* kxElement_make(const kxElementDesc& desc, void* value) {
  if (desc.constructor) {
    if (!value) return nullptr;
    return cloneInto(static_cast<kxBaseClass*>(value), desc.constructor(nullptr, false));
  }
  // Checked after the constructor, so a descriptor with both set still clones objects rather than
  // keeping the pointer.
  if (desc.storePointer) return value;
  if (desc.size < 0) return nullptr;
  void* block = kxm_alloc(desc.size);
  // A null value for a plain element still yields a block of size bytes, with nothing copied into
  // it.
  if (block && value) std::memcpy(block, value, static_cast<size_t>(desc.size));
  return block;
}

void* kxElement_copy(const kxElementDesc& desc, void* element) {
  if (!element) return nullptr;
  if (desc.constructor) return kxOOP_copyObject(static_cast<kxBaseClass*>(element));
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

bool kxElement_write(const kxElementDesc& desc, kxDataStream* stream, void* element) {
  if (desc.constructor) return kxBaseClass_writeObject(static_cast<kxBaseClass*>(element), stream);
  // The pointer's own value is written: sizeof(void*) bytes taken from the local parameter.
  if (desc.storePointer) return kxDataStream_writeBytes(stream, &element, static_cast<kxInt64>(sizeof element));
  return kxDataStream_writeBytes(stream, element, desc.size);
}

bool kxElement_readable(const kxElementDesc& desc) { return !desc.storePointer && desc.size >= 0; }

kxInt64 kxElement_streamBytes(const kxElementDesc& desc) {
  return desc.constructor ? kxObjectStream_minObjectBytes : desc.size;
}

void* kxElement_read(const kxElementDesc& desc, kxDataStream* stream) {
  if (!kxElement_readable(desc)) return nullptr;
  if (desc.constructor) {
    // Unlike make, which clones into raw memory, the object here is created before readObject
    // fills it.
    kxBaseClass* object = desc.constructor(nullptr, true);
    if (object && kxBaseClass_readObject(object, stream)) return object;
    kxOOP_release(object);
    return nullptr;
  }
  void* block = kxm_alloc(desc.size);
  // A short read counts as failure: the block is freed and null returned.
  if (block && kxDataStream_readBytes(stream, block, desc.size) == desc.size) return block;
  kxm_free(block);
  return nullptr;
}
