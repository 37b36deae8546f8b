/*
 * Builds an item's before and after snapshots on demand. Each set call releases the state held so
 * far and makes a fresh one from the given path and counter.
 */
#include "kxUndoRedoItem.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxUndoRedoItem)

namespace {

// The old state is released before the new one is made, so a failed construction leaves the slot
// null rather than the previous state.
kxUndoRedoState* replaceState(kxUndoRedoState** held, kxString* path, kxInt32 counter) {
  kxOOP_release(*held);
  *held = kxUndoRedoState_ctor(nullptr, true);
  if (*held) kxUndoRedoState_setData(*held, path, counter);
  return *held;
}

}  // namespace

kxUndoRedoState* kxUndoRedoItem::setPrevState(kxUndoRedoItem* self, kxString* path, kxInt32 counter) {
  return replaceState(&self->prevState, path, counter);
}

kxUndoRedoState* kxUndoRedoItem::setNewState(kxUndoRedoItem* self, kxString* path, kxInt32 counter) {
  return replaceState(&self->newState, path, counter);
}

kxString* kxUndoRedoItem::getName(kxUndoRedoItem* self) { return self->name; }

void kxUndoRedoItem::setName(kxUndoRedoItem* self, kxString* name) {
  // Copies into the item's own name string; a null name, or an item with no name object, leaves
  // the name unchanged.
  if (name && self->name) kxBaseClass_assign(self->name, name);
}
