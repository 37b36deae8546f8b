/*
 * Keeps undo history as two lists of steps, newest at the front, and moves steps between them
 * while writing and reloading whole-models snapshots as files. saveForUndo empties the redo list,
 * writes the current models as the new step's before state, and gives the previous newest step an
 * after state with the same path. undo first snapshots the current models when the newest step has
 * no after state yet; travel then moves the steps and reads the chosen snapshot, moving them back
 * if the read fails. Each new snapshot path comes from composeUndoRedoName, which advances
 * counter.
 */
#include "kxUndoRedoManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kxFile.h"
#include "kxModelsBytes.h"
#include "kxModelsManager.h"
#include "kxPtrList.h"
#include "kxString.h"
#include "kxUndoRedoItem.h"

KX_DEFINE_CLASS(kxUndoRedoManager)

namespace {

// Null on an empty list, which ends the loop in releaseSteps.
kxUndoRedoItem* front(kxPtrList* list) { return static_cast<kxUndoRedoItem*>(kxList_getFront(list)); }

void releaseSteps(kxPtrList* list) {
  if (!list) return;
  while (kxUndoRedoItem* step = front(list)) {
    kxList_popFront(list);
    kxOOP_release(step);
  }
}

// Moves count steps from the front of one list to the front of the other; answers the last one.
kxUndoRedoItem* moveSteps(kxPtrList* from, kxPtrList* to, kxInt32 count) {
  // The count is not checked here; undo and redo check it against the source list's size first.
  kxUndoRedoItem* step = nullptr;
  for (kxInt32 i = 0; i < count; ++i) {
    step = front(from);
    kxList_popFront(from);
    kxList_pushFront(to, step);
  }
  return step;
}

// Moves count steps from one list to the other and loads the snapshot the last one names: the
// state after it going forth, before it going back. When that does not read, the steps go back
// and the models stay as they are.
bool travel(kxUndoRedoManager* self, kxPtrList* from, kxPtrList* to, kxInt32 count, bool forth) {
  // Example: undo list C, B, A with C newest and undo(1): C then B are moved, the redo list
  // becomes B, C, and B's before state is read.
  kxUndoRedoItem* last = moveSteps(from, to, count);
  kxUndoRedoState* state = forth ? last->newState : last->prevState;
  // A missing state counts as a failed read.
  if (!state || !kxUndoRedoManager_readUndoRedoData(self, state->counter, state->path)) {
    moveSteps(to, from, count);
    return false;
  }
  // Only a successful move is signalled; a rollback leaves both lists as they were.
  kxSigSlot_emit<"sigUndoRedoChanged">(self);
  return true;
}

// The manager's own snapshot folder, made inside the process's private temporary folder when it
// is missing; false when it cannot be made.
bool ensureFolder(kxUndoRedoManager* self) {
  struct stat info {};
  const char* folder = kxString_get(self->folder);
  // lstat does not follow links, so an existing folder is reused only when the path itself is a
  // directory.
  if (*folder && lstat(folder, &info) == 0 && S_ISDIR(info.st_mode)) return true;
  char name[kxFile_TmpNameSize];
  if (!kxFile_tmpFile(name)) return false;
  // Keeps the temporary file's path up to, not including, its last slash: for /tmp/x/abc this
  // gives /tmp/x.
  std::string made(name, std::strrchr(name, '/'));
  made += "/kxur-XXXXXX";
  // mkdtemp replaces the six X characters in made's buffer with a unique suffix and creates the
  // directory with mode 0700.
  if (!mkdtemp(made.data())) return false;
  kxString_set(self->folder, made.c_str());
  return true;
}

// Answers a new string holding the data file's path, derived from the name file's path by
// kxUndoRedoState_dataPath.
kxString* dataPathOf(kxString* path) {
  kxString* data = kxString_newString(nullptr);
  kxUndoRedoState_dataPath(path, data);
  return data;
}

// The name file: the counter and the data file's path.
bool writeNameFile(kxInt32 counter, kxString* path) {
  // The whole name file is built in memory and written with a single file creation; any failed
  // step short-circuits before the file is made.
  kxModelsMemory memory;
  return memory.ok() && kxDataStream_writeInt(memory.stream, counter) &&
         kxBaseClass_writeObject(dataPathOf(path), memory.stream) &&
         memory.finish(kxBaseStream_getPos(memory.stream)) &&
         kxModelsBytes_createFile(kxString_get(path), memory.data(), memory.size());
}

// A name file must hold its counter and a path; what that path says is not used.
bool nameFileReads(kxString* path) {
  // A missing file, a short file or an unreadable path makes this answer false.
  kxModelsMemory memory;
  kxString* stored = kxString_newString(nullptr);
  kxInt32 counter = 0;
  return memory.ok() && memory.load(kxString_get(path)) && kxDataStream_readInt(memory.stream, &counter) &&
         kxBaseClass_readObject(stored, memory.stream);
}

}  // namespace

