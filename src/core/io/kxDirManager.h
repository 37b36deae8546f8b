// kxDirManager: the most used directory functions as class functions on kxString texts. They work
// in storage of their own call, so any thread may call them.
#pragma once

#include "kxBaseClass.h"
#include "kxDm.h"

struct kxString;

// In the class functions a null kxString reads as an empty text; the caller keeps every string it
// passes.
#define kxDirManager_METHODS(X, C)                                                                                   \
  /* kxDm_enumFiles on the folder's text; always true. */                                                            \
  X(C, CLASS_FN, bool, enumFiles, kxString* folder, const char* pattern, bool recursive, kxDm_EnumCallback callback, \
    void* data)                                                                                                      \
  /* kxDm_changeDir on the path's text; false when the change fails. */                                              \
  X(C, CLASS_FN, bool, changeDir, kxString* path)                                                                    \
  /* Sets output to the current directory as kxDm_getCurrentDir tells it; false for a null output. */                \
  X(C, CLASS_FN, bool, getCurrentDir, kxString* output)                                                              \
  /* kxDm_setCurrentDir on the path's text; false when the change fails. */                                          \
  X(C, CLASS_FN, bool, setCurrentDir, kxString* path)                                                                \
  /* Sets output to the relative path from base to path as kxDm_getRelativePath computes it, or to                   \
     path's text when there is none; nothing for a null output. */                                                   \
  X(C, CLASS_FN, void, getRelativePath, kxString* base, kxString* path, kxString* output)                            \
  /* Sets output to path's directory part as kxDm_extractPath computes it, at any length; nothing                    \
     for a null output. */                                                                                           \
  X(C, CLASS_FN, void, extractPath, kxString* path, kxString* output)
struct kxDirManager : kxBaseClass {
  KX_MEMBERS(kxDirManager, kxBaseClass)
};

KX_CLASS(kxDirManager)
