/*
 * Starts and stops the engine, loads resource units, and answers class queries by name. kxOOP_Init
 * and kxOOP_CleanUp share two flags. Init sets up translations, the random seed, an exit hook that
 * calls CleanUp, the log file and a banner. CleanUp frees the translations and the classes and
 * then closes the log. The query functions read the class records through kxOOP_findClass.
 */
#include "kxOOPStartup.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kxCu.h"
#include "kxLc.h"
#include "kxRand.h"
#include "kxStringArray.h"
#include "kxStringSet.h"
#include "kxi18n.h"

namespace {

// Set by kxOOP_Init and cleared again by kxOOP_CleanUp, so repeated Init calls return early.
bool inited = false;
// Stays true once a clean-up has run, so CleanUp does its work at most once per process and the
// exit hook is registered only before that.
bool cleaned = false;
constexpr const char* kxEngineVersion = "1.3.40";
constexpr const char* kxEngineCopyright = "the Kestrix authors";

// Recurses before adding, so a class's deeper descendants enter the set before the class itself;
// the find test keeps each name once where the hierarchy repeats one.
void addDescendants(kxClassRecord* record, kxStringSet* names) {
  for (kxInt32 i = 0; i < record->subclassCount; ++i) {
    const char* child = record->subclassNames[i];
    if (kxClassRecord* sub = kxOOP_findClass(child)) addDescendants(sub, names);
    kxStringKey name(child);
    if (!kxSet_find(names, name.get())) kxSet_push(names, name.get());
  }
}

void writeBanner(const char* name) {
  kxLc_log("#\n");
  kxLc_log("# Kestrix OOP Engine started - Version %s\n", kxEngineVersion);
  kxLc_log("# Copyright (c) %s\n", kxEngineCopyright);
  kxLc_log("# Logging: %s\n", name);
  kxLc_log("# \n\n");
  kxLc_log("# Running Release Version\n\n");
}

void cleanUpAtExit() { kxOOP_CleanUp(); }

}  // namespace

bool kxOOP_getParentClassName(const char* name, kxString* parent) {
  kxClassRecord* record = kxOOP_findClass(name);
  if (!record || !record->parent || !parent) return false;
  kxString_set(parent, record->parent->name);
  return true;
}

bool kxOOP_getChildrenClassesList(const char* name, kxStringSet* names, bool includeSelf) {
  kxClassRecord* record = kxOOP_findClass(name);
  if (!record || !names) return false;
  if (includeSelf) kxSet_push(names, kxStringKey(record->name).get());
  addDescendants(record, names);
  return kxContainer_getSize(names) > 0;
}

int kxOOP_getClassHierarchy(kxBaseClass* object, kxStringArray* chain) {
  if (!object || !chain) return 1;
  // Walks upward and inserts each ancestor at the front. For C derived from B derived from A, the
  // chain becomes [B], then [A, B], and after the push below [A, B, C].
  for (kxClassRecord* r = object->classRecord->parent; r; r = r->parent) {
    kxArray_insertAt(chain, 0, kxStringKey(r->name).get());
  }
  kxArray_pushBack(chain, kxStringKey(object->classRecord->name).get());
  return 1;
}

const char* kxOOP_getClassAlias(const char* name) {
  kxClassRecord* record = kxOOP_findClass(name);
  if (!record) return "unknow class";
  // An empty alias falls back to the name the caller passed in.
  return record->alias[0] ? kxi18n_translate(record->alias) : name;
}

const char* kxOOP_getVersion() { return kxEngineVersion; }

const char* kxOOP_getCopyright() { return kxEngineCopyright; }

int kxOOP_Init(const char* name) {
  if (inited) return 1;
  if (!name) name = "kestrix";
  kxi18n_init(name);
  kxRand_init();
  // Registered only while no clean-up has happened, so the exit hook is added at most once.
  if (!cleaned) atexit(&cleanUpAtExit);
  inited = true;
  kxLc_openLogFile(kxCu_fmt("%s.log", name));
  writeBanner(name);
  return 1;
}

void kxOOP_CleanUp() {
  if (!inited || cleaned) return;
  kxi18n_free();
  kxOOP_freeAllClasses();
  kxLc_closeLogFile();
  inited = false;
  cleaned = true;
}

bool kxOOP_initResource(const char* name, const char* suffix, bool inProgram) {
  // The 128-byte limit matches the unit buffer that name is copied into below.
  if (!name || std::strlen(name) >= 128) return false;
  char path[512];
  // snprintf returns the untruncated length, so a result of 512 or more means the library name
  // would have been cut.
  if (!inProgram && std::snprintf(path, sizeof path, "%s%s", name, suffix ? suffix : "") >= int(sizeof path)) {
    return false;
  }
  // A null path makes dlopen return a handle to the running program itself.
  void* image = dlopen(inProgram ? nullptr : path, RTLD_LAZY);
  if (!image) {
    // Reading the error message clears the loader's pending error state.
    dlerror();
    return false;
  }
  char unit[128];
  std::strcpy(unit, name);
  // The symbol uses the name without its extension. For example, "ui.res" gives the unit "ui" and
  // the symbol "kxr_uiInitResourceData".
  kxCu_cutFileExt(unit);
  char symbol[512];
  std::snprintf(symbol, sizeof symbol, "kxr_%sInitResourceData", unit);
  // A missing symbol is not a failure: the image is closed and true is still returned.
  if (void* found = dlsym(image, symbol)) reinterpret_cast<void (*)()>(found)();
  dlclose(image);
  return true;
}
