/*
 * Keeps colour scheme records by value in an array whose element size is the whole record, ordered
 * by comparing the records byte by byte; read and write do nothing and report success.
 */
#include "kxColorSchemes.h"

#include "kxGuiRecords.h"

KX_DEFINE_CLASS(kxColorSchemes)

bool kxColorSchemes::create(kxColorSchemes* self) {
  // The array is described only after the base create succeeds.
  return kxSuper<kxColorSchemes>()->create(self) &&
         kxArray_describe(self, nullptr, sizeof(kxColorSchemeRecord), false, &kxColorSchemes_compare_func);
}

bool kxColorSchemes::read(kxColorSchemes*, kxDataStream*, kxUInt32) { return true; }

bool kxColorSchemes::write(kxColorSchemes*, kxDataStream*) { return true; }

int kxColorSchemes_compare_func(const void* a, const void* b) {
  return kxGuiRecords_compare(a, b, sizeof(kxColorSchemeRecord));
}
