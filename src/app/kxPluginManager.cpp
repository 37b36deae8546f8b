/*
 * Runs the plug-ins as class-level state shared by the class functions. classInit makes the
 * plug-in and search-folder lists and adds the application's "plugins" folder. findAndLoadPlugins
 * walks each search folder that passes the ownership and permission checks and loads every library
 * found. It keeps those that export kxPluginPreInit and kxPluginInit and fills their module info.
 * Then it runs pre-initialisation, the loaded callback, initialisation and post-initialisation in
 * that order. freePlugins and classDestroy call each plug-in's kxPluginFree and release the
 * plug-ins.
 */
#include "kxPluginManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "kxDm.h"
#include "kxLc.h"
#include "kxLibrary.h"
#include "kxPlugin.h"
#include "kxPtrList.h"
#include "kxString.h"
#include "kxStringList.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxPluginManager)

namespace {

// Both lists are made by classInit and released by classDestroy; every class function checks for
// null before using them.
kxPtrList* plugins = nullptr;
kxStringList* searchPaths = nullptr;
kxPluginLoadedCb loadedCb = nullptr;
void* loadedData = nullptr;

kxPlugin* pluginOf(kxListItem* item) { return static_cast<kxPlugin*>(item->data); }

// Another user able to write a file or folder on the way could slip in code of their own.
bool isTrusted(const char* path) {
  // A failed stat, such as for a missing path, counts as failing the check.
  struct stat info {};
  if (stat(path, &info) != 0) return false;
  // Group or other write permission fails the check even when the user or root owns the path.
  bool owner = info.st_uid == getuid() || info.st_uid == 0;
  return owner && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The file and each folder from its own up to the search folder.
bool isTrustedBelow(const std::string& root, const char* path) {
  std::string current = path;
  // For root "/p" and path "/p/a/b.so" this checks "/p/a/b.so" and then "/p/a", and stops at "/p",
  // which collectCandidates has already checked.
  while (current.size() > root.size()) {
    if (!isTrusted(current.c_str())) return false;
    std::string::size_type slash = current.find_last_of('/');
    // A path without a slash cannot be walked back up to the root, so it fails.
    if (slash == std::string::npos) return false;
    current.erase(slash);
  }
  return true;
}

struct Walk {
  std::string root;
  kxPtrList* candidates;
};

// Returns 1 in both branches, so one failing file never stops the folder walk.
int loadTrusted(const char* path, const char* name, void* data) {
  auto* walk = static_cast<Walk*>(data);
  if (!isTrustedBelow(walk->root, path)) {
    kxLc_log("kxPluginManager -> Skipped %s: writable by other users or owned by another user\n", path);
    return 1;
  }
  return kxPluginManager_loadLibrary(path, name, walk->candidates);
}

void collectCandidates(kxPtrList* candidates) {
  // With no search list, no folder is walked and nothing is collected.
  for (kxListItem* item = searchPaths ? searchPaths->first : nullptr; item; item = item->next) {
    const char* folder = kxString_get(static_cast<kxString*>(item->data));
    if (!kxDm_dirExists(folder)) continue;
    if (!isTrusted(folder)) {
      kxLc_log("kxPluginManager -> Skipped folder %s: writable by other users or owned by another user\n", folder);
      continue;
    }
    Walk walk{folder, candidates};
    kxDm_enumFiles(folder, kxOS_getLibExtension(), true, &loadTrusted, &walk);
  }
}

void resetInfo(kxModuleInfo* info) {
  *info = kxModuleInfo{};
  // The text fields are set to empty strings rather than null, so a plug-in whose kxPluginInfo
  // leaves them alone still hands out readable strings.
  info->text0 = info->text8 = info->text32 = info->text40 = "";
  info->text48 = info->text56 = info->text72 = info->moduleName = "";
}

template <class F>
F entryPoint(kxLibrary* library, const char* name) {
  return reinterpret_cast<F>(kxLibrary_resolveSymbol(library, name));
}

// The plug-in made of the library (which it then owns); null, the library released, when a
// required entry point is missing.
kxPlugin* makePlugin(kxLibrary* library) {
  auto preInit = entryPoint<kxPluginPreInitFn>(library, "kxPluginPreInit");
  auto init = entryPoint<kxPluginInitFn>(library, "kxPluginInit");
  // No plug-in is made unless both required entry points resolve.
  kxPlugin* plugin = preInit && init ? kxPlugin_ctor(nullptr, true) : nullptr;
  auto* info = plugin ? static_cast<kxModuleInfo*>(kxm_alloc(sizeof(kxModuleInfo))) : nullptr;
  // info is null when an entry point is missing, the plug-in could not be made, or the block could
  // not be allocated; all three take this path.
  if (!info) {
    kxLc_log("kxPluginManager -> %s is not a plug-in\n", library->name ? library->name : "");
    kxOOP_release(library);
    kxOOP_release(plugin);
    return nullptr;
  }
  // From here the plug-in holds the library, so the candidate list is not the library's last
  // holder.
  plugin->library = library;
  plugin->info = info;
  plugin->preInit = preInit;
  plugin->init = init;
  // The last three entry points are optional; null marks one the library does not export.
  plugin->postInit = entryPoint<kxPluginPostInitFn>(library, "kxPluginPostInit");
  plugin->getInfo = entryPoint<kxPluginInfoFn>(library, "kxPluginInfo");
  plugin->free = entryPoint<kxPluginFreeFn>(library, "kxPluginFree");
  return plugin;
}

void fillInfo(kxPlugin* plugin) {
  resetInfo(plugin->info);
  // Without kxPluginInfo the record keeps the empty values from resetInfo, and its owner and name
  // stay unset.
  if (!plugin->getInfo) return;
  plugin->getInfo(plugin->info);
  // Set after the plug-in's own call, so the plug-in cannot choose these two fields.
  plugin->info->owner = plugin;
  plugin->info->moduleName = plugin->library->name;
}

void listPlugins(kxPtrList* candidates) {
  for (kxListItem* item = candidates->first; item; item = item->next) {
    kxPlugin* plugin = makePlugin(static_cast<kxLibrary*>(item->data));
    if (!plugin) continue;
    fillInfo(plugin);
    kxList_pushBack(plugins, plugin);
  }
}

// Releases the item's plug-in (closing its library) and removes it; the next item.
kxListItem* dropPlugin(kxListItem* item, const char* phase) {
  // Read before the item is removed, since the item is not used after removal.
  kxListItem* next = item->next;
  kxPlugin* plugin = pluginOf(item);
  kxLc_log("kxPluginManager -> %s of %s failed\n", phase, plugin->library->name ? plugin->library->name : "");
  kxList_removeItem(plugins, item);
  kxOOP_release(plugin);
  return next;
}

// Each pre-initialisation runs once: a failure drops that plug-in and the walk goes on.
void preInitialise() {
  for (kxListItem* item = plugins->first; item;) {
    // The loop steps through dropPlugin's return value, so a failed plug-in's item is never
    // advanced from once it is gone.
    item = pluginOf(item)->preInit() ? item->next : dropPlugin(item, "pre-initialisation");
  }
}

void initialise(kxInt32 argc, char** argv) {
  for (kxListItem* item = plugins->first; item;) {
    // Runs on the plug-ins left after pre-initialisation and the loaded callback; failures are
    // dropped the same way.
    item = pluginOf(item)->init(argc, argv) ? item->next : dropPlugin(item, "initialisation");
  }
}

void postInitialise() {
  for (kxListItem* item = plugins->first; item; item = item->next) {
    // Post-initialisation results are ignored and nothing is dropped here.
    if (pluginOf(item)->postInit) pluginOf(item)->postInit();
  }
}

}  // namespace

void kxPluginManager::classInit(kxClassRecord* record) {
  // A second set-up call changes nothing and keeps the existing lists.
  if (plugins) return;
  plugins = kxPtrList_ctor(nullptr, true);
  searchPaths = kxStringList_ctor(nullptr, true);
  char folder[kxOS_PathBufferSize];
  // The default folder is added only when the application folder is known.
  if (kxOS_getAppDirectory(folder)) addPluginsPath(record, kxString_get(kxString_newStringF("%s/plugins", folder)));
}

void kxPluginManager::classDestroy(kxClassRecord* record) {
  // Plug-ins are freed while the lists still exist; after that both lists are released and set to
  // null.
  freePlugins(record);
  kxOOP_releaseField(plugins);
  kxOOP_releaseField(searchPaths);
  loadedCb = nullptr;
  loadedData = nullptr;
}

void kxPluginManager::addPluginsPath(kxClassRecord*, const char* path) {
  if (!searchPaths || !path) return;
  kxString* text = kxString_newString(path);
  // Duplicate folders are found by their text, so the same folder given twice is walked only once.
  if (!kxList_find(searchPaths, text)) kxList_pushBack(searchPaths, text);
}

bool kxPluginManager::findAndLoadPlugins(kxClassRecord*, kxInt32 argc, char** argv) {
  if (!plugins) return false;
  kxPtrList* candidates = kxPtrList_ctor(nullptr, true);
  if (!candidates) return false;
  collectCandidates(candidates);
  listPlugins(candidates);
  // Each library in the list was already released or handed to a plug-in by makePlugin.
  kxOOP_release(candidates);
  preInitialise();
  // Runs once, after all pre-initialisations and before any initialisation.
  if (loadedCb) loadedCb(loadedData);
  initialise(argc, argv);
  postInitialise();
  // Counts the plug-ins left after pre-initialisation and initialisation dropped any failures.
  return plugins->count > 0;
}

void kxPluginManager::freePlugins(kxClassRecord*) {
  if (!plugins) return;
  for (kxListItem* item = plugins->first; item; item = item->next) {
    kxPlugin* plugin = pluginOf(item);
    if (plugin->free) plugin->free();
    // The library stays mapped when the plug-in is released, though kxPluginFree has already run.
    kxLibrary_setUnloadOnDestroy(plugin->library, false);
    kxOOP_release(plugin);
  }
  // The loop above released every plug-in, so emptying the list only drops the items.
  kxList_empty(plugins);
}

void kxPluginManager::setPluginLoadedCb(kxClassRecord*, kxPluginLoadedCb callback, void* data) {
  loadedCb = callback;
  loadedData = data;
}

kxPluginLoadedCb kxPluginManager::getPluginLoadedCb(kxClassRecord*) { return loadedCb; }

kxPtrList* kxPluginManager::getPluginList(kxClassRecord*) { return plugins; }

int kxPluginManager_loadLibrary(const char* path, const char*, void* data) {
  auto* candidates = static_cast<kxPtrList*>(data);
  kxLibrary* library = kxLibrary_ctor(nullptr, true);
  // A null candidate list also takes the failure branch, so the library is released rather than
  // lost.
  if (library && candidates && kxLibrary_load(library, path)) {
    kxList_pushBack(candidates, library);
    return 1;
  }
  kxLc_log("kxPluginManager -> %s cannot be loaded as a library\n", path ? path : "");
  kxOOP_release(library);
  // The return value is always 1, as the walk expects, whether or not the file loaded.
  return 1;
}
