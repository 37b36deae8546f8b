// kxPropertyInfo: what the inspector shows of a property: visible and enabled flags, a display
// name (alias), a display category, a short and a long description and the unit type the value is
// expressed in. The four display texts are stored untranslated and translated once, at the first
// lookup after they were set (kxObject_updatePropertyInfoTranslation). One shared "null" info
// stands for an unknown property.
#pragma once

#include "kxString.h"

struct kxPropertyInfo;

struct kxPropertyInfo_VT : kxBaseClass_VT {
  bool (*getVisible)(kxPropertyInfo* self);
  void (*setVisible)(kxPropertyInfo* self, bool visible);
  bool (*getEnabled)(kxPropertyInfo* self);
  void (*setEnabled)(kxPropertyInfo* self, bool enabled);
  kxString* (*getAlias)(kxPropertyInfo* self);
  kxString* (*getCatAlias)(kxPropertyInfo* self);
  kxString* (*getShortDesc)(kxPropertyInfo* self);
  kxString* (*getDesc)(kxPropertyInfo* self);
  kxString* (*getUnitType)(kxPropertyInfo* self);
  bool (*isNull)(kxPropertyInfo* self);
};

struct kxPropertyInfo_CT : kxClassFunctions {
  kxPropertyInfo* (*getNull)(kxClassRecord* record);
};

struct kxPropertyInfo : kxBaseClass {
  kxUInt8 visible;
  kxUInt8 enabled;
  kxString* alias;
  kxString* categoryAlias;
  kxString* shortDescription;
  kxString* description;
  kxString* unitType;
  // The four display texts still wait for their translation.
  kxUInt8 translationPending;

  static bool create(kxPropertyInfo* self);
  static void destroy(kxPropertyInfo* self);
  static kxBaseClass* clone(kxPropertyInfo* self, kxPropertyInfo* destination);
  static bool getVisible(kxPropertyInfo* self);
  static void setVisible(kxPropertyInfo* self, bool visible);
  static bool getEnabled(kxPropertyInfo* self);
  static void setEnabled(kxPropertyInfo* self, bool enabled);
  static kxString* getAlias(kxPropertyInfo* self);
  static kxString* getCatAlias(kxPropertyInfo* self);
  static kxString* getShortDesc(kxPropertyInfo* self);
  static kxString* getDesc(kxPropertyInfo* self);
  static kxString* getUnitType(kxPropertyInfo* self);
  static bool isNull(kxPropertyInfo* self);
  static kxPropertyInfo* getNull(kxClassRecord* record);
  static void classInit(kxClassRecord* record);
  static void classDestroy(kxClassRecord* record);
};

KX_CLASS(kxPropertyInfo, kxBaseClass, kxPropertyInfo_VT, kxPropertyInfo_CT)

// Whether the inspector shows the property; never fails.
KX_VIRTUAL(kxPropertyInfo, getVisible)
KX_VIRTUAL(kxPropertyInfo, setVisible)
// Whether the inspector lets the property be edited; never fails.
KX_VIRTUAL(kxPropertyInfo, getEnabled)
KX_VIRTUAL(kxPropertyInfo, setEnabled)
// The text getters hand out the info's own strings; callers change a text through its set.
KX_VIRTUAL(kxPropertyInfo, getAlias)
KX_VIRTUAL(kxPropertyInfo, getCatAlias)
KX_VIRTUAL(kxPropertyInfo, getShortDesc)
KX_VIRTUAL(kxPropertyInfo, getDesc)
KX_VIRTUAL(kxPropertyInfo, getUnitType)
// True for the shared null info only.
KX_VIRTUAL(kxPropertyInfo, isNull)

// The shared null info, made on first use with the translation of "Invalid property" as its alias;
// it belongs to the class (released with it). Null only when memory runs out.
kxPropertyInfo* kxPropertyInfo_getNull();
