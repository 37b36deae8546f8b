// kxLibrary: owns one loaded shared library. Its name is the file's name without folder and extension, in lower case.
// Unloading closes the library unless unloadOnDestroy was cleared; then it only forgets the handle and the library
// stays mapped in the process.
#pragma once

#include "kxTree.h"

#define kxLibrary_METHODS(X, C)                                                                         \
  X(C, OVERRIDE, create)                                                                                \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, C* destination)                                                \
  X(C, OVERRIDE, destroy)                                                                               \
  /* The symbol's address, owned by the library; null when nothing is loaded or it is missing. */       \
  X(C, NEW, void*, resolveSymbol, const char* name)                                                     \
  /* Loads the library (unloading one held before): false, nothing loaded and name null, when it cannot \
     be opened or path is null. */                                                                      \
  X(C, NEW, bool, load, const char* path)                                                               \
  /* Forgets the library and its name, closing it when unloadOnDestroy is set; nothing when empty. */   \
  X(C, NEW, void, unload)                                                                               \
  X(C, NEW, bool, isLoaded)                                                                             \
  X(C, NEW, void, setUnloadOnDestroy, bool unload)
struct kxLibrary : kxTree {
  KX_MEMBERS(kxLibrary, kxTree)
  void* handle;
  bool unloadOnDestroy;
  char* name;
};

KX_CLASS(kxLibrary)
