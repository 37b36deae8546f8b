#include "kxAssetsManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "kxDm.h"
#include "kxLc.h"
#include "kxUnopened.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxAssetsManager)

namespace {

char workingDir[kxAssetsManager_WorkingDirSize] = "";

bool copyWorkingDir(const char* path) {
  if (!path || std::strlen(path) >= sizeof workingDir) return false;
  std::strcpy(workingDir, path);
  return true;
}

// What the work on path would have opened, when no descriptor was left to enter the working
// directory with.
void noteUnopened(const char* path, int error) {
  if (!path || !kxUnopened_lackOfDescriptors(error)) return;
  kxUnopened_note(path[0] == '/' ? path : (std::string(workingDir) + "/" + path).c_str(), error);
}

// Runs work inside the working directory and comes back to the current one; failure when either
// directory cannot be entered. The current directory is held open rather than by its path, so
// the way back works whatever its path's length; an empty working directory is the current one,
// which work runs in without costing a descriptor.
template <class R, class Work>
R inWorkingDir(const char* path, R failure, Work work) {
  if (workingDir[0] == '\0') return work();
  const int here = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (here < 0) {
    noteUnopened(path, errno);
    return failure;
  }
  R result = failure;
  if (kxDm_setCurrentDir(workingDir)) {
    result = work();
    if (fchdir(here) != 0) kxLc_log("kxAssetsManager -> cannot return to the current directory\n");
  }
  close(here);
  return result;
}

}  // namespace

void kxAssetsManager::classInit(kxClassRecord*) {
  char appDir[kxOS_PathBufferSize];
  if (!kxOS_getAppDirectory(appDir) || !copyWorkingDir(appDir)) copyWorkingDir(".");
}

kxAsset* kxAssetsManager::openAsset(kxClassRecord*, const char* path, bool textMode) {
  return inWorkingDir<kxAsset*>(path, nullptr, [&] { return kxam_openAsset(path, textMode); });
}

bool kxAssetsManager::fileExists(kxClassRecord*, const char* path) {
  return inWorkingDir(path, false, [&] { return kxam_fileExists(path); });
}

bool kxAssetsManager::enumAssets(kxClassRecord*, const char* folder, const char* extension,
                                 kxam_AssetCallback callback, void* data) {
  return inWorkingDir(folder, false, [&] { return kxam_enumAssets(folder, extension, callback, data); });
}

kxImage* kxAssetsManager::loadImage(kxClassRecord*, const char* path) {
  return inWorkingDir<kxImage*>(path, nullptr, [&] { return kxam_loadImage(path); });
}

kxAudioSource* kxAssetsManager::loadAudio(kxClassRecord*, const char* path) {
  return inWorkingDir<kxAudioSource*>(path, nullptr, [&] { return kxam_loadAudio(path); });
}

kxParser* kxAssetsManager::loadParser(kxClassRecord*, const char* path) {
  return inWorkingDir<kxParser*>(path, nullptr, [&] { return kxam_loadParser(path); });
}

bool kxAssetsManager::setWorkingDir(kxClassRecord*, const char* path) { return copyWorkingDir(path); }

void kxAssetsManager::getWorkingDir(kxClassRecord*, char* buffer) {
  if (buffer) std::strcpy(buffer, workingDir);
}
