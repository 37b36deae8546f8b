// kxPluginManager: finds plug-in libraries in its search folders, keeps those that export the
// required entry points and runs their phases: pre-initialisation, the loaded callback,
// initialisation, post-initialisation. Used only through its class functions; its lists live
// from the class's set-up to its clean-up, which frees the plug-ins.
//
// Only trusted files are loaded: a search folder, every folder below it on the way to a library
// and the library itself must belong to the user or to root and be writable by nobody else.
#pragma once

#include "kxObject.h"

struct kxPtrList;

using kxPluginLoadedCb = void (*)(void* data);

#define kxPluginManager_METHODS(X, C)                                                                  \
  X(C, CLASS_HOOK, classInit)                                                                          \
  X(C, CLASS_HOOK, classDestroy)                                                                       \
  /* Appends the folder unless the same text is listed already; ignored for null. */                   \
  X(C, CLASS_FN, void, addPluginsPath, const char* path)                                               \
  /* Loads the plug-ins of every search folder and runs their phases; true when at least one           \
     plug-in is listed afterwards. Failing libraries and plug-ins are dropped and logged. */           \
  X(C, CLASS_FN, bool, findAndLoadPlugins, kxInt32 argc, char** argv)                                  \
  /* Calls each plug-in's kxPluginFree, keeps its library mapped, releases it and empties the list. */ \
  X(C, CLASS_FN, void, freePlugins)                                                                    \
  /* Stores the callback run between pre-initialisation and initialisation, and its data. */           \
  X(C, CLASS_FN, void, setPluginLoadedCb, kxPluginLoadedCb callback, void* data)                       \
  /* The loaded callback; null when none is set. */                                                    \
  X(C, CLASS_FN, kxPluginLoadedCb, getPluginLoadedCb)                                                  \
  /* The kxPlugin list in load order, owned by the manager; null before set-up. */                     \
  X(C, CLASS_FN, kxPtrList*, getPluginList)

struct kxPluginManager : kxObject {
  KX_MEMBERS(kxPluginManager, kxObject)
};

KX_CLASS(kxPluginManager)

// The folder walk's per-file step: loads the library at path and appends it to the kxPtrList
// given as data, or releases it when it does not load. Always 1, so the walk goes on.
int kxPluginManager_loadLibrary(const char* path, const char* name, void* data);
