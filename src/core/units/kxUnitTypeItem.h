// kxUnitTypeItem: one measurement unit type: its default symbol and its registered symbols, each
// with the name of the operator class that converts it to the type's base unit.
#pragma once

#include "kxTypedMaps.h"

struct kxString;

#define kxUnitTypeItem_METHODS(X, C)                                  \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxUnitTypeItem* destination)
#define kxUnitTypeItem_FIELDS(X, C)           \
  /* Empty when the type has no default yet. */ \
  X(C, OWN, kxString, defaultSymbol)            \
  /* Registered symbol to operator class name. */ \
  X(C, OWN, kxStringStringMap, symbols)
struct kxUnitTypeItem : kxBaseClass {
  KX_MEMBERS(kxUnitTypeItem, kxBaseClass)
  KX_FIELDS(kxUnitTypeItem)
};

// create: false when either table cannot be made (destroy releases what was). clone: the copy
// owns copies of both; null when one cannot be made.
KX_CLASS(kxUnitTypeItem)
