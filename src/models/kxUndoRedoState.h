// kxUndoRedoState: one snapshot of a models manager: a name file at `path` and the data file
// beside it (the same path followed by "data"). A state owns its two files and deletes them when
// it goes, unless `keep` says another state owns them.
#pragma once

#include "kxBaseClass.h"

struct kxString;

#define kxUndoRedoState_METHODS(X, C)                                                  \
  X(C, OVERRIDE, create)                                                               \
  X(C, OVERRIDE, destroy)                                                              \
  /* Copies the path when one is given and always stores the counter. */              \
  X(C, NEW, void, setData, kxString* path, kxInt32 counter)

#define kxUndoRedoState_FIELDS(X, C) X(C, OWN, kxString, path)
struct kxUndoRedoState : kxBaseClass {
  KX_MEMBERS(kxUndoRedoState, kxBaseClass)
  KX_FIELDS(kxUndoRedoState)
  kxUInt8 keep;
  kxInt32 counter;
};
KX_CLASS(kxUndoRedoState)

// The path of a state's data file: its name file's path followed by "data".
void kxUndoRedoState_dataPath(kxString* path, kxString* out);
