// kxObjectTables: the parts of an object that few objects need, kept apart so that the others
// pay one pointer for them: its name string (most objects never show theirs), its dynamic
// properties and its own property information. Each is null until first used; a copy takes
// copies of them.
#pragma once

#include "kxBaseClass.h"

struct kxString;
struct kxPropertyMap;
struct kxPropertyInfoMap;

#define kxObjectTables_METHODS(X, C)
#define kxObjectTables_FIELDS(X, C)             \
  X(C, LATER, kxString, name)                   \
  X(C, LATER, kxPropertyMap, dynamicProperties) \
  X(C, LATER, kxPropertyInfoMap, objectPropertyInfo)
struct kxObjectTables : kxBaseClass {
  KX_MEMBERS(kxObjectTables, kxBaseClass)
  KX_FIELDS(kxObjectTables)
};
KX_CLASS(kxObjectTables)
