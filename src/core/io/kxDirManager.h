// kxDirManager: the most used directory functions as class functions on kxString texts. They work
// in storage of their own call, so any thread may call them.
#pragma once

#include "kxBaseClass.h"
#include "kxDm.h"

struct kxString;

struct kxDirManager_CT : kxClassFunctions {
  bool (*enumFiles)(kxClassRecord* record, kxString* folder, const char* pattern, bool recursive,
                    kxDm_EnumCallback callback, void* data);
  bool (*changeDir)(kxClassRecord* record, kxString* path);
  bool (*getCurrentDir)(kxClassRecord* record, kxString* output);
  bool (*setCurrentDir)(kxClassRecord* record, kxString* path);
  void (*getRelativePath)(kxClassRecord* record, kxString* base, kxString* path, kxString* output);
  void (*extractPath)(kxClassRecord* record, kxString* path, kxString* output);
};

struct kxDirManager : kxBaseClass {
  static bool enumFiles(kxClassRecord* record, kxString* folder, const char* pattern, bool recursive,
                        kxDm_EnumCallback callback, void* data);
  static bool changeDir(kxClassRecord* record, kxString* path);
  static bool getCurrentDir(kxClassRecord* record, kxString* output);
  static bool setCurrentDir(kxClassRecord* record, kxString* path);
  static void getRelativePath(kxClassRecord* record, kxString* base, kxString* path, kxString* output);
  static void extractPath(kxClassRecord* record, kxString* path, kxString* output);
};

KX_CLASS(kxDirManager, kxBaseClass, kxBaseClass_VT, kxDirManager_CT)

// The class functions, called through kxDirManager's class-function table. A null kxString reads
// as an empty text; the caller keeps every string it passes.

// kxDm_enumFiles on the folder's text; always true.
bool kxDirManager_enumFiles(kxString* folder, const char* pattern, bool recursive, kxDm_EnumCallback callback,
                            void* data);

// kxDm_changeDir on the path's text; false when the change fails.
bool kxDirManager_changeDir(kxString* path);

// Sets output to the current directory as kxDm_getCurrentDir tells it; false for a null output.
bool kxDirManager_getCurrentDir(kxString* output);

// kxDm_setCurrentDir on the path's text; false when the change fails.
bool kxDirManager_setCurrentDir(kxString* path);

// Sets output to the relative path from base to path as kxDm_getRelativePath computes it, or to
// path's text when there is none; nothing for a null output.
void kxDirManager_getRelativePath(kxString* base, kxString* path, kxString* output);

// Sets output to path's directory part as kxDm_extractPath computes it, at any length; nothing
// for a null output.
void kxDirManager_extractPath(kxString* path, kxString* output);
