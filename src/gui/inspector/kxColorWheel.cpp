/*
 * Draws an HSV wheel into an owned square image and turns presses and drags into colours read back
 * from that image. A size event rebuilds the image at min(width, height) and puts the cursor at
 * the centre without picking; setBrightness rebuilds the image and picks again at the cursor.
 * kxColorWheel_pick pulls the point onto the rim, stores it as the cursor, reads the pixel under
 * it and hands it to setValue, which announces it. The picked colour is the stored pixel, so it
 * carries the image's truncation of HSV to bytes.
 */
#include "kxColorWheel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "kxEvent.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"

KX_DEFINE_CLASS(kxColorWheel)

namespace {

// The side of the image, 0 without pixels.
kxInt32 sideOf(kxImage* image) {
  // The image is square, so its width is its side.
  const kxImageData* d = image ? image->imageData : nullptr;
  return d && d->data ? d->width : 0;
}

// HSV (each 0..1) to one RGBA pixel, channels truncated.
void hsvPixel(double h, double sat, double v, kxUInt8* out) {
  // H runs 0 to 6 and i is its sector, 0 to 5 as long as h stays below 1. E.g. h 0.5, sat 1, v 1:
  // H 3, i 3, f 0, so p 0, q 1, and the row {p, q, v} gives 0, 255, 255, cyan.
  double H = h * 6, f = H - std::floor(H);
  int i = static_cast<int>(std::floor(H));
  double p = (1 - sat) * v, q = (1 - sat * f) * v, t = (1 - sat * (1 - f)) * v;
  const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  // Truncated, not rounded: 0.5 becomes 127.5 and then 127.
  for (int c = 0; c < 3; ++c) out[c] = static_cast<kxUInt8>(static_cast<int>(rgb[i][c] * 255));
  out[3] = 255;
}

void replaceImage(kxColorWheel* self, kxImage* image) {
  // The old image is released before the new one is stored; a failed build leaves image null, and
  // the wheel then picks nothing.
  kxOOP_release(self->image);
  self->image = image;
}

void rebuild(kxColorWheel* self) {
  // A negative size is raised to side 0.
  kxInt32 side = std::min(kxWidget_getWidth(self), kxWidget_getHeight(self));
  replaceImage(self, kxColorWheel_buildImage(std::max(side, 0), self->brightness));
}

}  // namespace

kxImage* kxColorWheel_buildImage(kxInt32 side, kxUInt8 brightness) {
  kxImage* image = kxImage_ctor(nullptr, true);
  if (!image) return nullptr;
  image->imageData = kxImageData_ctor(nullptr, true);
  // On a failed allocation the half-made image is released and null returned.
  if (!image->imageData || !kxImageData_allocate(image->imageData, kxImageDepth_Rgba, side, side)) {
    kxOOP_release(image);
    return nullptr;
  }
  kxUInt8* pixels = image->imageData->data;
  // r is the radius in pixels, and v is the brightness scaled to 0..1, e.g. 128 gives about 0.502.
  double r = side / 2.0, v = brightness / 255.0;
  for (kxInt32 y = 0; y < side; ++y) {
    for (kxInt32 x = 0; x < side; ++x) {
      kxUInt8* px = pixels + (static_cast<std::size_t>(y) * side + x) * 4;
      double dx = x - r, dy = y - r, d = std::sqrt(dx * dx + dy * dy);
      // Pixels on or beyond the rim are all four bytes zero, fully transparent.
      if (d >= r) {
        std::memset(px, 0, 4);
        continue;
      }
      // atan2 takes (dx, dy), so the angle is measured from straight down. Top centre: dx 0, dy -r
      // gives pi, h 1, clamped to 0.999999, red; bottom gives h 0.5, cyan; right gives 0.75, blue
      // to magenta. The clamp keeps i in hsvPixel at 5 or less.
      double h = std::clamp((std::atan2(dx, dy) + std::numbers::pi) / (2 * std::numbers::pi), 0.0, 0.999999);
      // Saturation grows from 0 at the centre, white at full brightness, to nearly 1 at the rim.
      hsvPixel(h, std::clamp(d / r, 0.0, 1.0), v, px);
    }
  }
  return image;
}

