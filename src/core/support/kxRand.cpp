#include "kxRand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "kxTypes.h"

namespace {

// rand() scaled by 2^-31; glibc's RAND_MAX is 2^31 - 1, so the value stays below 1.
double unitRandom() { return static_cast<double>(std::rand()) / 2147483648.0; }

}  // namespace

void kxRand_init() {
  // Unsigned arithmetic: the 32-bit product is meant to wrap.
  const kxUInt32 now = static_cast<kxUInt32>(std::time(nullptr));
  std::srand(static_cast<kxUInt32>(std::rand()) * now);
}

int kxRand_randInt() { return std::rand(); }

int kxRand_randIntMax(int max) { return static_cast<int>(unitRandom() * max); }

int kxRand_randIntMinMax(int a, int b) {
  // The span is taken in double and the sum in 64 bits: |a - b| + 1 can exceed int.
  const double span = std::fabs(static_cast<double>(a) - static_cast<double>(b)) + 1.0;
  const kxInt64 offset = static_cast<kxInt64>(unitRandom() * span);
  return static_cast<int>(std::min(a, b) + offset);
}

double kxRand_randFloat() { return unitRandom(); }

double kxRand_randFloatMax(double x) { return x * unitRandom(); }

double kxRand_randFloatMinMax(double a, double b) { return std::fabs(b - a) * unitRandom() + std::min(a, b); }
