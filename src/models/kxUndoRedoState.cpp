/*
 * Gives each undo/redo state a path and a counter, and on destroy deletes its name file and the
 * data file beside it unless keep is set. A fresh state has keep 0 and counter -1 until setData
 * supplies real values.
 */
#include "kxUndoRedoState.h"

#include "kxFile.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxUndoRedoState)

void kxUndoRedoState_dataPath(kxString* path, kxString* out) {
  kxBaseClass_assign(out, path);
  kxString_cat(out, kxString_newString("data"));
}

bool kxUndoRedoState::create(kxUndoRedoState* self) {
  if (!kxFields_create(self)) return false;
  self->keep = 0;
  self->counter = -1;
  return true;
}

// The data file is found from the state's own path, never from what the name file says.
void kxUndoRedoState::destroy(kxUndoRedoState* self) {
  // No file is touched while keep is non-zero, or when path is null or empty, so a state that
  // never got a path deletes nothing.
  if (!self->keep && self->path && kxString_length(self->path) > 0) {
    kxString* data = kxString_ctor(nullptr, true);
    if (data) {
      kxUndoRedoState_dataPath(self->path, data);
      kxFile_deleteFile(kxString_get(data));
    }
    kxOOP_release(data);
    kxFile_deleteFile(kxString_get(self->path));
  }
  kxFields_destroy(self);
}

void kxUndoRedoState::setData(kxUndoRedoState* self, kxString* path, kxInt32 counter) {
  if (path && self->path) kxBaseClass_assign(self->path, path);
  self->counter = counter;
}
