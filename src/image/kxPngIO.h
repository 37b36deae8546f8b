// kxPngIO: the image reader and writer for PNG files. It accepts every file without looking at it
// and hands it to libpng; setting the class up puts it on the image loader's list.
#pragma once

#include "kxImageIO.h"

#define kxPngIO_METHODS(X, C) \
  X(C, CLASS_HOOK, classInit) \
  X(C, OVERRIDE, canRead)     \
  X(C, OVERRIDE, canSave)     \
  X(C, OVERRIDE, loadImage)   \
  X(C, OVERRIDE, saveImage)   \
  X(C, OVERRIDE, getHandledFileExtesions)

struct kxPngIO : kxImageIO {
  KX_MEMBERS(kxPngIO, kxImageIO)
};

KX_CLASS(kxPngIO)
