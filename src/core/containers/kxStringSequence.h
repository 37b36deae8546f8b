// kxStringSequence: a choice among strings, a shared kxStringArray of candidates and the index of
// the current one (-1: nothing chosen). The array is held through a strong reference, so clones
// and assigned copies share it: a string added through one sequence shows in all of them, while
// each keeps its own index. The index is stored as given; reading the current string checks it.
#pragma once

#include "kxReference.h"
#include "kxStringArray.h"

struct kxStringSequence;

struct kxStringSequence_VT : kxBaseClass_VT {
  void (*setStringArray)(kxStringSequence* self, kxStringArray* array);
  kxStringArray* (*getStringArray)(kxStringSequence* self);
  kxInt32 (*getCurrentIndex)(kxStringSequence* self);
  void (*setCurrentIndex)(kxStringSequence* self, kxInt32 index);
  bool (*getCurrentString)(kxStringSequence* self, kxString* out);
};

struct kxStringSequence : kxBaseClass {
  // Holds the array (or nothing); made with the sequence.
  kxReference* holder;
  kxInt32 currentIndex;

  static bool create(kxStringSequence* self);
  static void destroy(kxStringSequence* self);
  static kxBaseClass* clone(kxStringSequence* self, kxStringSequence* destination);
  static bool assign(kxStringSequence* self, kxStringSequence* source);
  static bool isEqual(kxStringSequence* self, kxStringSequence* other);
  static bool read(kxStringSequence* self, kxDataStream* stream, kxUInt32 version);
  static bool write(kxStringSequence* self, kxDataStream* stream);
  static void setStringArray(kxStringSequence* self, kxStringArray* array);
  static kxStringArray* getStringArray(kxStringSequence* self);
  static kxInt32 getCurrentIndex(kxStringSequence* self);
  static void setCurrentIndex(kxStringSequence* self, kxInt32 index);
  static bool getCurrentString(kxStringSequence* self, kxString* out);
};

KX_CLASS(kxStringSequence, kxBaseClass, kxStringSequence_VT, kxClassFunctions)

// Holds the array (or none for null), taking a reference on it and releasing the previous one;
// the index stays. Nothing changes when no holder can be made.
KX_VIRTUAL(kxStringSequence, setStringArray)
// The held array, or null; the sequence keeps it (the caller gets no reference).
KX_VIRTUAL(kxStringSequence, getStringArray)
// The index as stored; -1 when nothing is chosen.
KX_VIRTUAL(kxStringSequence, getCurrentIndex)
// Stores the index unchecked.
KX_VIRTUAL(kxStringSequence, setCurrentIndex)
// Copies the current string's text into out (when given) and answers true; false, out untouched,
// when the index names no string of the held array (-1, any other index outside it, no array).
KX_VIRTUAL(kxStringSequence, getCurrentString)
