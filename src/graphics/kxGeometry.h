// The integer geometry of the toolkit: rectangles, points, sizes and the painter's clip entries,
// plain records handled by stateless helper families that allocate nothing and never fail.
// Coordinates are pixels, origin top left, y downwards; a rectangle covers x <= px < x + w and
// y <= py < y + h. Edge sums are taken in 64 bits, so extreme values never overflow.
#pragma once

#include "kxTypes.h"

struct kxDataStream;

struct kxRect {
  kxInt32 x;
  kxInt32 y;
  kxInt32 w;
  kxInt32 h;
};

struct kxPoint {
  kxInt32 x;
  kxInt32 y;
};

struct kxSize {
  kxInt32 w;
  kxInt32 h;
};

// One entry of the painter's clip stack: the clip rectangle and the logical origin in device
// pixels, and the logical translation the entry added.
struct kxClipRect {
  kxRect rect;
  kxInt32 originX;
  kxInt32 originY;
  kxInt32 translateX;
  kxInt32 translateY;
};

// Stores the four values; never fails.
void kxRect_set(kxRect* rect, kxInt32 x, kxInt32 y, kxInt32 w, kxInt32 h);
// Copies source into destination; never fails.
void kxRect_copy(kxRect* destination, const kxRect* source);
// True when w > 0 and h > 0.
bool kxRect_isValid(const kxRect* rect);
// True when (px, py) lies in the half-open rectangle; false for an empty rectangle.
bool kxRect_pointInRect(const kxRect* rect, kxInt32 px, kxInt32 py);
// True when the closed rectangles overlap or touch (a shared corner counts).
bool kxRect_checkIntersection(const kxRect* a, const kxRect* b);
// Clips rect in place to clip; false, with w = h = 0 and the clamped edges kept, when nothing
// remains.
bool kxRect_intersect(kxRect* rect, const kxRect* clip);
// Reads x, y, w, h as big-endian integers; false at the first missing one (earlier ones stored).
bool kxRect_read(kxDataStream* stream, kxRect* rect);
// Writes x, y, w, h as big-endian integers; false at the first refused one.
bool kxRect_write(kxDataStream* stream, const kxRect* rect);

// Stores x and y; never fails.
void kxPoint_set(kxPoint* point, kxInt32 x, kxInt32 y);
// Reads x then y; false at the first missing one (x stays stored).
bool kxPoint_read(kxDataStream* stream, kxPoint* point);
// Writes x then y; false at the first refused one.
bool kxPoint_write(kxDataStream* stream, const kxPoint* point);

// True when neither dimension is negative (zero is valid).
bool kxSize_isValid(const kxSize* size);
// Clamps each dimension in place: above the maximum's becomes it, else below the minimum's
// becomes it. Never fails.
void kxSize_clamp(kxSize* size, const kxSize* minimum, const kxSize* maximum);

// Stores the rectangle and the device origin; the translation stays. Never fails.
void kxClipRect_set(kxClipRect* entry, kxInt32 x, kxInt32 y, kxInt32 w, kxInt32 h, kxInt32 originX, kxInt32 originY);
// Copies rect into the entry's rectangle; returns the entry (the caller's). Never fails.
kxClipRect* kxClipRect_copyRect(kxClipRect* entry, const kxRect* rect);
