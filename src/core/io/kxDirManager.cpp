/*
 * Wraps the kxDm directory functions as class functions on kxString texts: each one reads its
 * arguments' ASCII text, calls the matching kxDm function, and where there is a result copies it
 * into the output string. Results go to buffers on the call's own stack or heap, never to kxDm's
 * per-thread buffers.
 */
#include "kxDirManager.h"

#include <cstring>
#include <vector>

#include "kxString.h"

KX_DEFINE_CLASS(kxDirManager)

bool kxDirManager::enumFiles(kxClassRecord*, kxString* folder, const char* pattern, bool recursive,
                             kxDm_EnumCallback callback, void* data) {
  return kxDm_enumFiles(kxString_getAscii(folder), pattern, recursive, callback, data);
}

bool kxDirManager::changeDir(kxClassRecord*, kxString* path) { return kxDm_changeDir(kxString_getAscii(path)); }

bool kxDirManager::getCurrentDir(kxClassRecord*, kxString* output) {
  if (!output) return false;
  // kxDm_getCurrentDir writes up to kxDm_PathBufferSize bytes here and always gives a text ("/" on
  // failure), so the answer is true.
  char current[kxDm_PathBufferSize];
  kxString_set(output, kxDm_getCurrentDir(current));
  return true;
}

bool kxDirManager::setCurrentDir(kxClassRecord*, kxString* path) { return kxDm_setCurrentDir(kxString_getAscii(path)); }

void kxDirManager::getRelativePath(kxClassRecord*, kxString* base, kxString* path, kxString* output) {
  if (!output) return;
  const char* pathText = kxString_getAscii(path);
  // kxDm_getRelativePath expects a destination of kxCu_PathBufferSize (1280) bytes.
  char relative[kxCu_PathBufferSize];
  const char* result = kxDm_getRelativePath(kxString_getAscii(base), pathText, relative);
  // A null result, as for a path of 1280 bytes or more, leaves output holding path's own text.
  kxString_set(output, result ? result : pathText);
}

void kxDirManager::extractPath(kxClassRecord*, kxString* path, kxString* output) {
  if (!output) return;
  const char* pathText = kxString_getAscii(path);
  // The directory part is never longer than the path, so this buffer always holds it.
  std::vector<char> directory(std::strlen(pathText) + 1);
  kxString_set(output, kxDm_extractPathTo(pathText, directory.data(), directory.size()));
}

