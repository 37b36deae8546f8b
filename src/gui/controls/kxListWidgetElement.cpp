/*
 * Gives each list row its measured size and its drawing, and feeds the list's choice of whether
 * rows must be laid out again. The size setters store through the base element, then bump one
 * counter shared by every element when the element belongs to a list; a list compares that counter
 * with the value its last layout pass recorded. getPreferredSize measures with the element's font
 * and, when there is an image, the owner's image box. paint reuses that size to centre the text
 * and spans the selection fill across the owner's viewport.
 */
#include "kxListWidgetElement.h"

#include <algorithm>
#include <cstdlib>

#include "kxControls.h"
#include "kxFont.h"
#include "kxGuiDefaults.h"
#include "kxImage.h"
#include "kxListWidget.h"
#include "kxPainter.h"
#include "kxPalette.h"

KX_DEFINE_CLASS(kxListWidgetElement)

namespace {

// One count for all elements of all lists: a size change to a row of any list makes every list's
// recorded count stale.
kxUInt32 sizeChanges = 0;

// An element outside every list has no rows laid out yet.
void sizeChanged(kxListWidgetElement* self) {
  if (self->owner) ++sizeChanges;
}

// An element outside any list fits its image into the list default.
kxSize imageBox(kxListWidgetElement* self) { return self->owner ? self->owner->imageSize : kxSize{16, 16}; }

void fill(kxPainter* painter, const kxByteColor* colour, kxRect r) {
  if (!colour) return;
  kxPainter_setColor(painter, colour);
  kxPainter_fillRect(painter, &r);
}

}  // namespace

bool kxListWidgetElement::create(kxListWidgetElement* self) {
  if (!kxSuper<kxListWidgetElement>()->create(self)) return false;
  self->owner = nullptr;
  self->preferredSize = {0, 0};
  self->rect = {0, 0, 0, 0};
  self->selected = 0;
  self->index = 0;
  return true;
}

void kxListWidgetElement::destroy(kxListWidgetElement* self) { kxSuper<kxListWidgetElement>()->destroy(self); }

kxUInt32 kxListWidgetElement_changes() { return sizeChanges; }

void kxListWidgetElement::setText(kxListWidgetElement* self, kxString* text) {
  kxSuper<kxListWidgetElement>()->setText(self, text);
  sizeChanged(self);
}

void kxListWidgetElement::setImage(kxListWidgetElement* self, kxImage* image) {
  kxSuper<kxListWidgetElement>()->setImage(self, image);
  sizeChanged(self);
}

void kxListWidgetElement::setFont(kxListWidgetElement* self, kxFont* font) {
  kxSuper<kxListWidgetElement>()->setFont(self, font);
  sizeChanged(self);
}

void kxListWidgetElement::setVisible(kxListWidgetElement* self, bool visible) {
  kxSuper<kxListWidgetElement>()->setVisible(self, visible);
  sizeChanged(self);
}

void kxListWidgetElement::setPreferredSize(kxListWidgetElement* self, kxSize size) {
  self->preferredSize = size;
  sizeChanged(self);
}

kxSize kxListWidgetElement::getPreferredSize(kxListWidgetElement* self) {
  // Either dimension being nonzero keeps the stored size, so {0, 20} is returned as it is; only 0
  // x 0 falls back to measuring.
  if (self->preferredSize.w != 0 || self->preferredSize.h != 0) return self->preferredSize;
  kxFont* font = kxBaseElement_getFont(self);
  if (!font) return {100, 28};
  kxInt32 w = kxFont_calcTextWidth(font, kxBaseElement_getText(self)), h = kxFont_getHeight(font);
  if (kxBaseElement_getImage(self)) {
    kxSize box = imageBox(self);
    w += box.w;
    h = std::max(h, box.h);
  }
  // Example: a text 60 wide, a font 14 high and a 16 x 16 image box give w = 60 + 16 = 76 and h =
  // max(14, 16) + 8 = 24.
  return {w, h + 8};
}

void kxListWidgetElement::paint(kxListWidgetElement* self, kxPainter* painter) {
  kxPalette* palette = kxGuiDefaults_getPalette();
  kxSize s = kxListWidgetElement_getPreferredSize(self);
  // The text is centred on the measured height using the default font's height, not the element's
  // own font.
  kxInt32 ty = s.h / 2 - kxControls_fontHeight(kxGuiDefaults_getFont()) / 2;
  kxInt32 textRole = kxPaletteRole_FieldText;
  if (self->selected) {
    kxListWidget* list = self->owner;
    // In a list the fill spans the viewport's width plus the horizontal scroll distance, so it
    // reaches the visible right edge whatever the scroll; outside a list it covers the row's own
    // width.
    kxInt32 w = list ? kxWidget_getWidth(list->viewPort) + std::abs(list->scrollX) : self->rect.w;
    fill(painter, palette ? kxPalette_getColor(palette, kxPaletteRole_Selection) : nullptr, {0, 0, w, self->rect.h});
    textRole = kxPaletteRole_SelectionText;
  }
  kxInt32 tx = 1;
  if (kxImage* image = kxBaseElement_getImage(self)) {
    kxSize box = imageBox(self);
    kxInt32 iw = kxImage_getWidth(image), ih = kxImage_getHeight(image);
    kxSize f = kxPainter_getUniformSize(iw, ih, box.w, box.h);
    // The image is scaled into the image box with its proportions kept, and is centred vertically
    // in the row.
    kxPainter_drawImage(painter, image, 0, 0, 0, self->rect.h / 2 - f.h / 2, iw, ih, f.w, f.h);
    // The text starts 5 past the box width, not past the scaled image's width, so texts line up
    // across rows whose images differ.
    tx = box.w + 5;
  }
  // Without a palette the text keeps whatever colour the painter already holds.
  if (palette) kxPainter_setColor(painter, kxPalette_getColor(palette, textRole));
  kxPainter_drawText(painter, kxBaseElement_getText(self), tx, ty, 0);
}

void kxListWidgetElement::setSelected(kxListWidgetElement* self, bool selected) { self->selected = selected; }

bool kxListWidgetElement::isSelected(kxListWidgetElement* self) { return self->selected; }
