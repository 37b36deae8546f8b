#include "kxArray.h"

#include "kxDataStream.h"
#include "kxObjectStream.h"
#include "kxTypedArrays.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

KX_DEFINE_CLASS(kxArray)

namespace {

bool holdsObjects(const kxArray* a) { return a->elementConstructor != nullptr; }

char* placeOf(const kxArray* a, void* block, kxInt32 index) {
  return static_cast<char*>(block) + static_cast<size_t>(index) * static_cast<size_t>(a->elementSize);
}

char* placeOf(const kxArray* a, kxInt32 index) { return placeOf(a, a->data, index); }

kxBaseClass* objectAt(const kxArray* a, kxInt32 index) { return reinterpret_cast<kxBaseClass*>(placeOf(a, index)); }

// Every change of block goes through here: the room growTo measured belongs to the old block.
void setBlock(kxArray* a, void* block) {
  a->data = block;
  a->capacity = 0;
}

// After a reallocation: the room the block has where it lies, for the growths that need no call.
void noteRoom(kxArray* a) {
  if (a->elementSize > 0) a->capacity = kxm_room(a->data) / a->elementSize;
}

bool inRange(const kxArray* a, kxInt32 index) { return index >= 0 && index < a->count && a->data; }

// The handle of an element: the pointer a stored-pointer array holds, otherwise its address.
void* handleAt(const kxArray* a, kxInt32 index) {
  char* place = placeOf(a, index);
  if (!a->storePointer) return place;
  void* pointer;
  std::memcpy(&pointer, place, sizeof pointer);
  return pointer;
}

// Only a consistent descriptor can hold elements: pointers are pointer-sized, objects at least
// as large as the object header, and never both.
bool canHold(const kxArray* a) {
  if (a->elementSize < 0) return false;
  if (a->storePointer) return !holdsObjects(a) && a->elementSize == static_cast<kxInt32>(sizeof(void*));
  return !holdsObjects(a) || a->elementSize >= static_cast<kxInt32>(sizeof(kxBaseClass));
}

// The byte size of a block of n elements; false when it would reach 2^31 bytes.
bool blockBytes(const kxArray* a, kxInt32 n, kxInt32* bytes) {
  return n >= 0 && canHold(a) && !__builtin_mul_overflow(n, a->elementSize, bytes);
}

// Elements are instances of the element class (their size must match it), so the first one
// speaks for all.
bool addressBound(const kxArray* a) {
  return holdsObjects(a) && a->count > 0 && kxOOP_isAddressBound(objectAt(a, 0)->classRecord);
}

// clone copies the object's whole instance, so an object must be exactly one element large.
bool acceptable(const kxArray* a, const void* value) {
  if (!canHold(a)) return false;
  if (a->storePointer) return true;
  if (!value) return false;
  if (!holdsObjects(a)) return true;
  const kxClassRecord* record = static_cast<const kxBaseClass*>(value)->classRecord;
  return record && record->instanceSize == static_cast<kxUInt32>(a->elementSize);
}

// The byte offset of a value that lies inside the block, or -1: such a value moves with the block.
kxInt64 offsetInBlock(const kxArray* a, const void* value) {
  if (a->storePointer || !a->data) return -1;
  auto start = reinterpret_cast<uintptr_t>(a->data);
  auto at = reinterpret_cast<uintptr_t>(value);
  kxInt64 size = static_cast<kxInt64>(a->count) * a->elementSize;
  return at >= start && at - start < static_cast<uintptr_t>(size) ? static_cast<kxInt64>(at - start) : -1;
}

template <class T>
void copyAs(void* place, const void* value) {
  T v;
  std::memcpy(&v, value, sizeof v);
  std::memcpy(place, &v, sizeof v);
}

// The common widths are copied without a call; the value may overlap the place.
void copyValue(void* place, const void* value, kxInt32 size) {
  switch (size) {
    case 1:
      return copyAs<kxUInt8>(place, value);
    case 2:
      return copyAs<kxUInt16>(place, value);
    case 4:
      return copyAs<kxUInt32>(place, value);
    case 8:
      return copyAs<kxUInt64>(place, value);
    default:
      std::memmove(place, value, static_cast<size_t>(size));
  }
}

// Zeroes n bytes; the short tails that appends leave are cleared without a call.
void zeroBytes(char* place, size_t n) {
  const kxUInt64 zero = 0;
  if (n > 16) {
    std::memset(place, 0, n);
  } else if (n >= 8) {
    std::memcpy(place, &zero, 8);
    std::memcpy(place + n - 8, &zero, 8);
  } else if (n >= 4) {
    std::memcpy(place, &zero, 4);
    std::memcpy(place + n - 4, &zero, 4);
  } else {
    if (n > 0) place[0] = 0;
    if (n > 1) place[1] = 0;
    if (n > 2) place[2] = 0;
  }
}

// Copies a value into an unbuilt place. An object that fails to clone leaves a freshly built
// element, so the block never holds a half-made object.
void fill(const kxArray* a, void* place, const void* value) {
  if (a->storePointer) {
    std::memcpy(place, &value, sizeof value);
  } else if (!holdsObjects(a)) {
    copyValue(place, value, a->elementSize);
  } else if (!kxBaseClass_clone(static_cast<kxBaseClass*>(const_cast<void*>(value)),
                                static_cast<kxBaseClass*>(place))) {
    a->elementConstructor(place, true);
  }
}

void buildFresh(const kxArray* a, void* block, kxInt32 from, kxInt32 to) {
  for (kxInt32 i = from; i < to; ++i) a->elementConstructor(placeOf(a, block, i), true);
}

void destroyAll(const kxArray* a) {
  for (kxInt32 i = 0; i < a->count; ++i) kxBaseClass_destroy(objectAt(a, i));
}

// Moves address-bound objects into a new block of n places: place p receives the old element
// sourceOf(p), or stays unbuilt when that is negative. Each object is cloned to its new address
// before the old one is destroyed, so whatever registered it follows; the old element `dropped`
// is only destroyed. The caller sets the count.
template <class SourceOf>
bool relocate(kxArray* a, kxInt32 n, SourceOf sourceOf, kxInt32 dropped = -1) {
  kxInt32 bytes = 0;
  if (!blockBytes(a, n, &bytes)) return false;
  void* block = n > 0 ? kxm_alloc(bytes) : nullptr;
  if (n > 0 && !block) return false;
  for (kxInt32 p = 0; p < n; ++p) {
    kxInt32 source = sourceOf(p);
    if (source < 0) continue;
    fill(a, placeOf(a, block, p), objectAt(a, source));
    kxBaseClass_destroy(objectAt(a, source));
  }
  if (dropped >= 0) kxBaseClass_destroy(objectAt(a, dropped));
  kxm_free(a->data);
  setBlock(a, block);
  return true;
}

// Grows the block by one place at `at`, moving the later elements up by bytes.
bool growByBytes(kxArray* a, kxInt32 at) {
  kxInt32 bytes = 0;
  if (!blockBytes(a, a->count + 1, &bytes)) return false;
  void* block = a->data ? kxm_realloc(a->data, bytes) : kxm_alloc(bytes);
  if (!block) return false;
  setBlock(a, block);
  if (at < a->count) {
    char* place = placeOf(a, at);
    std::memmove(place + a->elementSize, place, static_cast<size_t>(a->count - at) * a->elementSize);
  }
  return true;
}

// Closes the place at `at`, moving the later elements down by bytes. No elements, no block.
void shrinkByBytes(kxArray* a, kxInt32 at) {
  kxInt32 n = a->count - 1;
  char* place = placeOf(a, at);
  std::memmove(place, place + a->elementSize, static_cast<size_t>(n - at) * a->elementSize);
  if (n == 0) {
    kxm_free(a->data);
    setBlock(a, nullptr);
  } else if (void* block = kxm_realloc(a->data, n * a->elementSize)) {
    setBlock(a, block);
  }
}

// Makes an unbuilt place at index `at`, shifting the elements from there one place up.
bool openSlot(kxArray* a, kxInt32 at) {
  if (a->count == INT32_MAX) return false;
  kxInt32 n = a->count + 1;
  auto sourceOf = [at](kxInt32 p) { return p < at ? p : (p == at ? -1 : p - 1); };
  if (!(addressBound(a) ? relocate(a, n, sourceOf) : growByBytes(a, at))) return false;
  a->count = n;
  return true;
}

// Closes the place of an element already destroyed (moved by bytes) or, when bound, still to be
// dropped by the relocation; the later elements shift one place down.
void closeSlot(kxArray* a, kxInt32 at, bool bound) {
  auto sourceOf = [at](kxInt32 p) { return p < at ? p : p + 1; };
  if (bound) {
    if (!relocate(a, a->count - 1, sourceOf, at)) return;
  } else {
    shrinkByBytes(a, at);
  }
  --a->count;
}

// Plain values and stored pointers: the descriptor is checked once, the block grows by one
// reallocation (in place when the allocator can), and the value goes in as one copy.
void insertPlain(kxArray* a, kxInt32 at, const void* value) {
  const kxInt32 size = a->elementSize;
  kxInt32 n = 0;
  kxInt32 bytes = 0;
  if (!canHold(a) || (!a->storePointer && !value) || __builtin_add_overflow(a->count, 1, &n) ||
      __builtin_mul_overflow(n, size, &bytes)) {
    return;
  }
  kxInt64 offset = offsetInBlock(a, value);
  auto* block = static_cast<char*>(kxm_realloc(a->data, bytes));
  if (!block) return;
  setBlock(a, block);
  char* place = block + static_cast<size_t>(at) * size;
  if (at < a->count) std::memmove(place + size, place, static_cast<size_t>(a->count - at) * size);
  if (a->storePointer) {
    std::memcpy(place, &value, sizeof value);
  } else {
    if (offset >= static_cast<kxInt64>(at) * size) offset += size;
    copyValue(place, offset >= 0 ? block + offset : value, size);
  }
  a->count = n;
}

// A push of a plain value or stored pointer of at most 8 bytes, the commonest insertion: the value
// is read before the block can move (it may lie inside it), so that only the array and the value
// stay live across the reallocation. The block is asked for exactly the bytes of its elements;
// a push within the room the heap gave it beyond them needs no call. Wider elements take
// insertPlain.
void appendPlain(kxArray* a, const void* value) {
  const kxInt32 size = a->elementSize;
  if (size > static_cast<kxInt32>(sizeof(kxUInt64))) return insertPlain(a, a->count, value);
  kxInt32 n = 0;
  kxInt32 bytes = 0;
  if (!canHold(a) || (!a->storePointer && !value) || __builtin_add_overflow(a->count, 1, &n) ||
      __builtin_mul_overflow(n, size, &bytes)) {
    return;
  }
  kxUInt64 held = 0;
  copyValue(&held, a->storePointer ? static_cast<const void*>(&value) : value, size);
  if (!kxArray_growInRoom(a, n)) {
    void* block = kxm_realloc(a->data, bytes);
    if (!block) return;
    setBlock(a, block);
    noteRoom(a);
    a->count = n;
  }
  copyValue(static_cast<char*>(a->data) + (bytes - size), &held, size);
}

void insertInto(kxArray* a, kxInt32 at, const void* value) {
  if (!holdsObjects(a)) {
    insertPlain(a, at, value);
    return;
  }
  if (!acceptable(a, value)) return;
  kxInt64 offset = offsetInBlock(a, value);
  if (!openSlot(a, at)) return;
  if (offset >= static_cast<kxInt64>(at) * a->elementSize) offset += a->elementSize;
  if (offset >= 0) value = static_cast<char*>(a->data) + offset;
  fill(a, placeOf(a, at), value);
}

void emptyBlock(kxArray* a) {
  if (!a->data) return;
  if (holdsObjects(a)) destroyAll(a);
  kxm_free(a->data);
  setBlock(a, nullptr);
  a->count = 0;
}

bool sameDescriptor(const kxArray* a, const kxArray* b) {
  return a->elementSize == b->elementSize && a->storePointer == b->storePointer &&
         a->elementConstructor == b->elementConstructor;
}

int compareThrough(const void* x, const void* y, void* compare) {
  return (*static_cast<kxCompareFunc*>(compare))(*static_cast<void* const*>(x), *static_cast<void* const*>(y));
}

// Sorts address-bound objects: orders their addresses, then relocates them in that order.
void sortBound(kxArray* a, kxCompareFunc compare) {
  kxInt32 bytes = 0;
  if (__builtin_mul_overflow(a->count, static_cast<kxInt32>(sizeof(char*)), &bytes)) return;
  auto** order = static_cast<char**>(kxm_alloc(bytes));
  if (!order) return;
  for (kxInt32 i = 0; i < a->count; ++i) order[i] = placeOf(a, i);
  qsort_r(order, static_cast<size_t>(a->count), sizeof(char*), compareThrough, &compare);
  char* start = placeOf(a, 0);
  relocate(a, a->count, [&](kxInt32 p) { return static_cast<kxInt32>((order[p] - start) / a->elementSize); });
  kxm_free(order);
}

void reverseBytes(kxArray* a) {
  auto size = static_cast<size_t>(a->elementSize);
  for (kxInt32 i = 0, j = a->count - 1; i < j; ++i, --j) {
    std::swap_ranges(placeOf(a, i), placeOf(a, i) + size, placeOf(a, j));
  }
}

}  // namespace

