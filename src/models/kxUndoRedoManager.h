// kxUndoRedoManager: the undo history of one models manager, as whole-document snapshots kept in
// files. Each step (kxUndoRedoItem) holds the snapshot taken before it and, once known, the one
// after it; undo reloads the first, redo the second. A snapshot is a name file named
// "<folder>/kxUR<manager number><counter>.kxur" and its data file (the same name followed by
// "data") holding one models data block. The folder is made for this manager alone inside the
// process's private temporary folder (mode 0700, removed at exit); files are created exclusively
// (mode 0600) and the counter belongs to this manager.
//
// A snapshot that does not read leaves the models as they were and the history as it was.
#pragma once

#include "kxObject.h"

struct kxModelsManager;
struct kxPtrList;

#define kxUndoRedoManager_METHODS(X, C)                                                          \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE, destroy)                                                                        \
  X(C, NEW, void, setModelsManager, kxModelsManager* manager)                                    \
  X(C, NEW, bool, canUndo)                                                                       \
  X(C, NEW, bool, canRedo)                                                                       \
  /* Moves index + 1 steps back (forth) and reloads the models; false, changing nothing, when    \
     there are not that many steps or the snapshot does not read. */                             \
  X(C, NEW, bool, undo, kxInt32 index)                                                           \
  X(C, NEW, bool, redo, kxInt32 index)                                                           \
  /* Snapshots the models as the state before a change named name; false (the history flushed)   \
     when the snapshot cannot be written. */                                                     \
  X(C, NEW, bool, saveForUndo, const char* name)                                                 \
  /* Forgets every step, deleting their snapshot files. */                                       \
  X(C, NEW, void, flush)                                                                         \
  /* The lists themselves, newest step first; callers only read them. */                         \
  X(C, NEW, kxPtrList*, getUndoList)                                                             \
  X(C, NEW, kxPtrList*, getRedoList)                                                             \
  /* Sets out to the next snapshot path; empties it when no folder can be made. */               \
  X(C, NEW, void, composeUndoRedoName, kxString* out)                                            \
  X(C, NEW, bool, writeUndoRedoData, kxInt32 counter, kxString* path)                            \
  X(C, NEW, bool, readUndoRedoData, kxInt32 counter, kxString* path)                             \
  /* Drops the newest step (the change it was stored for did not happen). */                     \
  X(C, NEW, void, removeLastSaved)                                                               \
  /* The steps to undo or redo changed. */                                                       \
  X(C, SIGNAL, "sigUndoRedoChanged")

#define kxUndoRedoManager_FIELDS(X, C)       \
  X(C, LINK, kxModelsManager, modelsManager) \
  X(C, OWN, kxPtrList, undoList)             \
  X(C, OWN, kxPtrList, redoList)             \
  X(C, OWN, kxString, folder)
struct kxUndoRedoManager : kxObject {
  KX_MEMBERS(kxUndoRedoManager, kxObject)
  KX_FIELDS(kxUndoRedoManager)
  kxInt32 counter;
};
KX_CLASS(kxUndoRedoManager)
