#include "kxColorSchemes.h"

#include <cstring>

KX_DEFINE_CLASS(kxColorSchemes)

bool kxColorSchemes::create(kxColorSchemes* self) {
  return kxSuper<kxColorSchemes>()->create(self) &&
         kxArray_describe(self, nullptr, sizeof(kxColorSchemeRecord), false, &kxColorSchemes_compare_func);
}

bool kxColorSchemes::read(kxColorSchemes*, kxDataStream*, kxUInt32) { return true; }

bool kxColorSchemes::write(kxColorSchemes*, kxDataStream*) { return true; }

int kxColorSchemes_compare_func(const void* a, const void* b) {
  int order = std::memcmp(a, b, sizeof(kxColorSchemeRecord));
  return order == 0 ? 0 : (order > 0 ? 1 : -1);
}