bool kxArray_describe(kxArray* array, kxCtorFn constructor, kxInt32 size, bool storePointer, kxCompareFunc compare) {
  if (constructor) kxSequenceContainer_setElementConstructor(array, constructor);
  kxSequenceContainer_setElementSize(array, size, storePointer);
  kxContainer_setCompareFunction(array, compare);
  return true;
}

// The block may come back larger than asked; its whole room is noted, so that the next growths
// within it need no call.
bool kxArray_regrow(kxArray* array, kxInt32 count) {
  kxInt32 bytes = 0;
  if (!array || !blockBytes(array, count, &bytes)) return false;
  if (holdsObjects(array) || count == 0) return kxArray_resize(array, count);
  void* block = kxm_grow(array->data, bytes);
  if (!block) return false;
  setBlock(array, block);
  array->count = count;
  noteRoom(array);
  return true;
}

bool kxArray::create(kxArray* self) {
  if (!kxSuper<kxArray>()->create(self)) return false;
  self->count = 0;
  setBlock(self, nullptr);
  return true;
}

kxBaseClass* kxArray::clone(kxArray* self, kxArray* destination) {
  if (!kxSuper<kxArray>()->clone(self, destination)) return nullptr;
  destination->count = 0;
  setBlock(destination, nullptr);
  kxInt32 bytes = 0;
  if (self->count == 0 || !blockBytes(self, self->count, &bytes)) return destination;
  void* block = kxm_alloc(bytes);
  if (!block) return nullptr;
  setBlock(destination, block);
  if (holdsObjects(self)) {
    for (kxInt32 i = 0; i < self->count; ++i) fill(destination, placeOf(destination, i), objectAt(self, i));
  } else {
    std::memcpy(block, self->data, static_cast<size_t>(bytes));
  }
  destination->count = self->count;
  return destination;
}

