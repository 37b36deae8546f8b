// Where something was drawn: the extent of the pixels of a read-back block that pass a test.
#pragma once

#include <algorithm>
#include <climits>
#include <vector>

#include "kxGLTest.h"
#include "kxGeometry.h"

// The smallest rectangle holding every pixel of the block (at x, y; w wide, top row first) for
// which keep(pixel) holds, in the block's window coordinates; w = 0 when none does.
template <class Keep>
kxRect kxTestExtent(const std::vector<kxGLPixel>& block, int x, int y, int w, Keep&& keep) {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
  for (size_t i = 0; i < block.size(); ++i) {
    if (!keep(block[i])) continue;
    int px = static_cast<int>(i % w), py = static_cast<int>(i / w);
    x0 = std::min(x0, px);
    y0 = std::min(y0, py);
    x1 = std::max(x1, px);
    y1 = std::max(y1, py);
  }
  return x1 < 0 ? kxRect{0, 0, 0, 0} : kxRect{x + x0, y + y0, x1 - x0 + 1, y1 - y0 + 1};
}
