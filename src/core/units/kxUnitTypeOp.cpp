#include "kxUnitTypeOp.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kxString.h"

KX_DEFINE_CLASS(kxUnitTypeOp)

const kxUnitScale kxUnitTypeOp::_scales[kxUnitScaleCount] = {
    {"", 1},     {"Y", 1e24}, {"Z", 1e21},  {"E", 1e18},  {"P", 1e15},  {"T", 1e12},  {"G", 1e9},
    {"M", 1e6},  {"k", 1e3},  {"h", 1e2},   {"da", 1e1},  {"d", 1e-1},  {"c", 1e-2},  {"m", 1e-3},
    {"u", 1e-6}, {"n", 1e-9}, {"p", 1e-12}, {"f", 1e-15}, {"a", 1e-18}, {"z", 1e-21}, {"y", 1e-24},
};

namespace {

// The row whose prefix followed by base spells full exactly; null when none does. Compares in
// place, so neither text is read past its end whatever their lengths.
const kxUnitScale* prefixRow(const char* base, const char* full) {
  for (const kxUnitScale& row : kxUnitTypeOp::_scales) {
    size_t length = std::strlen(row.prefix);
    if (std::strncmp(full, row.prefix, length) == 0 && std::strcmp(full + length, base) == 0) return &row;
  }
  return nullptr;
}

// The power of a symbol: 1 for a quotient (m/s^2 scales like its numerator) or without "^", else
// the integer after the first "^" (1 when none is written). False for a power out of range.
bool symbolPower(const char* symbol, long* power) {
  *power = 1;
  const char* caret = std::strchr(symbol, '^');
  if (std::strchr(symbol, '/') || !caret) return true;
  char* end = nullptr;
  long written = std::strtol(caret + 1, &end, 10);
  if (end == caret + 1) return true;
  *power = written;
  return written >= -kxUnitMaxPower && written <= kxUnitMaxPower;
}

}  // namespace

double kxUnitTypeOp::convertToBase(kxUnitTypeOp*, double value, double scale) { return value * scale; }

double kxUnitTypeOp::convertFromBase(kxUnitTypeOp*, double value, double scale) { return value / scale; }

bool kxUnitTypeOp::extractSymScale(kxClassRecord*, kxString* baseSymbol, kxString* fullSymbol, double* scale) {
  if (!baseSymbol || !fullSymbol) return false;
  const char* full = kxString_get(fullSymbol);
  const kxUnitScale* row = prefixRow(kxString_get(baseSymbol), full);
  long power = 1;
  if (!row || !symbolPower(full, &power)) return false;
  if (scale) *scale = std::pow(row->factor, static_cast<double>(power));
  return true;
}

