/*
 * Defines the string list: kxString elements owned by the list, with a compare that handles null
 * arguments.
 */
#include "kxStringList.h"

#include "kxString.h"

KX_DEFINE_TYPED_LIST(kxStringList, static_cast<kxInt32>(sizeof(kxString)), false, &kxCtorOf<kxString>,
                     &kxStringList_compare_func)

int kxStringList_compare_func(const void* a, const void* b) {
  // A null argument is ranked only by which pointers are present, so kxElement_compareObjects
  // never receives a null.
  if (!a || !b) return kxList_order(a != nullptr, b != nullptr);
  return kxElement_compareObjects(a, b);
}
