// kxObjectTables: the tables of an object that few objects need, kept apart so that the others
// pay one pointer for them: its dynamic properties and its own property information. Both are
// null until first used; a copy takes copies of both.
#pragma once

#include "kxBaseClass.h"

struct kxPropertyMap;
struct kxPropertyInfoMap;

#define kxObjectTables_METHODS(X, C)
#define kxObjectTables_FIELDS(X, C)             \
  X(C, LATER, kxPropertyMap, dynamicProperties) \
  X(C, LATER, kxPropertyInfoMap, objectPropertyInfo)
struct kxObjectTables : kxBaseClass {
  KX_MEMBERS(kxObjectTables, kxBaseClass)
  KX_FIELDS(kxObjectTables)
};
KX_CLASS(kxObjectTables)
