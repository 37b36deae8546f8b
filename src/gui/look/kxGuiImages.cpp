#include "kxGuiImages.h"

#include <string>

#include "kxImage.h"
#include "kxScreen.h"

// The registry refuses names it holds already; the flag spares it the second pass.
extern "C" __attribute__((visibility("default"), used)) void kxr_kxguiInitResourceData() {
  static bool registered = false;
  if (registered) return;
  for (int i = 0; i < kxGuiImages_count; ++i) kxResourceManager_addResourceImage(&kxGuiImages_table[i]);
  for (int i = 0; i < kxGuiImages_count; ++i) kxResourceManager_addResourceImage(&kxGuiImages_doubled[i]);
  registered = true;
}

kxImage* kxGuiImages_loadDoubled(const char* folder, const char* name) {
  if (!folder || !name || kxScreen_getPixelScale() < 2) return nullptr;
  return kxImage_loadImage((std::string(folder) + "/" + name + "@2x.png").c_str());
}
