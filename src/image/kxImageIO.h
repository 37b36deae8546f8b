// kxImageIO: the base of the image file readers and writers that the image loader asks in turn.
// canRead, canSave, loadImage and saveImage are abstract; getHandledFileExtesions adds nothing.
#pragma once

#include "kxBaseClass.h"

struct kxFile;
struct kxImageData;
struct kxStringArray;
struct kxImageIO;

struct kxImageIO_VT : kxBaseClass_VT {
  bool (*canRead)(kxImageIO* self, kxFile* file);
  bool (*canSave)(kxImageIO* self, kxFile* file);
  bool (*loadImage)(kxImageIO* self, kxFile* file, kxImageData* record);
  bool (*saveImage)(kxImageIO* self, kxFile* file, kxImageData* record);
  void (*getHandledFileExtesions)(kxImageIO* self, kxStringArray* list);
};

struct kxImageIO : kxBaseClass {
  static void getHandledFileExtesions(kxImageIO* self, kxStringArray* list);
};

KX_CLASS(kxImageIO, kxBaseClass, kxImageIO_VT, kxClassFunctions)

// True when this class will read the open file (from its current position).
KX_VIRTUAL(kxImageIO, canRead)
// True when this class will write the open file.
KX_VIRTUAL(kxImageIO, canSave)
// True after filling the caller's record from the file; false leaves the record untouched.
KX_VIRTUAL(kxImageIO, loadImage)
// True after writing the caller's record to the file.
KX_VIRTUAL(kxImageIO, saveImage)
// Appends the handled extensions (without a dot) to the caller's list.
KX_VIRTUAL(kxImageIO, getHandledFileExtesions)
