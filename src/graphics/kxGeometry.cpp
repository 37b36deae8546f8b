/*
 * Implements the geometry helpers: span ends are computed as start plus extent in 64 bits, and
 * clipping narrows one axis at a time.
 */
#include "kxGeometry.h"

#include <algorithm>

#include "kxDataStream.h"

namespace {

// Sums in 64 bits: x = 2147483000 with w = 1000 gives 2147484000 instead of wrapping negative.
kxInt64 endOf(kxInt32 start, kxInt32 extent) { return static_cast<kxInt64>(start) + extent; }

bool inSpan(kxInt32 value, kxInt32 start, kxInt32 extent) { return start <= value && value < endOf(start, extent); }

// Clips one axis; the extent comes out non-positive when the spans do not overlap.
void clipAxis(kxInt32* start, kxInt32* extent, kxInt32 clipStart, kxInt32 clipExtent) {
  // The right edge is taken from the old start before start moves. Example: start 10, extent 20,
  // clipped by start 25, extent 100, gives start 25, extent 5.
  kxInt64 right = std::min(endOf(*start, *extent), endOf(clipStart, clipExtent));
  *start = std::max(*start, clipStart);
  *extent = static_cast<kxInt32>(std::max<kxInt64>(right - *start, 0));
}

kxInt32 clampDimension(kxInt32 value, kxInt32 minimum, kxInt32 maximum) {
  // The maximum is tested first, so it wins when the minimum exceeds it: with minimum 10 and
  // maximum 5, a value of 7 gives 5 and a value of 3 gives 10.
  if (value > maximum) return maximum;
  return value < minimum ? minimum : value;
}

}  // namespace

void kxRect_set(kxRect* rect, kxInt32 x, kxInt32 y, kxInt32 w, kxInt32 h) { *rect = kxRect{x, y, w, h}; }

void kxRect_copy(kxRect* destination, const kxRect* source) { *destination = *source; }

bool kxRect_isValid(const kxRect* rect) { return rect->w > 0 && rect->h > 0; }

bool kxRect_pointInRect(const kxRect* rect, kxInt32 px, kxInt32 py) {
  return inSpan(px, rect->x, rect->w) && inSpan(py, rect->y, rect->h);
}

bool kxRect_checkIntersection(const kxRect* a, const kxRect* b) {
  // The edges are inclusive: a at x 0, width 10, and b at x 10 count as intersecting.
  return a->y <= endOf(b->y, b->h) && b->y <= endOf(a->y, a->h) && a->x <= endOf(b->x, b->w) &&
         b->x <= endOf(a->x, a->w);
}

bool kxRect_intersect(kxRect* rect, const kxRect* clip) {
  clipAxis(&rect->x, &rect->w, clip->x, clip->w);
  clipAxis(&rect->y, &rect->h, clip->y, clip->h);
  // Both axes are always clipped, and both extents are zeroed if either one comes out empty.
  if (rect->w > 0 && rect->h > 0) return true;
  rect->w = 0;
  rect->h = 0;
  return false;
}

bool kxRect_read(kxDataStream* stream, kxRect* rect) {
  // The && stops at the first failed read, so the later fields keep their previous values.
  return kxDataStream_readInt(stream, &rect->x) && kxDataStream_readInt(stream, &rect->y) &&
         kxDataStream_readInt(stream, &rect->w) && kxDataStream_readInt(stream, &rect->h);
}

bool kxRect_write(kxDataStream* stream, const kxRect* rect) {
  return kxDataStream_writeInt(stream, rect->x) && kxDataStream_writeInt(stream, rect->y) &&
         kxDataStream_writeInt(stream, rect->w) && kxDataStream_writeInt(stream, rect->h);
}

void kxPoint_set(kxPoint* point, kxInt32 x, kxInt32 y) { *point = kxPoint{x, y}; }

bool kxPoint_read(kxDataStream* stream, kxPoint* point) {
  return kxDataStream_readInt(stream, &point->x) && kxDataStream_readInt(stream, &point->y);
}

bool kxPoint_write(kxDataStream* stream, const kxPoint* point) {
  return kxDataStream_writeInt(stream, point->x) && kxDataStream_writeInt(stream, point->y);
}

bool kxSize_isValid(const kxSize* size) { return size->w >= 0 && size->h >= 0; }

void kxSize_clamp(kxSize* size, const kxSize* minimum, const kxSize* maximum) {
  size->w = clampDimension(size->w, minimum->w, maximum->w);
  size->h = clampDimension(size->h, minimum->h, maximum->h);
}

void kxClipRect_set(kxClipRect* entry, kxInt32 x, kxInt32 y, kxInt32 w, kxInt32 h, kxInt32 originX, kxInt32 originY) {
  kxRect_set(&entry->rect, x, y, w, h);
  entry->originX = originX;
  entry->originY = originY;
}

kxClipRect* kxClipRect_copyRect(kxClipRect* entry, const kxRect* rect) {
  entry->rect = *rect;
  return entry;
}
