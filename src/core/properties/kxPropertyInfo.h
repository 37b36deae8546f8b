// kxPropertyInfo: what the inspector shows of a property: visible and enabled flags, a display
// name (alias), a display category, a short and a long description and the unit type the value is
// expressed in. The four display texts are stored untranslated and translated once, at the first
// lookup after they were set (kxObject_updatePropertyInfoTranslation). One shared "null" info
// stands for an unknown property.
#pragma once

#include "kxString.h"

#define kxPropertyInfo_METHODS(X, C)                                                                  \
  X(C, OVERRIDE, create)                                                                              \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxPropertyInfo* destination)                                 \
  /* Whether the inspector shows the property; never fails. */                                        \
  X(C, NEW, bool, getVisible)                                                                         \
  X(C, NEW, void, setVisible, bool visible)                                                           \
  /* Whether the inspector lets the property be edited; never fails. */                               \
  X(C, NEW, bool, getEnabled)                                                                         \
  X(C, NEW, void, setEnabled, bool enabled)                                                           \
  /* The text getters hand out the info's own strings; callers change a text through its set. */      \
  X(C, NEW, kxString*, getAlias)                                                                      \
  X(C, NEW, kxString*, getCatAlias)                                                                   \
  X(C, NEW, kxString*, getShortDesc)                                                                  \
  X(C, NEW, kxString*, getDesc)                                                                       \
  X(C, NEW, kxString*, getUnitType)                                                                   \
  /* True for the shared null info only. */                                                           \
  X(C, NEW, bool, isNull)                                                                             \
  /* The shared null info, made on first use with the translation of "Invalid property" as its alias; \
     it belongs to the class (released with it). Null only when memory runs out. */                   \
  X(C, CLASS_FN, kxPropertyInfo*, getNull)                                                            \
  X(C, CLASS_HOOK, classInit)                                                                         \
  X(C, CLASS_HOOK, classDestroy)
#define kxPropertyInfo_FIELDS(X, C)     \
  X(C, OWN, kxString, alias)            \
  X(C, OWN, kxString, categoryAlias)    \
  X(C, OWN, kxString, shortDescription) \
  X(C, OWN, kxString, description)      \
  X(C, OWN, kxString, unitType)
struct kxPropertyInfo : kxBaseClass {
  KX_MEMBERS(kxPropertyInfo, kxBaseClass)
  KX_FIELDS(kxPropertyInfo)
  kxUInt8 visible;
  kxUInt8 enabled;
  // The four display texts still wait for their translation.
  kxUInt8 translationPending;
};

KX_CLASS(kxPropertyInfo)