bool kxArray::assign(kxArray* self, kxArray* source) {
  if (!source || !kxSuper<kxArray>()->assign(self, source)) return false;
  if (self == source) return true;
  if (!sameDescriptor(self, source)) return false;
  if (self->count != source->count) kxArray_resize(self, source->count);
  if (self->count != source->count) return false;
  if (holdsObjects(self)) {
    for (kxInt32 i = 0; i < self->count; ++i) kxBaseClass_assign(objectAt(self, i), objectAt(source, i));
  } else if (self->count > 0) {
    std::memcpy(self->data, source->data, static_cast<size_t>(self->count) * self->elementSize);
  }
  return true;
}

bool kxArray::isEqual(kxArray* self, kxArray* other) {
  if (!other || self->count != other->count) return false;
  if (self->count == 0) return true;
  if (self->elementSize != other->elementSize || holdsObjects(self) != holdsObjects(other)) return false;
  if (!holdsObjects(self)) {
    return std::memcmp(self->data, other->data, static_cast<size_t>(self->count) * self->elementSize) == 0;
  }
  for (kxInt32 i = 0; i < self->count; ++i) {
    if (!kxBaseClass_isEqual(objectAt(self, i), objectAt(other, i))) return false;
  }
  return true;
}

void kxArray::destroy(kxArray* self) {
  emptyBlock(self);
  kxSuper<kxArray>()->destroy(self);
}