void kxColorWheel_pick(kxColorWheel* wheel, kxInt32 x, kxInt32 y, kxInt32 R) {
  kxImage* image = wheel->image;
  kxInt32 side = sideOf(image);
  if (side <= 0) return;
  // The image is drawn centred, so the widget's centre is the wheel's centre.
  double mx = kxWidget_getWidth(wheel) / 2.0, my = kxWidget_getHeight(wheel) / 2.0;
  double dx = x - mx, dy = y - my, d = std::sqrt(dx * dx + dy * dy);
  // The centre itself has no direction: it stays where it is.
  if (d >= R && d > 0) {
    // E.g. widget 140 x 140, R 70, press at (170, 70): d 100, so x becomes 70 + 70 * 100 / 100 =
    // 140, y stays 70.
    x = static_cast<kxInt32>(mx + R * dx / d);
    y = static_cast<kxInt32>(my + R * dy / d);
  }
  wheel->cursorX = x;
  wheel->cursorY = y;
  // A point on the right or bottom rim maps one past the image: the pixel just inside is read.
  kxInt32 column = std::clamp(static_cast<kxInt32>(x - mx + R), 0, side - 1);
  kxInt32 row = std::clamp(static_cast<kxInt32>(y - my + R), 0, side - 1);
  kxByteColor picked{};
  kxImage_getPixel(image, column, row, &picked.r, &picked.g, &picked.b, &picked.a);
  // setValue announces even when the picked colour equals the last one.
  kxColorWheel_setValue(wheel, &picked);
}

bool kxColorWheel::create(kxColorWheel* self) {
  if (!kxFields_create(self)) return false;
  // 255 matches the picker's brightness slider start; value white opaque until the first pick.
  self->brightness = 255;
  self->pressed = 0;
  self->value = {255, 255, 255, 255};
  self->cursorX = self->cursorY = 0;
  return true;
}

kxSize kxColorWheel::getPreferredSize(kxColorWheel*) { return {140, 140}; }

// The minimum is the preferred size, 140 x 140.
kxSize kxColorWheel::getPreferredMinimumSize(kxColorWheel* self) { return kxWidget_getPreferredSize(self); }

void kxColorWheel::paint(kxColorWheel* self, kxPainter* painter) {
  kxSuper<kxColorWheel>()->paint(self, painter);
  kxInt32 side = sideOf(self->image);
  if (side > 0) {
    // The image's top left corner, found with integer halves, so an odd difference leaves the
    // wheel a pixel off centre.
    kxPainter_drawImageAt(painter, self->image, kxWidget_getWidth(self) / 2 - side / 2,
                          kxWidget_getHeight(self) / 2 - side / 2);
  }
  const kxByteColor fill{100, 100, 100, 255}, outline{0, 0, 0, 255};
  kxPainter_setColor(painter, &fill);
  // The mark is drawn on top of the wheel at the stored cursor, filled grey, then outlined black.
  kxPainter_fillEllipse(painter, self->cursorX - 2, self->cursorY - 2, 3, 3, 12);
  kxPainter_setColor(painter, &outline);
  kxPainter_drawEllipse(painter, self->cursorX - 2, self->cursorY - 2, 3, 3, 12);
}

void kxColorWheel::processWidgetEvent(kxColorWheel* self, kxEvent* event) {
  if (kxEvent_getType(event) == kxEventType_Size) {
    // Rebuilt before the base handling; the cursor is re-centred but nothing is picked, so the
    // value stays as it was.
    rebuild(self);
    self->cursorX = kxWidget_getWidth(self) / 2;
    self->cursorY = kxWidget_getHeight(self) / 2;
  }
  kxSuper<kxColorWheel>()->processWidgetEvent(self, event);
}

void kxColorWheel::processMouseEvent(kxColorWheel* self, kxMouseEvent* event) {
  switch (kxEvent_getType(event)) {
    case kxEventType_MousePress:
      kxEvent_consume(event);
      // The radius is the current image's; capturing the mouse keeps the drag's moves and the
      // release coming when the pointer leaves the widget.
      kxColorWheel_pick(self, event->x, event->y, sideOf(self->image) / 2);
      self->pressed = 1;
      kxWidget_captureMouse(self);
      break;
    case kxEventType_MouseMove:
      kxEvent_consume(event);
      // Moves without a press are consumed but pick nothing.
      if (self->pressed) kxColorWheel_pick(self, event->x, event->y, sideOf(self->image) / 2);
      break;
    case kxEventType_MouseRelease:
      kxEvent_consume(event);
      self->pressed = 0;
      kxWidget_releaseMouse(self);
      break;
    default:
      break;
  }
  // The base class sees every mouse event, consumed or not.
  kxSuper<kxColorWheel>()->processMouseEvent(self, event);
}

void kxColorWheel::setBrightness(kxColorWheel* self, kxUInt8 brightness) {
  self->brightness = brightness;
  // The radius is the one of the image before the rebuild.
  kxInt32 R = sideOf(self->image) / 2;
  rebuild(self);
  // Picking again makes the value follow the new brightness and announces it.
  kxColorWheel_pick(self, self->cursorX, self->cursorY, R);
}

void kxColorWheel::setValue(kxColorWheel* self, const kxByteColor* color) {
  if (!color) return;
  self->value = *color;
  // Announced for every non-null colour, changed or not.
  kxSigSlot_emit<"sigValueChanged">(self, static_cast<const kxByteColor*>(&self->value));
}

kxByteColor* kxColorWheel::getValue(kxColorWheel* self) { return &self->value; }
