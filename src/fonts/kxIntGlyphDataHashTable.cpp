/*
 * Sets up a kxHashTable as a map from 4-byte int codes to kxGlyphData values. The values are built
 * in place by kxGlyphData's constructor, and keys are compared as kxInt32.
 */
#include "kxIntGlyphDataHashTable.h"

#include "kxGlyphData.h"
#include "kxSet.h"

namespace {

bool describe(kxIntGlyphDataHashTable* table) {
  kxSetContainer_setKeySize(table, static_cast<kxInt32>(sizeof(kxInt32)), false);
  kxAssociativeContainer_setValueConstructor(table, &kxCtorOf<kxGlyphData>);
  kxAssociativeContainer_setValueSize(table, static_cast<kxInt32>(sizeof(kxGlyphData)), false);
  kxContainer_setCompareFunction(table, &kxSet_compareAt<kxInt32>);
  kxAssociativeContainer_setValueCompareFunction(table, &kxElement_compareObjects);
  return true;
}

}  // namespace

// describe runs on self when the class sets up a table.
KX_DEFINE_SETUP_CLASS(kxIntGlyphDataHashTable, describe(self))