kxInt32 kxArray::getSize(kxArray* self) { return self->count; }

void kxArray::sort(kxArray* self, kxCompareFunc compare) {
  void* data = kxArray_getData(self);
  if (!compare || !data || self->count < 2 || self->elementSize <= 0) return;
  if (addressBound(self)) {
    sortBound(self, compare);
  } else if (!kxTypedArrays_sortNative(data, self->count, self->elementSize, compare)) {
    std::qsort(data, static_cast<size_t>(self->count), static_cast<size_t>(self->elementSize), compare);
  }
}

void kxArray::invert(kxArray* self) {
  kxInt32 n = self->count;
  if (n < 2) return;
  if (addressBound(self)) {
    relocate(self, n, [n](kxInt32 p) { return n - 1 - p; });
  } else {
    reverseBytes(self);
  }
}

void kxArray::pushBack(kxArray* self, const void* value) {
  if (holdsObjects(self)) {
    insertInto(self, self->count, value);
  } else {
    appendPlain(self, value);
  }
}

bool kxArray::pushBackUnique(kxArray* self, const void* value, kxCompareFunc compare) {
  if (!compare) return false;
  kxInt32 n = self->count;
  for (kxInt32 i = 0; i < n; ++i) {
    if (compare(kxArray_getAt(self, i), value) == 0) return false;
  }
  kxArray_pushBack(self, value);
  return self->count > n;
}

