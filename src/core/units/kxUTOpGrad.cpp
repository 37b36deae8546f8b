#include "kxUTOpGrad.h"

KX_DEFINE_CLASS(kxUTOpGrad)

namespace {

constexpr double kxPi = 3.141592653589793;

}  // namespace

// Divide before multiplying, so that whole multiples of 180 degrees give exact multiples of pi.
double kxUTOpGrad::convertToBase(kxUTOpGrad* self, double value, double scale) {
  return kxSuper<kxUTOpGrad>()->convertToBase(self, value / 180 * kxPi, scale);
}

double kxUTOpGrad::convertFromBase(kxUTOpGrad* self, double value, double scale) {
  return kxSuper<kxUTOpGrad>()->convertFromBase(self, value * 180 / kxPi, scale);
}
