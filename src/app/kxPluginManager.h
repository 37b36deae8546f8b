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

struct kxPluginManager_CT : kxObject_CT {
  void (*addPluginsPath)(kxClassRecord* record, const char* path);
  bool (*findAndLoadPlugins)(kxClassRecord* record, kxInt32 argc, char** argv);
  void (*freePlugins)(kxClassRecord* record);
  void (*setPluginLoadedCb)(kxClassRecord* record, kxPluginLoadedCb callback, void* data);
  kxPluginLoadedCb (*getPluginLoadedCb)(kxClassRecord* record);
  kxPtrList* (*getPluginList)(kxClassRecord* record);
};

struct kxPluginManager : kxObject {
  static void classInit(kxClassRecord* record);
  static void classDestroy(kxClassRecord* record);
  static void addPluginsPath(kxClassRecord* record, const char* path);
  static bool findAndLoadPlugins(kxClassRecord* record, kxInt32 argc, char** argv);
  static void freePlugins(kxClassRecord* record);
  static void setPluginLoadedCb(kxClassRecord* record, kxPluginLoadedCb callback, void* data);
  static kxPluginLoadedCb getPluginLoadedCb(kxClassRecord* record);
  static kxPtrList* getPluginList(kxClassRecord* record);
};

KX_CLASS(kxPluginManager, kxObject, kxObject_VT, kxPluginManager_CT)

// Appends the folder unless the same text is listed already; ignored for null.
void kxPluginManager_addPluginsPath(const char* path);
// Loads the plug-ins of every search folder and runs their phases; true when at least one
// plug-in is listed afterwards. Failing libraries and plug-ins are dropped and logged.
bool kxPluginManager_findAndLoadPlugins(kxInt32 argc, char** argv);
// Calls each plug-in's kxPluginFree, keeps its library mapped, releases it and empties the list.
void kxPluginManager_freePlugins();
// Stores the callback run between pre-initialisation and initialisation, and its data.
void kxPluginManager_setPluginLoadedCb(kxPluginLoadedCb callback, void* data);
// The loaded callback; null when none is set.
kxPluginLoadedCb kxPluginManager_getPluginLoadedCb();
// The kxPlugin list in load order, owned by the manager; null before set-up.
kxPtrList* kxPluginManager_getPluginList();
// The folder walk's per-file step: loads the library at path and appends it to the kxPtrList
// given as data, or releases it when it does not load. Always 1, so the walk goes on.
int kxPluginManager_loadLibrary(const char* path, const char* name, void* data);
