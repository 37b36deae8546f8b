/*
 * Holds one tab's data and computes its natural size. Each item gets a unique id on create, and
 * equality and ordering compare only that id. kxtabbaritem_init can run again on the same item: it
 * releases the old text and tooltip, swaps the image reference and resets the rect to the natural
 * size at 0, 0.
 */
#include "kxTabBarItem.h"

#include "kxControls.h"
#include "kxCu.h"
#include "kxGuiStrings.h"
#include "kxImage.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxTabBarItem)

namespace {
constexpr kxInt32 kItemImage = 20;

kxString* copyOrNull(kxString* text) { return text ? kxGuiStrings_copy(text) : nullptr; }
}  // namespace

kxSize kxTabBarItem_naturalSize(kxTabBarItem* item, kxFont* font) {
  // Example: an image with text 30 wide in a font 14 high gives content 50 by 20, so the result is
  // 66 by 28. A tab with no text or image is 56 by 8.
  kxInt32 cw = item->image ? kItemImage : 0, ch = item->image ? kItemImage : 0;
  if (item->text) {
    cw += kxControls_textWidth(font, item->text);
    kxInt32 fh = kxControls_fontHeight(font);
    if (fh > ch) ch = fh;
  }
  return {(cw > 40 ? cw : 40) + 16, ch + 8};
}

bool kxTabBarItem::create(kxTabBarItem* self) {
  if (!kxFields_create(self)) return false;
  // The generated id is narrowed to 32 bits.
  self->id = kxInt32(kxCu_genUniqueId());
  self->rect = kxRect{0, 0, 0, 0};
  return true;
}

// A null other compares as neither equal, less nor greater.
bool kxTabBarItem::isEqual(kxTabBarItem* self, kxTabBarItem* other) { return other && self->id == other->id; }

bool kxTabBarItem::isLess(kxTabBarItem* self, kxTabBarItem* other) { return other && self->id < other->id; }

bool kxTabBarItem::isMajor(kxTabBarItem* self, kxTabBarItem* other) { return other && self->id > other->id; }

bool kxTabBarItem::kxtabbaritem_init(kxTabBarItem* self, kxFont* font, kxString* text, kxImage* image,
                                     kxString* toolTip) {
  if (!kxSuper<kxTabBarItem>()->create(self)) return false;  // the base only: the identity stays
  kxOOP_release(self->text);
  kxOOP_release(self->toolTip);
  self->text = copyOrNull(text);
  self->toolTip = copyOrNull(toolTip);
  // The new image is referenced before the old one is released, so passing the image the item
  // already holds never drops its last reference.
  if (image) kxBaseClass_ref(image);
  if (self->image) kxBaseClass_unRef(self->image);
  self->image = image;
  kxSize size = kxTabBarItem_naturalSize(self, font);
  self->rect = kxRect{0, 0, size.w, size.h};
  return true;
}
