// The resource hooks of the toolkit and the installer. The engine looks them up by name in the
// program's own image, so they have default visibility and the compiler never drops them; the
// program links with exported symbols and keeps this object.
#include "kxResourceManager.h"

#define KX_RESOURCE_HOOK extern "C" __attribute__((visibility("default"), used))

// Filled with the toolkit's images when they are generated; until then it holds only its end.
const kxResourceImageData* const kxgui_resourceImages[] = {nullptr};

KX_RESOURCE_HOOK void kxr_kxguiInitResourceData() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const kxResourceImageData* const* image = kxgui_resourceImages; *image; ++image) {
    kxResourceManager_addResourceImage(*image);
  }
}

// The installer brings no built-in images; its hook exists so that the engine finds one.
KX_RESOURCE_HOOK void kxr_kxpkgInitResourceData() {
  static bool done = false;
  if (done) return;
  done = true;
}
