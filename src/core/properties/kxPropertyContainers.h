// The typed containers that hold properties. Keys are kxString objects compared by text.
//   kxPropertyTypeMap   type class name → class record (stored pointer): the type registry
//   kxPropertyMap       property name → kxProperty (cloned in): static and dynamic tables
//   kxPropertyPtrMap    setter method name → kxProperty pointers, several per key: set bridges
//   kxPropertyPtrArray  kxProperty pointers: working lists
//   kxPropertyDataMap   property name → kxPropertyData record (copied by value): an object's
//                       values of its class properties; the map never frees what a record holds
#pragma once

#include "kxArray.h"
#include "kxMapIterator.h"
#include "kxMultiMap.h"
#include "kxProperty.h"

KX_TYPED_MAP(kxPropertyTypeMap, kxMap)
KX_TYPED_MAP(kxPropertyMap, kxMap)
KX_TYPED_MAP(kxPropertyPtrMap, kxMultiMap)
KX_TYPED_ARRAY(kxPropertyPtrArray)
KX_TYPED_MAP(kxPropertyDataMap, kxMap)

// Two kxString names (or two properties, which the maps never compare): 0 when isEqual, 1 when
// isMajor, else -1; null first.
int kxPropertyMap_compare_func(const void* a, const void* b);
// Two stored pointers as unsigned addresses: 0 equal, 1 when the first is greater, else -1.
int kxPropertyPtrArray_compare_func_ptr(const void* a, const void* b);
// Two kxPropertyData records byte by byte over the whole record: 0 equal, else 1 or -1.
int kxPropertyDataMap_value_compare_func(const void* a, const void* b);

// Visits every entry of a map in key order; the entries stay the map's.
template <class Visit>
void kxPropertyContainers_forEach(kxMap* map, Visit visit) {
  if (!map) return;
  alignas(kxMapIterator) unsigned char memory[sizeof(kxMapIterator)];
  kxMapIterator* walk = kxMapIterator_ctor(memory, true);
  for (kxContainerItem* entry = kxIterator_first(walk, map); entry; entry = kxIterator_next(walk)) {
    visit(static_cast<kxMapItem*>(entry));
  }
  kxBaseClass_destroy(walk);
}
