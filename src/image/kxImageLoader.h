// kxImageLoader: turns image files into the pixel records of images and back, through an ordered
// list of image IO class names (each once). Used only through its class functions; the list lives
// from the class's set-up to its clean-up.
#pragma once

#include "kxBaseClass.h"

struct kxFile;
struct kxImage;
struct kxImageData;
struct kxStringArray;

#define kxImageLoader_METHODS(X, C)                                                                \
  X(C, CLASS_HOOK, classInit)                                                                      \
  X(C, CLASS_HOOK, classDestroy)                                                                   \
  /* Appends the class name unless it is listed already; ignored for null. */                      \
  X(C, CLASS_FN, void, addImageIOClass, const char* name)                                          \
  /* True when the image now holds the file's pixels. False without touching the image when the    \
     path does not open or no class accepts the file; false, logged, with no pixel record when the \
     accepting reader fails. */                                                                    \
  X(C, CLASS_FN, bool, load, const char* path, kxImage* image)                                     \
  /* As load, from the caller's open file at its position, without logging; the file stays the     \
     caller's and open. */                                                                         \
  X(C, CLASS_FN, bool, fload, kxFile* file, kxImage* image)                                        \
  /* True when the image's pixels were written to the path (created or emptied first). */          \
  X(C, CLASS_FN, bool, save, const char* path, kxImage* image)                                     \
  /* Appends every listed class's extensions to the caller's list. */                              \
  X(C, CLASS_FN, void, getHandledFileExtesions, kxStringArray* list)

struct kxImageLoader : kxBaseClass {
  KX_MEMBERS(kxImageLoader, kxBaseClass)
};

KX_CLASS(kxImageLoader)