bool kxUndoRedoManager::create(kxUndoRedoManager* self) {
  if (!kxFields_create(self)) return false;
  // The first composed name uses counter 1, because composeUndoRedoName increments before
  // composing.
  self->counter = 0;
  return true;
}

void kxUndoRedoManager::destroy(kxUndoRedoManager* self) {
  // Every step is released while both lists still exist; rmdir then removes the folder only if it
  // is empty.
  if (self->undoList && self->redoList) kxUndoRedoManager_flush(self);
  if (self->folder && kxString_length(self->folder) > 0) rmdir(kxString_get(self->folder));
  kxFields_destroy(self);
}

void kxUndoRedoManager::setModelsManager(kxUndoRedoManager* self, kxModelsManager* manager) {
  self->modelsManager = manager;
}

bool kxUndoRedoManager::canUndo(kxUndoRedoManager* self) { return kxContainer_getSize(self->undoList) > 0; }

bool kxUndoRedoManager::canRedo(kxUndoRedoManager* self) { return kxContainer_getSize(self->redoList) > 0; }

bool kxUndoRedoManager::undo(kxUndoRedoManager* self, kxInt32 index) {
  // index is zero-based: 0 undoes only the newest step, and the list must hold more than index
  // steps.
  if (!self->modelsManager || index < 0 || kxContainer_getSize(self->undoList) <= index) return false;
  kxUndoRedoItem* newest = front(self->undoList);
  // The newest step has no after state until its first undo, so the current models are snapshotted
  // now to let redo return to them.
  if (!newest->newState) {
    kxString* path = kxString_newString(nullptr);
    kxUndoRedoManager_composeUndoRedoName(self, path);
    kxUndoRedoState* now = kxUndoRedoItem_setNewState(newest, path, self->counter);
    if (!now || !kxUndoRedoManager_writeUndoRedoData(self, now->counter, now->path)) {
      // When this snapshot cannot be made, the whole history is flushed and the models stay as
      // they are.
      kxUndoRedoManager_flush(self);
      return false;
    }
  }
  return travel(self, self->undoList, self->redoList, index + 1, false);
}

bool kxUndoRedoManager::redo(kxUndoRedoManager* self, kxInt32 index) {
  if (!self->modelsManager || index < 0 || kxContainer_getSize(self->redoList) <= index) return false;
  return travel(self, self->redoList, self->undoList, index + 1, true);
}

bool kxUndoRedoManager::saveForUndo(kxUndoRedoManager* self, const char* name) {
  if (!self->modelsManager) return false;
  // A new change leaves the redo steps unreachable, so they are released first.
  releaseSteps(self->redoList);
  kxString* path = kxString_newString(nullptr);
  kxUndoRedoManager_composeUndoRedoName(self, path);
  kxUndoRedoItem* step = kxUndoRedoItem_ctor(nullptr, true);
  // If the item or its state cannot be made, before stays null and the failure branch below runs.
  kxUndoRedoState* before = step ? kxUndoRedoItem_setPrevState(step, path, self->counter) : nullptr;
  if (before) kxUndoRedoItem_setName(step, kxString_newString(name));
  if (before && front(self->undoList)) {
    // The previous newest step's after state names this same file and counter, and keep is set on
    // that state.
    if (kxUndoRedoState* shared = kxUndoRedoItem_setNewState(front(self->undoList), path, self->counter)) {
      shared->keep = 1;
    }
  }
  // On failure the new step is released without being pushed, and the whole history is flushed.
  if (!before || !kxUndoRedoManager_writeUndoRedoData(self, before->counter, before->path)) {
    kxOOP_release(step);
    kxUndoRedoManager_flush(self);
    return false;
  }
  // The step is pushed only after its before snapshot has been written.
  kxList_pushFront(self->undoList, step);
  kxSigSlot_emit<"sigUndoRedoChanged">(self);
  return true;
}

