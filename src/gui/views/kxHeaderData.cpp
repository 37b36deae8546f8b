/*
 * Gives a new header section its defaults: no index, no fixed or measured size, visible,
 * unselected and zero extent. Clone copies every field, with the title copied into a fresh string.
 */
#include "kxHeaderData.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxHeaderData)

bool kxHeaderData::create(kxHeaderData* self) {
  if (!kxFields_create(self)) return false;
  self->index = -1;
  self->fixedSize = -1;
  self->cachedSize = -1;
  self->visible = 1;
  self->selected = 0;
  self->extent = 0;
  return true;
}

kxBaseClass* kxHeaderData::clone(kxHeaderData* self, kxHeaderData* destination) {
  if (!kxSuper<kxHeaderData>()->clone(self, destination)) return nullptr;
  // The copy gets a new string that takes the source's title, so changing one section's title
  // leaves the other's alone.
  destination->title = kxString_ctor(nullptr, true);
  if (!destination->title) return nullptr;
  kxBaseClass_assign(destination->title, self->title);
  destination->index = self->index;
  destination->fixedSize = self->fixedSize;
  destination->cachedSize = self->cachedSize;
  destination->visible = self->visible;
  destination->selected = self->selected;
  destination->extent = self->extent;
  return destination;
}

void kxHeaderData::destroy(kxHeaderData* self) { kxFields_destroy(self); }
