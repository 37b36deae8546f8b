// Byte-wise element comparison for arrays of plain records (colours, rectangles, points, vertex
// records): the order only has to be consistent for sort and search; equality is field equality.
#pragma once

#include <cstddef>
#include <cstring>

// -1, 0 or 1 by the first differing unsigned byte of two N-byte records; never fails.
template <std::size_t N>
int kxByteCompare(const void* a, const void* b) {
  int r = std::memcmp(a, b, N);
  return (r > 0) - (r < 0);
}
