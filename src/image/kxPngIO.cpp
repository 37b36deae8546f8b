/*
 * Connects the PNG codec to the image IO interface: reads seek past the 8-byte signature and hand
 * the stream to libpng, and writes go straight to the codec.
 */
#include "kxPngIO.h"

#include "kxFile.h"
#include "kxImageLoader.h"
#include "kxModuleClasses.h"
#include "kxPng.h"
#include "kxString.h"
#include "kxStringArray.h"

KX_DEFINE_CLASS(kxPngIO)

void kxPngIO::classInit(kxClassRecord*) {
  // The loader's set-up creates its name list. Without it, the name added below would be silently
  // dropped.
  kxModuleClasses_registerOne<kxImageLoader>();
  kxImageLoader_addImageIOClass("kxPngIO");
}

bool kxPngIO::canRead(kxPngIO*, kxFile*) { return true; }

bool kxPngIO::canSave(kxPngIO*, kxFile*) { return true; }

// The signature is skipped unread: libpng is told it was consumed.
bool kxPngIO::loadImage(kxPngIO*, kxFile* file, kxImageData* record) {
  if (!file || !record || !file->handle || !kxBaseIO_goTo(file, 8)) return false;
  return kxPng_read(file->handle, record);
}

bool kxPngIO::saveImage(kxPngIO*, kxFile* file, kxImageData* record) {
  return file && record && kxPng_write(file->handle, record);
}

void kxPngIO::getHandledFileExtesions(kxPngIO*, kxStringArray* list) {
  if (list) kxArray_pushBack(list, kxString_newString("png"));
}
