#include "kxUndoRedoItem.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxUndoRedoItem)

namespace {

kxUndoRedoState* replaceState(kxUndoRedoState** held, kxString* path, kxInt32 counter) {
  kxOOP_release(*held);
  *held = kxUndoRedoState_ctor(nullptr, true);
  if (*held) kxUndoRedoState_setData(*held, path, counter);
  return *held;
}

}  // namespace

bool kxUndoRedoItem::create(kxUndoRedoItem* self) {
  if (!kxSuper<kxUndoRedoItem>()->create(self)) return false;
  self->prevState = nullptr;
  self->newState = nullptr;
  self->name = kxString_ctor(nullptr, true);
  return self->name != nullptr;
}

void kxUndoRedoItem::destroy(kxUndoRedoItem* self) {
  kxOOP_release(self->name);
  kxOOP_release(self->prevState);
  kxOOP_release(self->newState);
  self->name = nullptr;
  self->prevState = nullptr;
  self->newState = nullptr;
  kxSuper<kxUndoRedoItem>()->destroy(self);
}

kxUndoRedoState* kxUndoRedoItem::setPrevState(kxUndoRedoItem* self, kxString* path, kxInt32 counter) {
  return replaceState(&self->prevState, path, counter);
}

kxUndoRedoState* kxUndoRedoItem::setNewState(kxUndoRedoItem* self, kxString* path, kxInt32 counter) {
  return replaceState(&self->newState, path, counter);
}

kxString* kxUndoRedoItem::getName(kxUndoRedoItem* self) { return self->name; }

void kxUndoRedoItem::setName(kxUndoRedoItem* self, kxString* name) {
  if (name && self->name) kxBaseClass_assign(self->name, name);
}
