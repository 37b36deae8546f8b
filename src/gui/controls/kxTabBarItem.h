// kxTabBarItem: one tab of a tab bar: an identity, an optional text, image and tooltip, and its
// place in the bar. Items compare by identity alone.
#pragma once

#include "kxGeometry.h"
#include "kxObject.h"

struct kxFont;
struct kxImage;
struct kxString;

#define kxTabBarItem_METHODS(X, C)                                                             \
  X(C, OVERRIDE, create)                                                                       \
  X(C, OVERRIDE_AS, bool, isEqual, kxTabBarItem* other)                                        \
  X(C, OVERRIDE_AS, bool, isLess, kxTabBarItem* other)                                         \
  X(C, OVERRIDE_AS, bool, isMajor, kxTabBarItem* other)                                        \
  /* Copies text and tooltip (null stays null), references image and takes the natural size at \
     0, 0 in font. False only when the base create fails; the identity is kept. */             \
  X(C, NEW, bool, kxtabbaritem_init, kxFont* font, kxString* text, kxImage* image, kxString* toolTip)

// A copy owns its own text and tooltip and holds one more reference on the image.
#define kxTabBarItem_FIELDS(X, C)    \
  /* Owned, or null. */              \
  X(C, LATER, kxString, text)        \
  /* One reference held, or null. */ \
  X(C, HOLD, kxImage, image)         \
  /* Owned, or null. */              \
  X(C, LATER, kxString, toolTip)
struct kxTabBarItem : kxBaseClass {
  KX_MEMBERS(kxTabBarItem, kxBaseClass)
  KX_FIELDS(kxTabBarItem)
  kxInt32 id;
  kxRect rect;
};
KX_CLASS(kxTabBarItem)

// The tab's natural size in font: content (a 20-pixel image, the text) at least 40 wide, plus
// 16 across and 8 down.
kxSize kxTabBarItem_naturalSize(kxTabBarItem* item, kxFont* font);
