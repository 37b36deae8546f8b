// kxLibrary: owns one loaded shared library. Its name is the file's name without folder and extension, in lower case.
// Unloading closes the library unless unloadOnDestroy was cleared; then it only forgets the handle and the library
// stays mapped in the process.
#pragma once

#include "kxTree.h"

struct kxLibrary;

struct kxLibrary_VT : kxClassDef<kxTree>::VT {
  void* (*resolveSymbol)(kxLibrary* self, const char* name);
  bool (*load)(kxLibrary* self, const char* path);
  void (*unload)(kxLibrary* self);
  bool (*isLoaded)(kxLibrary* self);
  void (*setUnloadOnDestroy)(kxLibrary* self, bool unload);
};

struct kxLibrary : kxTree {
  void* handle;
  bool unloadOnDestroy;
  char* name;

  static bool create(kxLibrary* self);
  static kxBaseClass* clone(kxLibrary* self, kxLibrary* destination);
  static void destroy(kxLibrary* self);
  static void* resolveSymbol(kxLibrary* self, const char* name);
  static bool load(kxLibrary* self, const char* path);
  static void unload(kxLibrary* self);
  static bool isLoaded(kxLibrary* self);
  static void setUnloadOnDestroy(kxLibrary* self, bool unload);
};

KX_CLASS(kxLibrary, kxTree, kxLibrary_VT, kxClassFunctions)

// The symbol's address, owned by the library; null when nothing is loaded or it is missing.
KX_VIRTUAL(kxLibrary, resolveSymbol)
// Loads the library (unloading one held before): false, nothing loaded and name null, when it cannot be opened or path
// is null.
KX_VIRTUAL(kxLibrary, load)
// Forgets the library and its name, closing it when unloadOnDestroy is set; nothing when empty.
KX_VIRTUAL(kxLibrary, unload)
KX_VIRTUAL(kxLibrary, isLoaded)
KX_VIRTUAL(kxLibrary, setUnloadOnDestroy)