void kxUndoRedoManager::flush(kxUndoRedoManager* self) {
  // The counter is reset together with releasing every step, so no remaining step holds a number
  // that will be handed out again.
  self->counter = 0;
  releaseSteps(self->undoList);
  releaseSteps(self->redoList);
  kxSigSlot_emit<"sigUndoRedoChanged">(self);
}

kxPtrList* kxUndoRedoManager::getUndoList(kxUndoRedoManager* self) { return self->undoList; }

kxPtrList* kxUndoRedoManager::getRedoList(kxUndoRedoManager* self) { return self->redoList; }

void kxUndoRedoManager::composeUndoRedoName(kxUndoRedoManager* self, kxString* out) {
  if (!self->modelsManager || !out) return;
  // The counter advances even when no folder can be made and out is left empty.
  ++self->counter;
  kxString_set(out, nullptr);
  if (!ensureFolder(self)) return;
  // The manager's address, cut to 32 bits and printed signed, keeps one manager's names apart from
  // another's.
  auto number = static_cast<kxInt32>(reinterpret_cast<std::uintptr_t>(self->modelsManager));
  const char* folder = kxString_get(self->folder);
  // Measures the length first, then formats into a buffer one char longer for the terminator.
  // Example: number 1000 and counter 3 give folder/kxUR10003.kxur.
  int length = std::snprintf(nullptr, 0, "%s/kxUR%d%d.kxur", folder, number, self->counter);
  std::vector<char> name(static_cast<size_t>(length) + 1);
  std::snprintf(name.data(), name.size(), "%s/kxUR%d%d.kxur", folder, number, self->counter);
  kxString_set(out, name.data());
}

bool kxUndoRedoManager::writeUndoRedoData(kxUndoRedoManager* self, kxInt32 counter, kxString* path) {
  // The name file is written first; if the data file cannot be made, the name file is deleted
  // again.
  if (!self->modelsManager || !path || kxString_length(path) == 0 || !writeNameFile(counter, path)) return false;
  kxModelsMemory block;
  if (kxModelsManager_writeBlock(self->modelsManager, &block) &&
      kxModelsBytes_createFile(kxString_get(dataPathOf(path)), block.data(), block.size())) {
    return true;
  }
  kxFile_deleteFile(kxString_get(path));
  return false;
}

bool kxUndoRedoManager::readUndoRedoData(kxUndoRedoManager* self, kxInt32, kxString* path) {
  // The counter argument is not used; the name file must parse before the data file is loaded.
  if (!self->modelsManager || !path || !nameFileReads(path)) return false;
  kxModelsMemory block;
  // The models are replaced from the block while keeping the current file name.
  return block.load(kxString_get(dataPathOf(path))) &&
         kxModelsManager_replaceFromBlock(self->modelsManager, block.stream,
                                          kxModelsManager_getCurrentFileName(self->modelsManager), false);
}

// The counter goes back only when the dropped step took the last number handed out, so that no
// number still used by another step is handed out again.
void kxUndoRedoManager::removeLastSaved(kxUndoRedoManager* self) {
  kxUndoRedoItem* removed = front(self->undoList);
  if (!removed) return;
  kxList_popFront(self->undoList);
  // Example: with counter 7 and a dropped before state numbered 7, counter goes back to 6; with
  // counter 8 it stays at 8.
  if (removed->prevState && removed->prevState->counter == self->counter && self->counter > 0) --self->counter;
  if (kxUndoRedoItem* next = front(self->undoList)) {
    // saveForUndo gave the step below an after state naming the dropped step's snapshot; releasing
    // it makes the next undo take a fresh one.
    kxOOP_releaseField(next->newState);
  }
  kxOOP_release(removed);
  kxSigSlot_emit<"sigUndoRedoChanged">(self);
}
