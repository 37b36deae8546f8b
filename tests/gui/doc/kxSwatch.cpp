/*
 * Implements the grey swatch: create starts it at level 0, unpressed; setLevel clamps and
 * invalidates, so paint redraws the grey fill with a caption in contrasting ink; a press then a
 * release inside the widget steps the level through setLevel and emits swatchChanged.
 */
#include "kxSwatch.h"

#include "kxControls.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxString.h"

// [doc define]
KX_DEFINE_CLASS(kxSwatch)

bool kxSwatch::create(kxSwatch* self) {
  if (!kxFields_create(self)) return false;  // the parent's create, then the caption
  self->level = 0;
  self->pressed = false;
  return true;
}

void kxSwatch::setLevel(kxSwatch* self, kxInt32 level) {
  // For example 300 becomes 255 and -5 becomes 0; invalidating asks for a repaint with the new
  // grey.
  self->level = level < 0 ? 0 : level > 255 ? 255 : level;
  kxWidget_invalidate(self);
}

kxInt32 kxSwatch::getLevel(kxSwatch* self) { return self->level; }
// [doc end]

void kxSwatch::setCaption(kxSwatch* self, kxString* caption) {
  if (caption) kxString_set(self->caption, kxString_get(caption));
  kxWidget_invalidate(self);
}

kxString* kxSwatch::getCaption(kxSwatch* self) { return self->caption; }

void kxSwatch::paint(kxSwatch* self, kxPainter* painter) {
  auto grey = static_cast<kxUInt8>(self->level);
  kxByteColor fill{grey, grey, grey, 255};
  kxRect all{0, 0, self->rect.w, self->rect.h};
  kxPainter_setColor(painter, &fill);
  kxPainter_fillRect(painter, &all);
  kxFont* font = kxWidget_getFont(self);
  if (!font) return;
  // White ink on dark greys, black from 128 up, so the caption stays readable.
  kxByteColor ink = grey < 128 ? kxByteColor{255, 255, 255, 255} : kxByteColor{0, 0, 0, 255};
  kxPainter_setFont(painter, font);
  kxPainter_setColor(painter, &ink);
  // Centres the text's height: a 40-pixel swatch and a 14-pixel font give y 13.
  kxInt32 y = self->rect.h / 2 - kxControls_fontHeight(font) / 2;
  kxPainter_drawText(painter, self->caption, self->rect.w / 2, y, kxTextAlign_Center);
}

// [doc signal]
void kxSwatch::processMouseEvent(kxSwatch* self, kxMouseEvent* event) {
  kxInt32 type = kxEvent_getType(event);
  if (type == kxEventType_MousePress) {
    kxEvent_consume(event);
    self->pressed = true;
  } else if (type == kxEventType_MouseRelease && self->pressed) {
    kxEvent_consume(event);
    self->pressed = false;
    if (kxWidget_pointIn(self, event->x, event->y)) {
      // Level 192 plus 64 wraps to 0.
      kxSwatch_setLevel(self, (self->level + 64) % 256);  // through the property: "siglevelChanged"
      kxSigSlot_emit<"swatchChanged">(self);
    }
  }
  kxSuper<kxSwatch>()->processMouseEvent(self, event);
}
// [doc end]
