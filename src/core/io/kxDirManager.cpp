#include "kxDirManager.h"

#include <cstring>
#include <vector>

#include "kxString.h"

KX_DEFINE_CLASS(kxDirManager)

void kxClassDef<kxDirManager>::ownTable(kxClassRecord*) {
  KX_CLASS_FUNCTION(enumFiles);
  KX_CLASS_FUNCTION(changeDir);
  KX_CLASS_FUNCTION(getCurrentDir);
  KX_CLASS_FUNCTION(setCurrentDir);
  KX_CLASS_FUNCTION(getRelativePath);
  KX_CLASS_FUNCTION(extractPath);
}

namespace {

kxDirManager_CT* table() {
  kxClassEngine<kxDirManager>::ensureRegistered();
  return kxCT<kxDirManager>();
}

}  // namespace

bool kxDirManager::enumFiles(kxClassRecord*, kxString* folder, const char* pattern, bool recursive,
                             kxDm_EnumCallback callback, void* data) {
  return kxDm_enumFiles(kxString_getAscii(folder), pattern, recursive, callback, data);
}

bool kxDirManager::changeDir(kxClassRecord*, kxString* path) { return kxDm_changeDir(kxString_getAscii(path)); }

bool kxDirManager::getCurrentDir(kxClassRecord*, kxString* output) {
  if (!output) return false;
  char current[kxDm_PathBufferSize];
  kxString_set(output, kxDm_getCurrentDir(current));
  return true;
}

bool kxDirManager::setCurrentDir(kxClassRecord*, kxString* path) { return kxDm_setCurrentDir(kxString_getAscii(path)); }

void kxDirManager::getRelativePath(kxClassRecord*, kxString* base, kxString* path, kxString* output) {
  if (!output) return;
  const char* pathText = kxString_getAscii(path);
  char relative[kxCu_PathBufferSize];
  const char* result = kxDm_getRelativePath(kxString_getAscii(base), pathText, relative);
  kxString_set(output, result ? result : pathText);
}

void kxDirManager::extractPath(kxClassRecord*, kxString* path, kxString* output) {
  if (!output) return;
  const char* pathText = kxString_getAscii(path);
  // The directory part is never longer than the path, so this buffer always holds it.
  std::vector<char> directory(std::strlen(pathText) + 1);
  kxString_set(output, kxDm_extractPathTo(pathText, directory.data(), directory.size()));
}

bool kxDirManager_enumFiles(kxString* folder, const char* pattern, bool recursive, kxDm_EnumCallback callback,
                            void* data) {
  return table()->enumFiles(kxDirManagerClass_Instance(), folder, pattern, recursive, callback, data);
}

bool kxDirManager_changeDir(kxString* path) { return table()->changeDir(kxDirManagerClass_Instance(), path); }

bool kxDirManager_getCurrentDir(kxString* output) {
  return table()->getCurrentDir(kxDirManagerClass_Instance(), output);
}

bool kxDirManager_setCurrentDir(kxString* path) { return table()->setCurrentDir(kxDirManagerClass_Instance(), path); }

void kxDirManager_getRelativePath(kxString* base, kxString* path, kxString* output) {
  table()->getRelativePath(kxDirManagerClass_Instance(), base, path, output);
}

void kxDirManager_extractPath(kxString* path, kxString* output) {
  table()->extractPath(kxDirManagerClass_Instance(), path, output);
}
