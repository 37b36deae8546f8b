// kxStringSequence: a choice among strings, a shared kxStringArray of candidates and the index of
// the current one (-1: nothing chosen). The array is held through a strong reference, so clones
// and assigned copies share it: a string added through one sequence shows in all of them, while
// each keeps its own index. The index is stored as given; reading the current string checks it.
#pragma once

#include "kxReference.h"
#include "kxStringArray.h"

#define kxStringSequence_METHODS(X, C)                                                               \
  X(C, OVERRIDE, create)                                                                             \
  X(C, OVERRIDE_AS, bool, assign, kxStringSequence* source)                                          \
  X(C, OVERRIDE_AS, bool, isEqual, kxStringSequence* other)                                          \
  X(C, OVERRIDE, read)                                                                               \
  X(C, OVERRIDE, write)                                                                              \
  /* Holds the array (or none for null), taking a reference on it and releasing the previous one;    \
     the index stays. Nothing changes when no holder can be made. */                                 \
  X(C, NEW, void, setStringArray, kxStringArray* array)                                              \
  /* The held array, or null; the sequence keeps it (the caller gets no reference). */               \
  X(C, NEW, kxStringArray*, getStringArray)                                                          \
  /* The index as stored; -1 when nothing is chosen. */                                              \
  X(C, NEW, kxInt32, getCurrentIndex)                                                                \
  /* Stores the index unchecked. */                                                                  \
  X(C, NEW, void, setCurrentIndex, kxInt32 index)                                                    \
  /* Copies the current string's text into out (when given) and answers true; false, out untouched,  \
     when the index names no string of the held array (-1, any other index outside it, no array). */ \
  X(C, NEW, bool, getCurrentString, kxString* out)
#define kxStringSequence_FIELDS(X, C) \
  /* Holds the array (or nothing). */  \
  X(C, OWN, kxReference, holder)
struct kxStringSequence : kxBaseClass {
  KX_MEMBERS(kxStringSequence, kxBaseClass)
  KX_FIELDS(kxStringSequence)
  kxInt32 currentIndex;
};

KX_CLASS(kxStringSequence)

