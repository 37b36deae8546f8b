/*
 * Wraps one shared-library handle from the OS layer together with a lower-case name taken from the
 * file path. load unloads any earlier library first, and destroy goes through unload, so the
 * object holds at most one handle and frees the name with it. clone leaves the copy with neither
 * handle nor name.
 */
#include "kxLibrary.h"

#include <cctype>
#include <cstring>

#include "kxCu.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxLibrary)

namespace {

// The file's name without folder and extension, lower case, in new memory (kxm_free); null when memory runs out.
char* libraryName(const char* path) {
  const char* file = kxCu_extractFileName(path, nullptr);
  const std::size_t len = std::strlen(file);
  // Refuses names whose length plus terminator would not fit the kxInt32 size that kxm_alloc
  // takes.
  if (len >= 0x7FFFFFFF) return nullptr;
  char* name = static_cast<char*>(kxm_alloc(static_cast<kxInt32>(len + 1)));
  if (!name) return nullptr;
  std::memcpy(name, file, len + 1);
  kxCu_cutFileExt(name);
  // The cast to unsigned char stops bytes above 127 from reaching tolower as negative values,
  // which it does not accept.
  for (char* c = name; *c; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return name;
}

}  // namespace

bool kxLibrary::create(kxLibrary* self) {
  if (!kxSuper<kxLibrary>()->create(self)) return false;
  self->handle = nullptr;
  self->unloadOnDestroy = true;
  self->name = nullptr;
  return true;
}

// A copy holds no library: one handle closed twice would unmap it under the other object.
kxBaseClass* kxLibrary::clone(kxLibrary* self, kxLibrary* destination) {
  kxBaseClass* result = kxSuper<kxLibrary>()->clone(self, destination);
  destination->handle = nullptr;
  destination->name = nullptr;
  return result;
}

void kxLibrary::destroy(kxLibrary* self) {
  kxLibrary_unload(self);
  kxSuper<kxLibrary>()->destroy(self);
}

void* kxLibrary::resolveSymbol(kxLibrary* self, const char* name) {
  return self->handle ? kxOS_resolveLibrarySymbol(self->handle, name) : nullptr;
}

bool kxLibrary::load(kxLibrary* self, const char* path) {
  kxLibrary_unload(self);
  self->handle = kxOS_loadLibrary(path);
  if (!self->handle) return false;
  // name can still be null here when memory runs out, while the library stays loaded and load
  // returns true.
  self->name = libraryName(path);
  return true;
}

void kxLibrary::unload(kxLibrary* self) {
  if (!self->handle) return;
  kxm_free(self->name);
  if (self->unloadOnDestroy) kxOS_unloadLibrary(self->handle);
  self->handle = nullptr;
  self->name = nullptr;
}

bool kxLibrary::isLoaded(kxLibrary* self) { return self->handle != nullptr; }

void kxLibrary::setUnloadOnDestroy(kxLibrary* self, bool unload) { self->unloadOnDestroy = unload; }
