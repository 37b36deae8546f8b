/*
 * Creates and destroys the plug-in record. The module-info block and the entry points start null.
 * destroy frees the block and clears them before the field list releases the library.
 */
#include "kxPlugin.h"

#include "kxLibrary.h"

KX_DEFINE_CLASS(kxPlugin)

namespace {

// The plain fields; the library is the field list's.
void clearFields(kxPlugin* self) {
  self->info = nullptr;
  self->preInit = nullptr;
  self->init = nullptr;
  self->postInit = nullptr;
  self->getInfo = nullptr;
  self->free = nullptr;
}

}  // namespace

bool kxPlugin::create(kxPlugin* self) {
  if (!kxFields_create(self)) return false;
  clearFields(self);
  return true;
}

void kxPlugin::destroy(kxPlugin* self) {
  // info is null when the manager never gave the plug-in a block.
  kxm_free(self->info);
  clearFields(self);
  kxFields_destroy(self);
}