void kxArray::insertAt(kxArray* self, kxInt32 index, const void* value) {
  if (index < 0) return;
  if (!self->data || index >= self->count) {
    kxArray_pushBack(self, value);
  } else {
    insertInto(self, index, value);
  }
}

void kxArray::removeAt(kxArray* self, kxInt32 index) {
  if (!inRange(self, index)) return;
  bool bound = addressBound(self);
  if (holdsObjects(self) && !bound) kxBaseClass_destroy(objectAt(self, index));
  closeSlot(self, index, bound);
}

void* kxArray::getAt(kxArray* self, kxInt32 index) { return inRange(self, index) ? handleAt(self, index) : nullptr; }

void kxArray::setAt(kxArray* self, const void* value, kxInt32 index) {
  if (!inRange(self, index) || !acceptable(self, value)) return;
  char* place = placeOf(self, index);
  if (holdsObjects(self)) {
    if (value == place) return;
    kxBaseClass_destroy(reinterpret_cast<kxBaseClass*>(place));
  }
  fill(self, place, value);
}

void kxArray::empty(kxArray* self) { emptyBlock(self); }

bool kxArray::setSize(kxArray* self, kxInt32 size) {
  kxInt32 bytes = 0;
  if (!blockBytes(self, size, &bytes)) return false;
  if (size != 0 && size == self->count) return true;
  kxArray_empty(self);
  if (size == 0) return true;
  void* block = kxm_calloc(1, bytes);
  if (!block) return false;
  setBlock(self, block);
  self->count = size;
  if (holdsObjects(self)) buildFresh(self, block, 0, size);
  return true;
}

