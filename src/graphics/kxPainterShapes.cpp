/*
 * Computes outline points of rounded rectangles and ellipses as x, y float pairs. Each function
 * returns its point count and writes only when out is non-null, so a null call gives the size a
 * filling call needs. A rectangle corner with radius at most kRounded becomes a single square
 * point.
 */
#include "kxPainterShapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
// The ellipse points use the single-precision constant, as drawn frames always have.
constexpr double kEllipsePi = static_cast<double>(3.14159f);
// A corner radius at or below this counts as square.
constexpr double kRounded = static_cast<double>(0.1f);

struct Corner {
  double cx;
  double cy;
  double start;
};

// Arc centres are whole pixels.
double whole(double v) { return std::trunc(v); }

// Returns the next point index whether or not it wrote, so counting and filling follow the same
// path.
kxInt32 emit(float* out, kxInt32 at, double x, double y) {
  if (out) {
    out[2 * at] = static_cast<float>(x);
    out[2 * at + 1] = static_cast<float>(y);
  }
  return at + 1;
}

}  // namespace

bool kxPainterShapes_anyRounded(const double* radii) {
  return radii && std::any_of(radii, radii + 4, [](double r) { return r > kRounded; });
}

kxInt32 kxPainterShapes_roundRect(float* out, const kxRect* rect, kxInt32 segments, const double* radii,
                                  double offset) {
  if (!rect || !radii) return 0;
  // Each rounded corner takes segments + 1 points, with segments clamped to [1,
  // kxPainterShapes_MaxSegments].
  segments = std::clamp(segments, 1, kxPainterShapes_MaxSegments);
  double x = rect->x, y = rect->y, w = rect->w, h = rect->h;
  const double squareX[4] = {x, x + w, x + w, x};
  const double squareY[4] = {y, y, y + h, y + h};
  // The corners run top-left, top-right, bottom-right, bottom-left. Each start angle begins a
  // quarter turn that goes clockwise on a y-down target, and offset pulls the right and bottom
  // centres inward.
  const Corner corners[4] = {
      {whole(x + radii[0]), whole(y + radii[0]), kPi},
      {whole(x + w - radii[1] - offset), whole(y + radii[1]), -kPi / 2},
      {whole(x + w - radii[2] - offset), whole(y + h - radii[2] - offset), 2 * kPi},
      {whole(x + radii[3]), whole(y + h - radii[3] - offset), kPi / 2},
  };
  // With segments 4 and all radii 5, this gives 4 × 5 = 20 points; an all-square rectangle gives
  // 4.
  double step = (kPi / 2) / segments;
  kxInt32 n = 0;
  for (int c = 0; c < 4; ++c) {
    if (radii[c] <= kRounded) {
      n = emit(out, n, squareX[c], squareY[c]);
      continue;
    }
    for (kxInt32 k = 0; k <= segments; ++k) {
      double a = corners[c].start + k * step;
      n = emit(out, n, corners[c].cx + radii[c] * std::cos(a), corners[c].cy + radii[c] * std::sin(a));
    }
  }
  return n;
}

kxInt32 kxPainterShapes_ellipse(float* out, kxInt32 x, kxInt32 y, kxInt32 rx, kxInt32 ry, kxInt32 segments, bool fill) {
  if (segments < 1) {
    // When segments < 1, the count comes from the perimeter: rx 10 and ry 4 give floor(20π) = 62,
    // clamped to the maximum.
    double perimeter = std::floor(static_cast<double>(std::max(rx, ry)) * 2 * kPi);
    segments = static_cast<kxInt32>(std::clamp(perimeter, 0.0, static_cast<double>(kxPainterShapes_MaxSegments)));
  }
  kxInt32 n = std::clamp(segments, 2, kxPainterShapes_MaxSegments);
  double cx = static_cast<double>(x) + rx, cy = static_cast<double>(y) + ry;
  kxInt32 count = 0;
  // A fill starts with the centre and repeats the first rim point at i = n to close the fan. With
  // n = 8, a fill gives 10 points and an outline gives 8.
  if (fill) count = emit(out, count, cx, cy);
  for (kxInt32 i = 0; i < (fill ? n + 1 : n); ++i) {
    double a = static_cast<double>(i) / n * 2 * kEllipsePi;
    count = emit(out, count, cx + rx * std::cos(a), cy + ry * std::sin(a));
  }
  return count;
}
