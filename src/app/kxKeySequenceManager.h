// kxKeySequenceManager: the ordered set of key codes held down, written as one shortcut text:
// display names of special keys and characters of printable keys joined by "+" ("Meta+c").
#pragma once

#include "kxBaseClass.h"

struct kxKeySequenceManager;
struct kxIntList;
struct kxString;

struct kxKeySequenceManager_VT : kxBaseClass_VT {
  void (*addKey)(kxKeySequenceManager* self, kxInt32 code);
  void (*removeKey)(kxKeySequenceManager* self, kxInt32 code);
  void (*clear)(kxKeySequenceManager* self);
  kxInt32 (*getSize)(kxKeySequenceManager* self);
  kxIntList* (*getSequence)(kxKeySequenceManager* self);
  bool (*getSequenceString)(kxKeySequenceManager* self, kxString* out);
};

struct kxKeySequenceManager : kxBaseClass {
  kxIntList* sequence;

  static bool create(kxKeySequenceManager* self);
  static void destroy(kxKeySequenceManager* self);
  static void addKey(kxKeySequenceManager* self, kxInt32 code);
  static void removeKey(kxKeySequenceManager* self, kxInt32 code);
  static void clear(kxKeySequenceManager* self);
  static kxInt32 getSize(kxKeySequenceManager* self);
  static kxIntList* getSequence(kxKeySequenceManager* self);
  static bool getSequenceString(kxKeySequenceManager* self, kxString* out);
};

KX_CLASS(kxKeySequenceManager, kxBaseClass, kxKeySequenceManager_VT, kxClassFunctions)

// Appends the code unless it is kxKey_Unknow, kxKey_None or held already.
KX_VIRTUAL(kxKeySequenceManager, addKey)
// Removes the code when held; anything else changes nothing.
KX_VIRTUAL(kxKeySequenceManager, removeKey)
// Empties the sequence; never fails.
KX_VIRTUAL(kxKeySequenceManager, clear)
// The number of codes held; 0 when create failed.
KX_VIRTUAL(kxKeySequenceManager, getSize)
// The list of held codes in press order, owned by the manager.
KX_VIRTUAL(kxKeySequenceManager, getSequence)
// Writes the shortcut text into out (emptied first); false when nothing is held or out is null.
KX_VIRTUAL(kxKeySequenceManager, getSequenceString)