bool kxArray::resize(kxArray* self, kxInt32 size) {
  kxInt32 bytes = 0;
  if (!blockBytes(self, size, &bytes)) return false;
  if (size == 0) {
    kxArray_empty(self);
    return true;
  }
  if (self->count == 0) return kxArray_setSize(self, size);
  if (size == self->count) return true;
  kxInt32 keep = std::min(size, self->count);
  void* block = holdsObjects(self) ? kxm_alloc(bytes) : kxm_realloc(self->data, bytes);
  if (!block) return false;
  if (holdsObjects(self)) {
    for (kxInt32 i = 0; i < keep; ++i) fill(self, placeOf(self, block, i), objectAt(self, i));
    buildFresh(self, block, keep, size);
    destroyAll(self);
    kxm_free(self->data);
  } else {
    zeroBytes(placeOf(self, block, keep), static_cast<size_t>(size - keep) * self->elementSize);
  }
  setBlock(self, block);
  self->count = size;
  return true;
}

void* kxArray::getFront(kxArray* self) { return self->count > 0 ? kxArray_getAt(self, 0) : nullptr; }

void* kxArray::getBack(kxArray* self) { return self->count > 0 ? kxArray_getAt(self, self->count - 1) : nullptr; }

void* kxArray::getData(kxArray* self) { return self->data; }

bool kxArray::isEmpty(kxArray* self) { return self->count == 0; }

void* kxArray::search(kxArray* self, const void* key, kxCompareFunc compare) {
  void* data = kxArray_getData(self);
  kxInt32 n = kxContainer_getSize(self);
  if (!compare || !data || n <= 0 || self->elementSize <= 0) return nullptr;
  return std::bsearch(key, data, static_cast<size_t>(n), static_cast<size_t>(self->elementSize), compare);
}

void* kxArray::find(kxArray* self, const void* key) {
  kxInt32 index = kxArray::findIndex(self, key);
  return index < 0 ? nullptr : handleAt(self, index);
}

void kxArray::setAll(kxArray* self, const void* value) {
  for (kxInt32 i = 0; i < kxContainer_getSize(self); ++i) kxArray_setAt(self, value, i);
}

kxInt32 kxArray::findIndex(kxArray* self, const void* key) {
  if (!self->compareFunction) return -1;
  for (kxInt32 i = 0; i < self->count; ++i) {
    if (self->compareFunction(handleAt(self, i), key) == 0) return i;
  }
  return -1;
}

// The block: the count, then each element: a nested object, or the element's bytes reversed.
bool kxArray::write(kxArray* self, kxDataStream* stream) {
  if (!kxDataStream_writeInt(stream, self->count)) return false;
  for (kxInt32 i = 0; i < self->count; ++i) {
    bool written = holdsObjects(self) ? kxBaseClass_writeObject(objectAt(self, i), stream)
                                      : kxDataStream_writeBytes(stream, placeOf(self, i), self->elementSize);
    if (!written) return false;
  }
  return true;
}

// Stored pointers from a stream would point nowhere: such an array reads only an empty block. A
// count the rest of the stream cannot hold fails before any element is made.
bool kxArray::read(kxArray* self, kxDataStream* stream, kxUInt32) {
  kxInt32 count = 0;
  if (!kxDataStream_readInt(stream, &count)) return false;
  kxInt64 each = holdsObjects(self) ? kxObjectStream_minObjectBytes : self->elementSize;
  if (!kxObjectStream_countFits(stream, count, each > 0 ? each : 1)) return false;
  if (self->storePointer && count > 0) return false;
  if (!kxArray_setSize(self, count)) return false;
  for (kxInt32 i = 0; i < count; ++i) {
    bool read = holdsObjects(self)
                    ? kxBaseClass_readObject(objectAt(self, i), stream)
                    : kxDataStream_readBytes(stream, placeOf(self, i), self->elementSize) == self->elementSize;
    if (!read) return false;
  }
  return true;
}
