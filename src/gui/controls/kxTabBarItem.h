// kxTabBarItem: one tab of a tab bar: an identity, an optional text, image and tooltip, and its
// place in the bar. Items compare by identity alone.
#pragma once

#include "kxGeometry.h"
#include "kxObject.h"

struct kxFont;
struct kxImage;
struct kxString;

#define kxTabBarItem_METHODS(X, C)                                                                \
  X(C, OVERRIDE, create)                                                                          \
  /* The copy owns its own text and tooltip and holds one more reference on the image. */         \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxTabBarItem* destination)                               \
  X(C, OVERRIDE, destroy)                                                                         \
  X(C, OVERRIDE_AS, bool, isEqual, kxTabBarItem* other)                                           \
  X(C, OVERRIDE_AS, bool, isLess, kxTabBarItem* other)                                            \
  X(C, OVERRIDE_AS, bool, isMajor, kxTabBarItem* other)                                           \
  /* Copies text and tooltip (null stays null), references image and takes the natural size at   \
     0, 0 in font. False only when the base create fails; the identity is kept. */                \
  X(C, NEW, bool, kxtabbaritem_init, kxFont* font, kxString* text, kxImage* image, kxString* toolTip)

struct kxTabBarItem : kxBaseClass {
  KX_MEMBERS(kxTabBarItem, kxBaseClass)
  kxInt32 id;
  // Owned, or null.
  kxString* text;
  // One reference held, or null.
  kxImage* image;
  // Owned, or null.
  kxString* toolTip;
  kxRect rect;
};
KX_CLASS(kxTabBarItem)

// The tab's natural size in font: content (a 20-pixel image, the text) at least 40 wide, plus
// 16 across and 8 down.
kxSize kxTabBarItem_naturalSize(kxTabBarItem* item, kxFont* font);
