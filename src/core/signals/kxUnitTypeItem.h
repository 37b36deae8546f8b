// kxUnitTypeItem: one measurement unit type: its default symbol and its registered symbols, each
// with the name of the operator class that converts it to the type's base unit.
#pragma once

#include "kxTypedMaps.h"

struct kxString;

struct kxUnitTypeItem : kxBaseClass {
  // Empty when the type has no default yet.
  kxString* defaultSymbol;
  // Registered symbol to operator class name.
  kxStringStringMap* symbols;

  static bool create(kxUnitTypeItem* self);
  static kxBaseClass* clone(kxUnitTypeItem* self, kxUnitTypeItem* destination);
  static void destroy(kxUnitTypeItem* self);
};

// create: false when either table cannot be made (destroy releases what was). clone: the copy
// owns copies of both; null when one cannot be made.
KX_CLASS_INHERIT(kxUnitTypeItem, kxBaseClass)
