// The toolkit's built-in images, drawn at build time by tools/guiimages into a generated source:
// cursors, window and key icons and the decorator images, registered by name with the resource
// registry so that image loading finds them before any file.
#pragma once

#include "kxResourceManager.h"

struct kxImage;

// The records in registration order; static, never freed.
extern const kxResourceImageData kxGuiImages_table[];
// The same images for a display of scale 2, named with "@2x" before ".png": drawn from the same
// shapes at twice their size, or at twice the size the toolkit scales them to (the title bar's
// icon and buttons), so that they are drawn one to one rather than blown up.
extern const kxResourceImageData kxGuiImages_doubled[];
extern const int kxGuiImages_count;

// At a display scale of 2 or more, the "@2x" form of the image "<folder>/<name>.png"; null at a
// lower scale or when there is none, for the caller to load the image itself.
kxImage* kxGuiImages_loadDoubled(const char* folder, const char* name);

// The module's resource hook, found by name in the program's image: registers the built-in images
// ("@/images/..."); registering them again changes nothing.
extern "C" void kxr_kxguiInitResourceData();
