/*
 * Gives kxObjectTables its create, clone and destroy steps for the stored-values map, which is
 * handled apart from the generated fields. A clone gives the destination its own copies of every
 * stored value, made through each value's property type. Destroy frees each value through its type
 * before the map itself is released.
 */
#include "kxObjectTables.h"

#include "kxPropertyContainers.h"
#include "kxPropertyInfoMap.h"
#include "kxPropertyType.h"

KX_DEFINE_CLASS(kxObjectTables)

namespace {

// Deep copies of the values: a record's cell or object belongs to one object only.
kxPropertyDataMap* copyValues(kxPropertyDataMap* source) {
  // A source without values yields a null map, so a clone of an object that never stored a value
  // stays without one.
  if (!source) return nullptr;
  kxPropertyDataMap* copy = kxPropertyDataMap_ctor(nullptr, true);
  if (!copy) return nullptr;
  kxPropertyContainers_forEach(source, [&](kxMapItem* entry) {
    auto* held = static_cast<kxPropertyData*>(entry->value);
    kxPropertyData made{};
    // The type makes a new cell from the held data; the type is set only after this, on the filled
    // record.
    kxPropertyType_allocDynamicProperty(held->type, &made, held->data);
    made.type = held->type;
    // When the push fails, the cell just made is freed here, since the copy map never took it.
    if (!kxMap_push(copy, entry->data, &made)) kxPropertyType_freeDynamicProperty(held->type, &made);
  });
  return copy;
}

void freeValues(kxPropertyDataMap* values) {
  kxPropertyContainers_forEach(values, [](kxMapItem* entry) {
    auto* held = static_cast<kxPropertyData*>(entry->value);
    kxPropertyType_freeDynamicProperty(held->type, held);
  });
}

}  // namespace

bool kxObjectTables::create(kxObjectTables* self) {
  // Values start null and are made only when first used.
  self->values = nullptr;
  return kxFields_create(self);
}

kxBaseClass* kxObjectTables::clone(kxObjectTables* self, kxObjectTables* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  // A failed copy leaves destination->values null, yet the clone still succeeds.
  destination->values = copyValues(self->values);
  return destination;
}

void kxObjectTables::destroy(kxObjectTables* self) {
  // Each value's cell is freed through its type first; releasing the map alone would not free
  // them.
  freeValues(self->values);
  kxOOP_releaseField(self->values);
  kxFields_destroy(self);
}
