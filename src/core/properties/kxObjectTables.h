// kxObjectTables: the tables of an object that few objects need, kept apart so that the others
// pay one pointer for them: its stored property values, its dynamic properties and its own
// property information. Each is null until first used; a copy takes copies of them, each stored
// value copied through its type.
#pragma once

#include "kxBaseClass.h"

struct kxPropertyMap;
struct kxPropertyDataMap;
struct kxPropertyInfoMap;

#define kxObjectTables_METHODS(X, C)                                       \
  X(C, OVERRIDE, create)                                                   \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxObjectTables* destination)      \
  X(C, OVERRIDE, destroy)
#define kxObjectTables_FIELDS(X, C)             \
  X(C, LATER, kxPropertyMap, dynamicProperties) \
  X(C, LATER, kxPropertyInfoMap, objectPropertyInfo)
struct kxObjectTables : kxBaseClass {
  KX_MEMBERS(kxObjectTables, kxBaseClass)
  KX_FIELDS(kxObjectTables)
  // Read freely; written only through kxObject_ownValues (each value is freed through its type).
  kxPropertyDataMap* values;
};
KX_CLASS(kxObjectTables)
