/*
 * Implements kxPropertyType's base operations. getValue and setValue only report a type that lacks
 * its own. getPropertyData finds the record that holds a property's value: in the property itself,
 * or per object in the object's value table, adding that entry on first use.
 */
#include "kxPropertyType.h"

#include "kxObject.h"
#include "kxProperty.h"
#include "kxPropertyContainers.h"

KX_DEFINE_CLASS(kxPropertyType)

namespace {

// A type without its own getValue or setValue is reported under its class name.
void reportAbstract(kxClassRecord* type) {
  kxBaseClass probe{};
  probe.classRecord = type;
  kxOOP_kxVirtualFuncHandler(&probe);
}

kxPropertyData* recordOfObject(kxClassRecord* type, kxProperty* property, kxObject* object) {
  if (!object) return nullptr;
  if (kxPropertyDataMap* values = kxObject_values(object)) {
    auto* found = static_cast<kxPropertyData*>(kxMap_findValue(values, property->name));
    // An entry made by another type is refused rather than read at the wrong cell width.
    if (found) return found->type == type ? found : nullptr;
  }
  // The default value is made here and copied by value into the object's table, whose copy then
  // owns the cell.
  kxPropertyData made{};
  kxPropertyType_allocDynamicProperty(type, &made, nullptr);
  made.type = type;
  kxPropertyDataMap* values = kxObject_ownValues(object);
  kxMapItem* entry = values ? kxMap_push(values, property->name, &made) : nullptr;
  if (entry) return static_cast<kxPropertyData*>(entry->value);
  // The push failed, so the cell made above has no owner and is freed here.
  kxPropertyType_freeDynamicProperty(type, &made);
  return nullptr;
}

}  // namespace

void kxPropertyType::getValue(kxClassRecord* type, kxProperty*, kxObject*, void*) { reportAbstract(type); }

void kxPropertyType::setValue(kxClassRecord* type, kxProperty*, kxObject*, const void*) { reportAbstract(type); }

// Only the property's own type may reach its records: a record's cell has that type's width.
kxPropertyData* kxPropertyType::getPropertyData(kxClassRecord* type, kxProperty* property, kxObject* object) {
  if (!property || property->type != type) return nullptr;
  if (property->ownData.size != -1) return &property->ownData;
  return recordOfObject(type, property, object);
}

void kxPropertyType_registerSelf(kxClassRecord* record) { kxProperty_registerNewType(record->name); }

kxPropertyType_VT* kxPropertyType_table(kxClassRecord* type) {
  // Parents are walked, so every class derived from kxPropertyType qualifies.
  for (kxClassRecord* r = type; r; r = r->parent) {
    if (r == kxPropertyTypeClass_Instance()) return kxVTableOf<kxPropertyType_VT>(type);
  }
  return nullptr;
}
