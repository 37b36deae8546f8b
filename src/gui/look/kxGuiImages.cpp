#include "kxGuiImages.h"

// The registry refuses names it holds already; the flag spares it the second pass.
extern "C" __attribute__((visibility("default"), used)) void kxr_kxguiInitResourceData() {
  static bool registered = false;
  if (registered) return;
  for (int i = 0; i < kxGuiImages_count; ++i) kxResourceManager_addResourceImage(&kxGuiImages_table[i]);
  registered = true;
}
