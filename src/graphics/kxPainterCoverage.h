// kxPainterCoverage: the target pixels that the primitives of the painter's open batch may light,
// a bit each. An opaque fill that meets none of them lights the same pixels drawn before the
// batch as after it, so fills are gathered into a draw of their own without blending.
#pragma once

#include <cstdint>

#include "kxGeometry.h"

struct kxPainterCoverage {
  std::uint64_t* words;
  kxInt32 width;
  kxInt32 height;
  kxInt32 stride;
  // The rows marked since the last clear: [top, bottom).
  kxInt32 top;
  kxInt32 bottom;
};

// Sizes the store for a target of w x h pixels, all clear; false (and no store) when the sizes
// are not positive or memory runs out.
bool kxPainterCoverage_resize(kxPainterCoverage* coverage, kxInt32 w, kxInt32 h);
// Marks the pixels of r that lie on the target.
void kxPainterCoverage_mark(kxPainterCoverage* coverage, const kxRect& r);
// True when a pixel of r (on the target) is marked.
bool kxPainterCoverage_meets(const kxPainterCoverage* coverage, const kxRect& r);
// Clears every mark.
void kxPainterCoverage_clear(kxPainterCoverage* coverage);
// Frees the store.
void kxPainterCoverage_release(kxPainterCoverage* coverage);
