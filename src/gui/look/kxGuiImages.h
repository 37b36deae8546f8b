// The toolkit's built-in images, drawn at build time by tools/guiimages into a generated source:
// cursors, window and key icons and the decorator images, registered by name with the resource
// registry so that image loading finds them before any file.
#pragma once

#include "kxResourceManager.h"

// The records in registration order; static, never freed.
extern const kxResourceImageData kxGuiImages_table[];
extern const int kxGuiImages_count;

// The module's resource hook, found by name in the program's image: registers the built-in images
// ("@/images/..."); registering them again changes nothing.
extern "C" void kxr_kxguiInitResourceData();
