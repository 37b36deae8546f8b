// kxKeySequenceManager: the ordered set of key codes held down, written as one shortcut text:
// display names of special keys and characters of printable keys joined by "+" ("Meta+c").
#pragma once

#include "kxBaseClass.h"

struct kxIntList;
struct kxString;

#define kxKeySequenceManager_METHODS(X, C)                                                            \
  /* Appends the code unless it is kxKey_Unknow, kxKey_None or held already. */                       \
  X(C, NEW, void, addKey, kxInt32 code)                                                               \
  /* Removes the code when held; anything else changes nothing. */                                    \
  X(C, NEW, void, removeKey, kxInt32 code)                                                            \
  /* Empties the sequence; never fails. */                                                            \
  X(C, NEW, void, clear)                                                                              \
  /* The number of codes held; 0 when create failed. */                                               \
  X(C, NEW, kxInt32, getSize)                                                                         \
  /* The list of held codes in press order, owned by the manager. */                                  \
  X(C, NEW, kxIntList*, getSequence)                                                                  \
  /* Writes the shortcut text into out (emptied first); false when nothing is held or out is null. */ \
  X(C, NEW, bool, getSequenceString, kxString* out)

#define kxKeySequenceManager_FIELDS(X, C) X(C, OWN, kxIntList, sequence)
struct kxKeySequenceManager : kxBaseClass {
  KX_MEMBERS(kxKeySequenceManager, kxBaseClass)
  KX_FIELDS(kxKeySequenceManager)
};

KX_CLASS(kxKeySequenceManager)
