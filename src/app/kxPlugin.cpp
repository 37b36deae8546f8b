#include "kxPlugin.h"

#include "kxLibrary.h"

KX_DEFINE_CLASS(kxPlugin)

namespace {

void clearFields(kxPlugin* self) {
  self->library = nullptr;
  self->info = nullptr;
  self->preInit = nullptr;
  self->init = nullptr;
  self->postInit = nullptr;
  self->getInfo = nullptr;
  self->free = nullptr;
}

}  // namespace

bool kxPlugin::create(kxPlugin* self) {
  if (!kxSuper<kxPlugin>()->create(self)) return false;
  clearFields(self);
  return true;
}

void kxPlugin::destroy(kxPlugin* self) {
  kxOOP_release(self->library);
  kxm_free(self->info);
  clearFields(self);
  kxSuper<kxPlugin>()->destroy(self);
}
