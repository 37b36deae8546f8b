// kxImageLoader: turns image files into the pixel records of images and back, through an ordered
// list of image IO class names (each once). Used only through its class functions; the list lives
// from the class's set-up to its clean-up.
#pragma once

#include "kxBaseClass.h"

struct kxFile;
struct kxImage;
struct kxImageData;
struct kxStringArray;

struct kxImageLoader_CT : kxClassFunctions {
  void (*addImageIOClass)(kxClassRecord* record, const char* name);
  bool (*load)(kxClassRecord* record, const char* path, kxImage* image);
  bool (*fload)(kxClassRecord* record, kxFile* file, kxImage* image);
  bool (*save)(kxClassRecord* record, const char* path, kxImage* image);
  void (*getHandledFileExtesions)(kxClassRecord* record, kxStringArray* list);
};

struct kxImageLoader : kxBaseClass {
  static void classInit(kxClassRecord* record);
  static void classDestroy(kxClassRecord* record);
  static void addImageIOClass(kxClassRecord* record, const char* name);
  static bool load(kxClassRecord* record, const char* path, kxImage* image);
  static bool fload(kxClassRecord* record, kxFile* file, kxImage* image);
  static bool save(kxClassRecord* record, const char* path, kxImage* image);
  static void getHandledFileExtesions(kxClassRecord* record, kxStringArray* list);
};

KX_CLASS(kxImageLoader, kxBaseClass, kxBaseClass_VT, kxImageLoader_CT)

// The class functions, called through kxImageLoader's table (which sets the class up on first use).

// Appends the class name unless it is listed already; ignored for null.
void kxImageLoader_addImageIOClass(const char* name);
// True when the image now holds the file's pixels. False without touching the image when the
// path does not open or no class accepts the file; false, logged, with no pixel record when the
// accepting reader fails.
bool kxImageLoader_load(const char* path, kxImage* image);
// As load, from the caller's open file at its position, without logging; the file stays the
// caller's and open.
bool kxImageLoader_fload(kxFile* file, kxImage* image);
// True when the image's pixels were written to the path (created or emptied first).
bool kxImageLoader_save(const char* path, kxImage* image);
// Appends every listed class's extensions to the caller's list.
void kxImageLoader_getHandledFileExtesions(kxStringArray* list);
