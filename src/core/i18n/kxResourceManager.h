// kxResourceManager: the registry of the images compiled into the program. Each image is a static
// record known by a name beginning with "@/images/"; image loading asks the registry for a name
// before it looks for a file. The registry exists from the class's set-up until the engine's
// clean-up; it has no lock (it is filled at start-up on the main thread and only read after).
#pragma once

#include "kxBaseClass.h"

// A built-in image: static data, never freed. The registry reads only the name.
struct kxResourceImageData {
  const char* name;
  kxUInt32 bytesPerRow;
  kxUInt32 width;
  kxUInt32 height;
  kxUInt32 bitsPerPixel;
  // height rows of bytesPerRow bytes, top row first, each pixel R, G, B, A (straight alpha).
  const kxUInt8* pixels;
};

struct kxResourceManager_CT : kxClassFunctions {
  void (*addResourceImage)(kxClassRecord* record, const kxResourceImageData* image);
  const kxResourceImageData* (*getResourceImage)(kxClassRecord* record, const char* name);
};

struct kxResourceManager : kxBaseClass {
  static void addResourceImage(kxClassRecord* record, const kxResourceImageData* image);
  static const kxResourceImageData* getResourceImage(kxClassRecord* record, const char* name);
  static void classInit(kxClassRecord* record);
  static void classDestroy(kxClassRecord* record);
};

KX_CLASS(kxResourceManager, kxBaseClass, kxBaseClass_VT, kxResourceManager_CT)

// The class functions, called through kxResourceManager's class-function table (which sets the
// class up on first use).

// Registers the record under its name. Ignored for a null record or name, a name registered
// already (the first registration stays) and when the registry is gone. The record stays the
// caller's and must outlive the registry.
void kxResourceManager_addResourceImage(const kxResourceImageData* image);

// The record registered under exactly that name (case-sensitive), owned by whoever registered
// it; null for a null or unknown name and when the registry is gone.
const kxResourceImageData* kxResourceManager_getResourceImage(const char* name);
