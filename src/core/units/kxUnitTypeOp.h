// kxUnitTypeOp: the conversion operator of a measurement unit. A unit's values convert to and from
// its type's base unit through a scale; the scale comes from the SI prefix and power that a full
// symbol (km, cm^3) adds to a registered symbol (m, m^3). Operators are made by class name for
// each conversion, so a unit type can use an operator class of any module.
#pragma once

#include "kxBaseClass.h"

struct kxString;
struct kxUnitTypeOp;

// One SI prefix and the factor it stands for.
struct kxUnitScale {
  const char* prefix;
  double factor;
};

inline constexpr int kxUnitScaleCount = 21;

// Powers beyond this magnitude are refused: even the largest and smallest prefixes (1e24, 1e-24)
// raised to it stay normal finite doubles, so a symbol never converts through infinity or zero.
inline constexpr long kxUnitMaxPower = 12;

#define kxUnitTypeOp_METHODS(X, C)                                                                   \
  /* The value in the base unit: value × scale. Never fails. */                                      \
  X(C, NEW, double, convertToBase, double value, double scale)                                       \
  /* The value in the unit: value ÷ scale. Never fails. */                                           \
  X(C, NEW, double, convertFromBase, double value, double scale)                                     \
  /* True when fullSymbol is baseSymbol with one of the SI prefixes (or none) in front, compared as  \
     whole texts, case-sensitive; then scale (may be null) receives the prefix's factor raised to    \
     the symbol's power. False, scale untouched, for no such prefix, a null symbol or a power beyond \
     kxUnitMaxPower. */                                                                              \
  X(C, CLASS_FN, bool, extractSymScale, kxString* baseSymbol, kxString* fullSymbol, double* scale)
struct kxUnitTypeOp : kxBaseClass {
  KX_MEMBERS(kxUnitTypeOp, kxBaseClass)
  // Searched in this order, the empty prefix first.
  static const kxUnitScale _scales[kxUnitScaleCount];
};

KX_CLASS(kxUnitTypeOp)

