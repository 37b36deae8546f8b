/*
 * Implements the string sequence: an index plus a kxReference holder that points at a string
 * array, which other sequences may share. setStringArray makes the holder on first use. read makes
 * an empty array when none is held, so a sequence read from a stream always ends up with an array.
 * write and read keep the same layout: the index as an int, then the array object. When no array
 * is held, write stores an empty one so the two always pair up.
 */
#include "kxStringSequence.h"

#include "kxDataStream.h"

KX_DEFINE_CLASS(kxStringSequence)

bool kxStringSequence::create(kxStringSequence* self) {
  // Starts with nothing chosen; the answer is the result of creating the owned fields.
  self->currentIndex = -1;
  return kxFields_create(self);
}

bool kxStringSequence::assign(kxStringSequence* self, kxStringSequence* source) {
  // When the base assign fails, the method returns before the index or the holder changes.
  if (!kxSuper<kxStringSequence>()->assign(self, source)) return false;
  self->currentIndex = source->currentIndex;
  kxReference* previous = self->holder;
  // The new holder is taken before the old one is released, so assigning a sequence to itself
  // never frees the holder it is copying from.
  self->holder = kxOOP_copy(source->holder);
  kxOOP_release(previous);
  return true;
}

bool kxStringSequence::isEqual(kxStringSequence* self, kxStringSequence* other) {
  // Arrays are compared by identity, so two sequences holding separate arrays with the same
  // strings are unequal.
  return other && self->currentIndex == other->currentIndex && getStringArray(self) == getStringArray(other);
}

bool kxStringSequence::write(kxStringSequence* self, kxDataStream* stream) {
  kxStringArray* array = getStringArray(self);
  if (!kxDataStream_writeInt(stream, self->currentIndex)) return false;
  if (array) return kxBaseClass_writeObject(array, stream);
  // With no array held, an empty one is written so that an array always follows the index in the
  // stream, as read expects.
  kxStringArray* empty = kxStringArray_ctor(nullptr, true);
  bool written = kxBaseClass_writeObject(empty, stream);
  kxOOP_release(empty);
  return written;
}

bool kxStringSequence::read(kxStringSequence* self, kxDataStream* stream, kxUInt32) {
  if (!kxDataStream_readInt(stream, &self->currentIndex)) return false;
  if (!getStringArray(self)) {
    kxStringArray* made = kxStringArray_ctor(nullptr, true);
    // When no holder can be made, setStringArray leaves made unheld and it is released here; the
    // check below then fails the read.
    kxStringSequence_setStringArray(self, made);
    if (!getStringArray(self)) kxOOP_release(made);
  }
  kxStringArray* array = getStringArray(self);
  // An array that is already held is read into in place, so every sequence sharing it sees the
  // strings that were read.
  return array && kxBaseClass_readObject(array, stream);
}

void kxStringSequence::setStringArray(kxStringSequence* self, kxStringArray* array) {
  // The holder is created on first use; a sequence that has never been given an array has none.
  if (!self->holder) self->holder = kxReference_ctor(nullptr, true);
  if (self->holder) kxReference_setPtr(self->holder, array);
}

kxStringArray* kxStringSequence::getStringArray(kxStringSequence* self) {
  return self->holder ? static_cast<kxStringArray*>(kxReference_getPtr(self->holder)) : nullptr;
}

kxInt32 kxStringSequence::getCurrentIndex(kxStringSequence* self) { return self->currentIndex; }

void kxStringSequence::setCurrentIndex(kxStringSequence* self, kxInt32 index) { self->currentIndex = index; }

// kxArray_getAt answers null for any index outside the array, -1 included.
bool kxStringSequence::getCurrentString(kxStringSequence* self, kxString* out) {
  kxStringArray* array = getStringArray(self);
  auto* current = array ? static_cast<kxString*>(kxArray_getAt(array, self->currentIndex)) : nullptr;
  if (!current) return false;
  if (out) kxBaseClass_assign(out, current);
  return true;
}
