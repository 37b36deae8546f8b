/*
 * Defines the handler registry as a typed map, with tag names compared as strings and handlers
 * compared by address.
 */
#include "kxParserHandlerMap.h"

#include "kxString.h"
#include "kxTypedMaps.h"

KX_DEFINE_TYPED_MAP(kxParserHandlerMap, kxMap_objects<kxString>(), kxMap_pointers(),
                    &kxParserHandlerMap_key_compare_func, &kxParserHandlerMap_value_compare_func_ptr)

int kxParserHandlerMap_key_compare_func(const void* first, const void* second) {
  return kxStringStringMap_compare_func(first, second);
}

int kxParserHandlerMap_value_compare_func_ptr(const void* first, const void* second) {
  // The addresses are compared as integers, which gives a defined order even for pointers into
  // unrelated objects.
  auto a = reinterpret_cast<uintptr_t>(first), b = reinterpret_cast<uintptr_t>(second);
  return a == b ? 0 : (a > b ? 1 : -1);
}
