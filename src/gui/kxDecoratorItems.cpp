/*
 * Keeps decorator registration records by value in an array sized to the whole record, compared
 * byte by byte; read and write do nothing and report success.
 */
#include "kxDecoratorItems.h"

#include "kxGuiRecords.h"

KX_DEFINE_CLASS(kxDecoratorItems)

bool kxDecoratorItems::create(kxDecoratorItems* self) {
  // The array is described only after the base create succeeds; either step failing fails
  // creation.
  return kxSuper<kxDecoratorItems>()->create(self) &&
         kxArray_describe(self, nullptr, sizeof(kxDecoratorItemRecord), false, &kxDecoratorItems_compare_func);
}

bool kxDecoratorItems::read(kxDecoratorItems*, kxDataStream*, kxUInt32) { return true; }

bool kxDecoratorItems::write(kxDecoratorItems*, kxDataStream*) { return true; }

int kxDecoratorItems_compare_func(const void* a, const void* b) {
  return kxGuiRecords_compare(a, b, sizeof(kxDecoratorItemRecord));
}
