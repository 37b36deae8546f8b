#include "kxResourceManager.h"

#include "kxResourceDataMap.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxResourceManager)

namespace {

// The registry: made when the class is set up, released at the engine's clean-up.
kxResourceDataMap* resmap = nullptr;

}  // namespace

void kxResourceManager::classInit(kxClassRecord*) {
  if (!resmap) resmap = kxResourceDataMap_ctor(nullptr, true);
}

void kxResourceManager::classDestroy(kxClassRecord*) {
  kxOOP_releaseField(resmap);
}

void kxResourceManager::addResourceImage(kxClassRecord*, const kxResourceImageData* image) {
  if (!resmap || !image || !image->name) return;
  // The registry never writes through a record; the map only stores its address.
  kxMap_push(resmap, kxStringKey(image->name).get(), const_cast<kxResourceImageData*>(image));
}

const kxResourceImageData* kxResourceManager::getResourceImage(kxClassRecord*, const char* name) {
  if (!resmap || !name) return nullptr;
  return static_cast<const kxResourceImageData*>(kxMap_findValue(resmap, kxStringKey(name).get()));
}

