// kxUndoRedoItem: one step of the undo history: its name, the snapshot taken before it and, once
// known, the snapshot after it. The item owns both states.
#pragma once

#include "kxUndoRedoState.h"

#define kxUndoRedoItem_METHODS(X, C)                                                            \
  /* Replace the state held so far by a new one for (path, counter) and answer it, owned by the \
     item; null when it cannot be made. */                                                      \
  X(C, NEW, kxUndoRedoState*, setPrevState, kxString* path, kxInt32 counter)                    \
  X(C, NEW, kxUndoRedoState*, setNewState, kxString* path, kxInt32 counter)                     \
  /* The item's own name string. */                                                             \
  X(C, NEW, kxString*, getName)                                                                 \
  /* Copies the name when one is given. */                                                      \
  X(C, NEW, void, setName, kxString* name)

#define kxUndoRedoItem_FIELDS(X, C)       \
  X(C, OWN, kxString, name)               \
  X(C, LATER, kxUndoRedoState, prevState) \
  X(C, LATER, kxUndoRedoState, newState)
struct kxUndoRedoItem : kxBaseClass {
  KX_MEMBERS(kxUndoRedoItem, kxBaseClass)
  KX_FIELDS(kxUndoRedoItem)
};
KX_CLASS(kxUndoRedoItem)
