#include "kxImageLoader.h"

#include "kxFile.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxImageIO.h"
#include "kxLc.h"
#include "kxString.h"
#include "kxStringArray.h"

KX_DEFINE_CLASS(kxImageLoader)

namespace {

// The IO class names, in the order they were added.
kxStringArray* ioClasses = nullptr;

kxInt32 classCount() { return ioClasses ? kxContainer_getSize(ioClasses) : 0; }

// A new IO object of the listed class i, owned by the caller; null when the name names no
// registered image IO class.
kxImageIO* newIO(kxInt32 i) {
  kxBaseClass* object = kxOOP_newFromName(kxString_get(static_cast<kxString*>(kxArray_getAt(ioClasses, i))));
  kxImageIO* io = kxOOP_cast<kxImageIO>(object);
  if (!io) kxOOP_release(object);
  return io;
}

// The first listed IO object that accepts the file (canSave when saving, canRead otherwise),
// owned by the caller; null when none does.
kxImageIO* findIO(kxFile* file, bool saving) {
  for (kxInt32 i = 0; i < classCount(); i++) {
    kxImageIO* io = newIO(i);
    if (io && (saving ? kxImageIO_canSave(io, file) : kxImageIO_canRead(io, file))) return io;
    kxOOP_release(io);
  }
  return nullptr;
}

// Replaces the image's pixel record by what the accepting reader makes of the file; a failed
// read leaves the image without a record.
bool readInto(kxFile* file, kxImage* image, bool log) {
  kxImageIO* io = findIO(file, false);
  if (!io) return false;
  kxOOP_release(image->imageData);
  image->imageData = kxImageData_ctor(nullptr, true);
  bool ok = image->imageData && kxImageIO_loadImage(io, file, image->imageData);
  if (!ok) {
    if (log) kxLc_log("Error: kxImageLoader::load - Failed to load image data\n");
    kxOOP_releaseField(image->imageData);
  }
  kxOOP_release(io);
  return ok;
}

// A new file opened on the path with the mode, owned by the caller; null when it does not open.
kxFile* openFile(const char* path, const char* mode) {
  kxFile* file = kxFile_ctor(nullptr, true);
  if (file && path && kxFile_openFile(file, path, mode)) return file;
  kxOOP_release(file);
  return nullptr;
}

}  // namespace

void kxImageLoader::classInit(kxClassRecord*) {
  if (!ioClasses) ioClasses = kxStringArray_ctor(nullptr, true);
}

void kxImageLoader::classDestroy(kxClassRecord*) { kxOOP_releaseField(ioClasses); }

void kxImageLoader::addImageIOClass(kxClassRecord*, const char* name) {
  if (!ioClasses || !name) return;
  kxString* text = kxString_newString(name);
  if (!kxArray_find(ioClasses, text)) kxArray_pushBack(ioClasses, text);
}

bool kxImageLoader::load(kxClassRecord*, const char* path, kxImage* image) {
  if (classCount() == 0 || !image) return false;
  kxFile* file = openFile(path, "rb");
  if (!file) return false;
  bool ok = readInto(file, image, true);
  kxOOP_release(file);
  return ok;
}

bool kxImageLoader::fload(kxClassRecord*, kxFile* file, kxImage* image) {
  if (classCount() == 0 || !file || !image) return false;
  return readInto(file, image, false);
}

bool kxImageLoader::save(kxClassRecord*, const char* path, kxImage* image) {
  if (classCount() == 0 || !image) return false;
  kxFile* file = openFile(path, "wb");
  if (!file) return false;
  kxImageIO* io = findIO(file, true);
  bool ok = io && image->imageData && kxImageIO_saveImage(io, file, image->imageData);
  if (io && !ok) kxLc_log("Error: kxImageLoader::save - Failed to save image data\n");
  kxOOP_release(io);
  kxOOP_release(file);
  return ok;
}

void kxImageLoader::getHandledFileExtesions(kxClassRecord*, kxStringArray* list) {
  for (kxInt32 i = 0; list && i < classCount(); i++) {
    kxImageIO* io = newIO(i);
    if (io) kxImageIO_getHandledFileExtesions(io, list);
    kxOOP_release(io);
  }
}
