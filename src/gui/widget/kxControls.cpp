/*
 * Helpers that the controls call from their setters, their size measures and their paint: they
 * hold an image or copy a text, then invalidate the widget; they measure with zero for missing
 * input; they fill with a palette colour; and they undo a create that was only partly made.
 */
#include "kxControls.h"

#include "kxFont.h"
#include "kxImage.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxString.h"

void kxControls_shareImage(kxWidget* widget, kxImage** held, kxImage* image) {
  if (!held) return;
  if (image) kxBaseClass_ref(image);
  if (*held) kxBaseClass_unRef(*held);
  *held = image;
  // Invalidates on every call, even when the same image is set again.
  kxWidget_invalidate(widget);
}

void kxControls_copyText(kxWidget* widget, kxString* own, kxString* text) {
  if (!own || !text) return;
  kxBaseClass_assign(own, text);
  // Invalidates only when a text was actually copied.
  kxWidget_invalidate(widget);
}

kxInt32 kxControls_textWidth(kxFont* font, kxString* text) {
  return font && text ? kxFont_calcTextWidth(font, text) : 0;
}

kxInt32 kxControls_fontHeight(kxFont* font) { return font ? kxFont_getHeight(font) : 0; }

kxSize kxControls_imageSize(kxImage* image) {
  if (!image) return {0, 0};
  return {kxImage_getWidth(image), kxImage_getHeight(image)};
}

const kxByteColor* kxControls_color(kxWidget* widget, kxInt32 role) {
  kxPalette* palette = kxWidget_getPalette(widget);
  return palette ? kxPalette_getColor(palette, role) : nullptr;
}

bool kxControls_fillRole(kxWidget* widget, kxPainter* painter, kxInt32 role) {
  const kxByteColor* color = kxControls_color(widget, role);
  if (!color) return false;
  kxRect all{0, 0, widget->rect.w, widget->rect.h};
  kxPainter_setColor(painter, color);
  kxPainter_fillRect(painter, &all);
  return true;
}

bool kxControls_allMade(std::initializer_list<kxBaseClass*> parts) {
  for (kxBaseClass* part : parts) {
    if (part) continue;
    // Releases every part in the list, including the null ones, and then stops at the first null
    // part.
    for (kxBaseClass* made : parts) kxOOP_release(made);
    return false;
  }
  return true;
}
