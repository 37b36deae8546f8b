// kxPngIO: the image reader and writer for PNG files. It accepts every file without looking at it
// and hands it to libpng; setting the class up puts it on the image loader's list.
#pragma once

#include "kxImageIO.h"

struct kxPngIO : kxImageIO {
  static bool canRead(kxPngIO* self, kxFile* file);
  static bool canSave(kxPngIO* self, kxFile* file);
  static bool loadImage(kxPngIO* self, kxFile* file, kxImageData* record);
  static bool saveImage(kxPngIO* self, kxFile* file, kxImageData* record);
  static void getHandledFileExtesions(kxPngIO* self, kxStringArray* list);
  static void classInit(kxClassRecord* record);
};

KX_CLASS_INHERIT(kxPngIO, kxImageIO)
