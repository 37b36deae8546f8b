// The vertex builders behind the painter's round rectangles and ellipses: two floats (x, y) per
// vertex, in logical pixels. Each answers its vertex count; with a null output it only counts,
// so the caller can size the buffer first. Segment counts are capped at kxPainterShapes_MaxSegments.
#pragma once

#include "kxGeometry.h"

inline constexpr kxInt32 kxPainterShapes_MaxSegments = 65536;

// The corners of a rectangle with rounded corners, clockwise from the top left: a square corner
// (radius 0.1 or less) gives its corner point, a rounded one segments + 1 arc points. radii are
// top-left, top-right, bottom-right, bottom-left; offset is the pixel-centre offset. Fewer than
// one segment counts as one. 0 for a null rectangle or radii.
kxInt32 kxPainterShapes_roundRect(float* out, const kxRect* rect, kxInt32 segments, const double* radii, double offset);
// True when some corner of the four radii is rounded (radius above 0.1).
bool kxPainterShapes_anyRounded(const double* radii);
// The ellipse inside the box (x, y, 2 rx, 2 ry): fewer than one segment means one per pixel of
// circumference, at least 2. The outline (fill false) has one vertex per segment; the fan (fill
// true) has the centre first and repeats the first point at the end.
kxInt32 kxPainterShapes_ellipse(float* out, kxInt32 x, kxInt32 y, kxInt32 rx, kxInt32 ry, kxInt32 segments, bool fill);
