// kxImageIO: the base of the image file readers and writers that the image loader asks in turn.
// canRead, canSave, loadImage and saveImage are abstract; getHandledFileExtesions adds nothing.
#pragma once

#include "kxBaseClass.h"

struct kxFile;
struct kxImageData;
struct kxStringArray;

#define kxImageIO_METHODS(X, C)                                                                  \
  /* True when this class will read the open file (from its current position). */                \
  X(C, NEW_ABSTRACT, bool, canRead, kxFile* file)                                                \
  /* True when this class will write the open file. */                                           \
  X(C, NEW_ABSTRACT, bool, canSave, kxFile* file)                                                \
  /* True after filling the caller's record from the file; false leaves the record untouched. */ \
  X(C, NEW_ABSTRACT, bool, loadImage, kxFile* file, kxImageData* record)                         \
  /* True after writing the caller's record to the file. */                                      \
  X(C, NEW_ABSTRACT, bool, saveImage, kxFile* file, kxImageData* record)                         \
  /* Appends the handled extensions (without a dot) to the caller's list. */                     \
  X(C, NEW, void, getHandledFileExtesions, kxStringArray* list)

struct kxImageIO : kxBaseClass {
  KX_MEMBERS(kxImageIO, kxBaseClass)
};

KX_CLASS(kxImageIO)
