// kxPlugin: one loaded plug-in: its library, its module-info record and its entry points.
#pragma once

#include "kxModuleInfo.h"
#include "kxObject.h"

struct kxLibrary;

struct kxPlugin : kxObject {
  // Owned: released (and so unloaded, unless told to stay mapped) by destroy.
  kxLibrary* library;
  // Owned block of 112 bytes.
  kxModuleInfo* info;
  kxPluginPreInitFn preInit;
  kxPluginInitFn init;
  kxPluginPostInitFn postInit;
  kxPluginInfoFn getInfo;
  kxPluginFreeFn free;

  static bool create(kxPlugin* self);
  static void destroy(kxPlugin* self);
};

KX_CLASS(kxPlugin, kxObject, kxObject_VT, kxObject_CT)
