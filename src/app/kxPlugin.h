// kxPlugin: one loaded plug-in: its library, its module-info record and its entry points.
#pragma once

#include "kxModuleInfo.h"
#include "kxObject.h"

struct kxLibrary;

#define kxPlugin_METHODS(X, C) \
  X(C, OVERRIDE, create)       \
  X(C, OVERRIDE, destroy)

#define kxPlugin_FIELDS(X, C)                                                     \
  /* Owned: released (and so unloaded, unless told to stay mapped) by destroy. */ \
  X(C, LATER, kxLibrary, library)
struct kxPlugin : kxObject {
  KX_MEMBERS(kxPlugin, kxObject)
  KX_FIELDS(kxPlugin)
  // Owned block of 112 bytes.
  kxModuleInfo* info;
  kxPluginPreInitFn preInit;
  kxPluginInitFn init;
  kxPluginPostInitFn postInit;
  kxPluginInfoFn getInfo;
  kxPluginFreeFn free;
};

KX_CLASS(kxPlugin)
