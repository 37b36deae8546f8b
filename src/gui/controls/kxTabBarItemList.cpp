/*
 * Defines the typed tab-record list: its element size, its constructor, and a comparison that
 * hands null pointers to kxList_order.
 */
#include "kxTabBarItemList.h"

#include "kxTabBarItem.h"

KX_DEFINE_TYPED_LIST(kxTabBarItemList, static_cast<kxInt32>(sizeof(kxTabBarItem)), false, &kxCtorOf<kxTabBarItem>,
                     &kxTabBarItemList_compare_func)

int kxTabBarItemList_compare_func(const void* a, const void* b) {
  if (!a || !b) return kxList_order(a != nullptr, b != nullptr);
  return kxElement_compareObjects(a, b);
}
