/*
 * Paints a table element into a rectangle. It fills the rectangle with the selection colour when
 * the cell is selected, otherwise with the element's own background or the palette's field
 * background. It then draws the text in the element's font, using the matching text colour. create
 * starts row and column at -1, and the getters return them.
 */
#include "kxTableWidgetElement.h"

#include "kxControls.h"
#include "kxGuiApplication.h"
#include "kxPainter.h"
#include "kxPalette.h"

KX_DEFINE_CLASS(kxTableWidgetElement)

namespace {

// The element's own colour when it has one and the cell is not selected, else the palette role.
const kxByteColor* colourOf(kxPalette* palette, bool selected, const kxByteColor* own, kxInt32 selectedRole,
                            kxInt32 role) {
  // Selection overrides the element's own colour; with no palette there is no colour, and paint
  // skips that step.
  if (selected) return palette ? kxPalette_getColor(palette, selectedRole) : nullptr;
  if (own) return own;
  return palette ? kxPalette_getColor(palette, role) : nullptr;
}

}  // namespace

bool kxTableWidgetElement::create(kxTableWidgetElement* self) {
  if (!kxSuper<kxTableWidgetElement>()->create(self)) return false;
  self->row = self->column = -1;
  return true;
}

void kxTableWidgetElement::paint(kxTableWidgetElement* self, kxPainter* painter, bool selected, const kxRect* rect) {
  if (!painter || !rect) return;
  kxPalette* palette = kxGuiApplication_getPalette();
  if (const kxByteColor* fill = colourOf(palette, selected, kxBaseElement_getBgColor(self), kxPaletteRole_Selection,
                                         kxPaletteRole_FieldBackground)) {
    kxPainter_setColor(painter, fill);
    kxPainter_fillRect(painter, rect);
  }
  kxFont* font = kxBaseElement_getFont(self);
  // Without a font no text is drawn, but the background fill has already been done.
  if (!font) return;
  kxPainter_setFont(painter, font);
  if (const kxByteColor* ink = colourOf(palette, selected, kxBaseElement_getFgColor(self), kxPaletteRole_SelectionText,
                                        kxPaletteRole_FieldText)) {
    kxPainter_setColor(painter, ink);
  }
  // The text starts 2 pixels in; for example, a rect height of 20 and a font height of 12 give y =
  // 10 - 6 = 4.
  kxPainter_drawText(painter, self->text, 2, rect->h / 2 - kxControls_fontHeight(font) / 2, kxTextAlign_Left);
}

kxInt32 kxTableWidgetElement::getRow(kxTableWidgetElement* self) { return self->row; }

kxInt32 kxTableWidgetElement::getColumn(kxTableWidgetElement* self) { return self->column; }
