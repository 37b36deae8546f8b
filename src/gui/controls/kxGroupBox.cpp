/*
 * Draws a one-pixel frame, lighter than the button face, with the title in a filled box on its
 * top-left corner. The content rectangle is placed inside that frame each time the size, font or
 * title changes. The title's height comes from the font, so without a font the content rectangle
 * is left as it was and paint draws only the frame. The title string is owned by the box and
 * copied into, never replaced.
 */
#include "kxGroupBox.h"

#include "kxByteColor.h"
#include "kxControls.h"
#include "kxEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxGroupBox)

namespace {

// A null or empty title is treated as no title.
bool hasTitle(kxGroupBox* self) { return self->title && !kxString_isEmpty(self->title); }

// Without a font the title's height is unknown: the content rect stays as it is.
void placeContent(kxGroupBox* self) {
  kxFont* font = kxWidget_getFont(self);
  if (!font) return;
  kxInt32 w = self->rect.w, h = self->rect.h, fh = kxControls_fontHeight(font);
  // Example: with a font height of 12 and a 100-pixel-high box, a titled box gets its content at y
  // 19 with height 74; untitled, the content is at y 3 with height 94.
  kxRect content = hasTitle(self) ? kxRect{3, fh + 7, w - 6, h - fh - 14} : kxRect{3, 3, w - 6, h - 6};
  kxWidget_setContentRect(self, &content);
}

void setLighterFace(kxGroupBox* self, kxPainter* painter, kxInt32 amount) {
  // With no button-face colour, the painter keeps whatever colour it had before.
  if (const kxByteColor* face = kxControls_color(self, kxPaletteRole_ButtonFace)) {
    kxByteColor lighter = kxByteColor_lighter(face, amount);
    kxPainter_setColor(painter, &lighter);
  }
}

}  // namespace

void kxGroupBox::paint(kxGroupBox* self, kxPainter* painter) {
  kxFont* font = kxWidget_getFont(self);
  kxInt32 w = self->rect.w, h = self->rect.h, top = 1;
  if (font && hasTitle(self)) {
    kxInt32 tw = kxControls_textWidth(font, self->title), fh = kxControls_fontHeight(font);
    // The title box spans the text plus 2 pixels on each side; the text starts 3 pixels in from
    // the widget's corner.
    kxRect box{1, 1, tw + 4, fh + 4};
    setLighterFace(self, painter, 40);
    kxPainter_fillRect(painter, &box);
    if (const kxByteColor* fg = kxControls_color(self, kxPaletteRole_Foreground)) kxPainter_setColor(painter, fg);
    kxPainter_setFont(painter, font);
    kxPainter_drawText(painter, self->title, (tw + 4) / 2 - tw / 2 + 1, (fh + 4) / 2 - fh / 2 + 1, kxTextAlign_Left);
    setLighterFace(self, painter, 10);
    kxPainter_drawRect(painter, &box);
    // The frame starts at the row just below the title box, so the title sits on top of it.
    top = fh + 5;
  }
  setLighterFace(self, painter, 10);
  kxRect frame{1, top, w - 2, h - top - 2};
  kxPainter_drawRect(painter, &frame);
}

void kxGroupBox::setFont(kxGroupBox* self, kxFont* font) {
  kxSuper<kxGroupBox>()->setFont(self, font);
  placeContent(self);
}

void kxGroupBox::processWidgetEvent(kxGroupBox* self, kxEvent* event) {
  if (kxEvent_getType(event) == kxEventType_Size) {
    placeContent(self);
    kxEvent_consume(event);
  }
  kxSuper<kxGroupBox>()->processWidgetEvent(self, event);
}

void kxGroupBox::setTitle(kxGroupBox* self, kxString* title) {
  // Characters are copied only when the box already owns a title string; a null title keeps the
  // old one. The content rectangle is placed again in either case.
  if (title && self->title) kxBaseClass_assign(self->title, title);
  placeContent(self);
}

kxString* kxGroupBox::getTitle(kxGroupBox* self) { return self->title; }
