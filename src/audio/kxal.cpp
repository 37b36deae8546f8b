#include "kxal.h"

#include <dlfcn.h>

#include "kxLc.h"

kxInt32 __al_error_code = AL_NO_ERROR;

namespace {

constexpr const char* kOpenALLibrary = "libopenal.so.1";

// Sets slot to the library's function of that name; false when the library lacks it.
template <class F>
bool resolveFunction(void* library, const char* name, F& slot) {
  slot = reinterpret_cast<F>(dlsym(library, name));
  return slot != nullptr;
}

// Loads the library and takes every function the module calls from it; null, saying why, when
// either fails. The library stays loaded for the rest of the program.
const kxalFunctions* loadFunctions() {
  void* library = dlopen(kOpenALLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    kxLc_log("kxaudio -> cannot load %s (%s): sound is off\n", kOpenALLibrary, dlerror());
    return nullptr;
  }
  static kxalFunctions functions{};
  const char* missing = nullptr;
#define KXAL_RESOLVE(name) \
  if (!missing && !resolveFunction(library, #name, functions.name)) missing = #name;
  KXAL_FUNCTIONS(KXAL_RESOLVE)
#undef KXAL_RESOLVE
  if (missing) {
    kxLc_log("kxaudio -> %s lacks %s: sound is off\n", kOpenALLibrary, missing);
    dlclose(library);
    return nullptr;
  }
  return &functions;
}

}  // namespace

const kxalFunctions* kxal_functions() {
  static const kxalFunctions* functions = loadFunctions();
  return functions;
}

void kxal_clearErrors(const kxalFunctions* al) {
  // OpenAL keeps one pending error per context, so a few reads always suffice.
  for (int i = 0; i < 4 && al->alGetError() != AL_NO_ERROR; i++) {
  }
}
