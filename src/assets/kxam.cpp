#include "kxam.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kxAsset.h"
#include "kxAudioSource.h"
#include "kxDm.h"
#include "kxFile.h"
#include "kxImage.h"
#include "kxParser.h"
#include "kxUnopened.h"

namespace {

// The size of what path names, when it opens for reading: a file's length, 0 for a folder. False
// for what does not open, does not fit the asset's path or is 2 GiB or longer.
bool measure(const char* path, kxInt32* size) {
  if (!path || std::strlen(path) >= kxAsset_PathSize) return false;
  // A FIFO opens without waiting for a writer, and measures 0 as a folder does.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    kxUnopened_note(path, errno);
    return false;
  }
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  close(fd);
  if (!known || info.st_size > INT32_MAX) return false;
  *size = S_ISREG(info.st_mode) ? static_cast<kxInt32>(info.st_size) : 0;
  return true;
}

// A new asset over the whole of what path names, not opened; null when it cannot be measured.
kxAsset* wholeFile(const char* path) {
  kxInt32 size = 0;
  if (!measure(path, &size)) return nullptr;
  kxAsset* asset = kxAsset_ctor(nullptr, true);
  if (!asset) return nullptr;
  asset->offset = 0;
  asset->size = size;
  std::strcpy(asset->path, path);
  return asset;
}

// A new file (the caller's) open for reading at path, an asset's name that a neighbour may have
// prepared: a FIFO there is refused, never waited on; null when it does not open.
kxFile* ownFile(const char* path) {
  kxFile* file = path ? kxFile_ctor(nullptr, true) : nullptr;
  if (file && kxFile_openOwnName(file, path, "rb")) return file;
  kxOOP_release(file);
  return nullptr;
}

// A new object of class C that loaded path with opened(object, path); null when that failed (a
// failure for lack of descriptors is noted).
template <class C, class Load>
C* loaded(const char* path, Load opened) {
  C* object = kxClassEngine<C>::construct(nullptr, true);
  errno = 0;
  if (object && !opened(object, path)) {
    kxUnopened_note(path, errno);
    kxOOP_release(object);
    return nullptr;
  }
  return object;
}

}  // namespace

kxAsset* kxam_openAsset(const char* path, bool textMode) {
  kxAsset* asset = wholeFile(path);
  if (asset && !kxAsset_openAsset(asset, textMode)) {
    kxOOP_release(asset);
    return nullptr;
  }
  return asset;
}

bool kxam_fileExists(const char* path) { return kxFile_fileExist(path); }

bool kxam_enumAssets(const char* folder, const char* extension, kxam_AssetCallback callback, void* data) {
  kxam_EnumRequest request{callback, data};
  return kxDm_enumFiles(folder, extension, true, kxam_enumAssetsCB, &request);
}

int kxam_enumAssetsCB(const char* path, const char*, void* request) {
  const auto* walk = static_cast<kxam_EnumRequest*>(request);
  kxAsset* asset = walk && walk->callback ? wholeFile(path) : nullptr;
  if (!asset) return 0;
  // The walk's own reference: a callback that references the asset as well keeps it.
  kxBaseClass_ref(asset);
  walk->callback(asset, walk->data);
  kxOOP_release(asset);
  return 0;
}

kxImage* kxam_loadImage(const char* path) {
  return loaded<kxImage>(path, [](kxImage* image, const char* p) {
    kxFile* file = ownFile(p);
    const bool ok = file && kxImage_fload(image, file);
    kxOOP_release(file);
    return ok;
  });
}

kxAudioSource* kxam_loadAudio(const char* path) {
  errno = 0;
  kxFile* file = ownFile(path);
  if (!file) kxUnopened_note(path, errno);
  kxAudioSource* source = file ? kxAudioSource_loadf(file) : nullptr;
  kxOOP_release(file);
  return source;
}

kxParser* kxam_loadParser(const char* path) {
  return loaded<kxParser>(path,
                          [](kxParser* parser, const char* p) { return p && kxParser_openOwnFile(parser, p) != 0; });
}
