/*
 * Draws and drives one category header. The plus and minus markers are held in two file-level
 * images that every header shares. A left press flips expanded, and setExpanded re-applies row
 * visibility and then emits "sigExpandedChanged". showOrHide reads each row's "_kxpropvisible"
 * flag to show a row only while the header is expanded, and hides the header once no row is
 * flagged.
 */
#include "kxPropertyViewItemGroup.h"

#include "kxBaseDecorator.h"
#include "kxControls.h"
#include "kxImage.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxTypedArrays.h"

KX_DEFINE_CLASS(kxPropertyViewItemGroup)

namespace {

// The markers shared by every header, the last ones a header's decorator gave.
kxImage* plusImage = nullptr;
// Null until a header with a decorator is created, and released by classDestroy.
kxImage* minusImage = nullptr;

// The new image is referenced before the old one is released, so passing the image already held
// does not drop it to zero.
void holdImage(kxImage** held, kxImage* image) {
  if (image) kxBaseClass_ref(image);
  if (*held) kxOOP_release(*held);
  *held = image;
}

bool rowVisibleFlag(kxWidget* row) {
  bool visible = false;
  // A row with no such property, or one the read fails on, counts as hidden.
  return kxObject_getProperty(row, "_kxpropvisible", "kxBool", &visible) && visible;
}

}  // namespace

bool kxPropertyViewItemGroup::create(kxPropertyViewItemGroup* self) {
  if (!kxFields_create(self)) return false;
  // A new header starts expanded and not highlighted.
  self->expanded = true;
  self->hover = false;
  kxWidget_setSizeFlags(self, 1, 1);
  // Each header created with a decorator replaces the shared markers; one without a decorator
  // keeps the markers already held.
  if (kxBaseDecorator* decorator = kxWidget_getDecorator(self)) {
    kxImage* plus = kxBaseDecorator_getImage(decorator, "kx_plus");
    kxImage* minus = kxBaseDecorator_getImage(decorator, "kx_minus");
    holdImage(&plusImage, plus);
    holdImage(&minusImage, minus);
  }
  return true;
}

void kxPropertyViewItemGroup::classDestroy(kxClassRecord*) {
  // Drops the shared holds when the class is torn down, leaving both markers null.
  holdImage(&plusImage, nullptr);
  holdImage(&minusImage, nullptr);
}

void kxPropertyViewItemGroup::paint(kxPropertyViewItemGroup* self, kxPainter* painter) {
  kxInt32 w = kxWidget_getWidth(self), h = kxWidget_getHeight(self);
  kxRect all{0, 0, w, h};
  // The bar uses the selection colour while hovered and the active-title colour otherwise; with no
  // colour, no bar is filled.
  const kxByteColor* bar = kxControls_color(self, self->hover ? kxPaletteRole_Selection : kxPaletteRole_TitleActive);
  if (bar) {
    kxPainter_setColor(painter, bar);
    kxPainter_fillRect(painter, &all);
  }
  // Minus means expanded (a click collapses) and plus means collapsed. Without the matching image,
  // no marker is drawn.
  if (kxImage* marker = self->expanded ? minusImage : plusImage) {
    kxSize size = kxControls_imageSize(marker);
    // The marker is scaled to 12x12 at x 4, centred vertically: for h = 20, y = 20 / 2 - 6 = 4.
    kxPainter_drawImage(painter, marker, 0, 0, 4, h / 2 - 6, size.w, size.h, 12, 12);
  }
  kxFont* font = kxWidget_getFont(self);
  if (!font) return;
  const kxByteColor* ink = kxControls_color(self, self->hover ? kxPaletteRole_SelectionText : kxPaletteRole_Foreground);
  if (ink) kxPainter_setColor(painter, ink);
  kxPainter_setFont(painter, font);
  // Centres the title: for w = 200 and a 60-pixel title, x = 100 - 30 = 70.
  kxInt32 x = w / 2 - kxControls_textWidth(font, self->title) / 2;
  kxPainter_drawText(painter, self->title, x, h / 2 - kxControls_fontHeight(font) / 2, kxTextAlign_Left);
}

kxSize kxPropertyViewItemGroup::getPreferredSize(kxPropertyViewItemGroup* self) {
  kxFont* font = kxWidget_getFont(self);
  kxInt32 fh = kxControls_fontHeight(font);
  // Example: a 15-pixel font gives height 20, and a 24-pixel font gives 24.
  return {kxControls_textWidth(font, self->title) + 20, fh >= 21 ? fh : 20};
}

kxSize kxPropertyViewItemGroup::getPreferredMinimumSize(kxPropertyViewItemGroup* self) {
  // The minimum equals the preferred size, so the header is never laid out smaller than its title.
  return kxWidget_getPreferredSize(self);
}

void kxPropertyViewItemGroup::processMouseEvent(kxPropertyViewItemGroup* self, kxMouseEvent* event) {
  switch (kxEvent_getType(event)) {
    case kxEventType_MouseEnter:
      kxEvent_consume(event);
      self->hover = true;
      break;
    case kxEventType_MouseLeave:
      kxEvent_consume(event);
      self->hover = false;
      break;
    case kxEventType_MousePress:
      kxEvent_consume(event);
      // Only a press whose buttons equal exactly the left button toggles; left together with
      // another button does not.
      if (kxMouseEvent_getButtons(event) == kxMouseButton_Left)
        kxPropertyViewItemGroup_setExpanded(self, !self->expanded);
      break;
    default:
      break;
  }
  // The base handler still receives every event, including the ones consumed above.
  kxSuper<kxPropertyViewItemGroup>()->processMouseEvent(self, event);
}

bool kxPropertyViewItemGroup::showOrHide(kxPropertyViewItemGroup* self) {
  kxInt32 shown = 0;
  // With no rows array the loop is skipped, shown stays 0 and the header hides itself.
  for (kxInt32 i = 0; self->rows && i < kxContainer_getSize(self->rows); ++i) {
    auto* row = static_cast<kxWidget*>(kxArray_getAt(self->rows, i));
    if (!row) continue;
    bool flagged = rowVisibleFlag(row);
    // A collapsed header hides its flagged rows but still counts them, so it stays visible and can
    // be expanded again.
    kxWidget_setVisible(row, flagged && self->expanded);
    if (flagged) ++shown;
  }
  kxWidget_setVisible(self, shown > 0);
  return shown > 0;
}

void kxPropertyViewItemGroup::setExpanded(kxPropertyViewItemGroup* self, bool expanded) {
  self->expanded = expanded;
  kxPropertyViewItemGroup_showOrHide(self);
  // Emitted after the visibility pass, even when expanded did not change.
  kxSigSlot_emit<"sigExpandedChanged">(self, self);
}

bool kxPropertyViewItemGroup::getExpanded(kxPropertyViewItemGroup* self) { return self->expanded; }
