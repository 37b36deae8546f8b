// kxUnitTypeManager: the registry of measurement unit types and the conversions between their
// units. No instance is used: everything is in class functions over the class-wide registry,
// which the class-initialisation hook makes and the class-destroy hook releases. The registry has
// no lock; it is filled on the main thread and conversions only read it.
//
// A unit is written "type:symbol" (length:km, area:cm^2) or a type name alone ("angle"),
// which stands for the type's default symbol. A symbol is a registered symbol with an optional SI
// prefix (see kxUnitTypeOp); it converts through a fresh instance of the operator class registered
// for that symbol. Type names and symbols are registered with at most kxUnitMaxName bytes.
#pragma once

#include "kxObject.h"
#include "kxUnitTypeItemMap.h"
#include "kxUnitTypeOp.h"

inline constexpr size_t kxUnitMaxName = 255;

#define kxUnitTypeManager_METHODS(X, C)                                                               \
  X(C, CLASS_HOOK, classInit)                                                                         \
  X(C, CLASS_HOOK, classDestroy)                                                                      \
  /* Adds an empty unit type. False for a name registered already (nothing changes), a null, empty    \
     or over-long name, or when the registry is gone. */                                              \
  X(C, CLASS_FN, bool, registerUnitType, const char* typeName)                                        \
  /* Adds the symbol to the type with its operator class (null stands for kxUnitTypeOp) and, when     \
     asked, makes it the default. False, nothing changed, for an unregistered type, a null, empty or  \
     over-long symbol, a symbol the type has already (the first pair stays), a power beyond           \
     kxUnitMaxPower, or a class name that names no registered kxUnitTypeOp class. */                  \
  X(C, CLASS_FN, bool, registerUnitTypeOperator, const char* typeName, const char* symbol,            \
    const char* operatorClassName, bool makeDefault)                                                  \
  /* Makes the symbol, registered or a prefixed form of a registered one (km of m), the type's        \
     default. False, default unchanged, for an unregistered type or any other symbol. */              \
  X(C, CLASS_FN, bool, setDefaultUnitTypeOperator, const char* typeName, const char* symbol)          \
  /* The value converted from the unit into its type's base unit; the value itself when the unit      \
     does not resolve. */                                                                             \
  X(C, CLASS_FN, double, convertToBase, const char* unit, double value)                               \
  /* The value converted from the base unit into the unit; the value itself when the unit does not    \
     resolve. */                                                                                      \
  X(C, CLASS_FN, double, convertFromBase, const char* unit, double value)                             \
  /* The value converted from one unit to the other through the base unit, without checking that      \
     both are of one type. The value itself for equal texts or an unresolved fromUnit; the base value \
     when only toUnit does not resolve. */                                                            \
  X(C, CLASS_FN, double, convert, const char* fromUnit, const char* toUnit, double value)             \
  /* Writes the symbol part of "type:symbol" (registered or not) into symbol, or the default symbol   \
     of a registered type name; otherwise, or for null arguments, leaves symbol unchanged. */         \
  X(C, CLASS_FN, void, getSymbol, const char* unit, kxString* symbol)                                 \
  /* True when text is exactly two blank-separated words ("12 km"); the second goes into symbol.      \
     False, symbol unchanged, otherwise or for null arguments. */                                     \
  X(C, CLASS_FN, bool, extractOperator, kxString* text, kxString* symbol)                             \
  /* Writes the type part of a "type:symbol" unit, or the whole text, into typeName; true when that   \
     is not empty. False, nothing written, for null arguments. */                                     \
  X(C, CLASS_FN, bool, extractUnitType, kxString* unit, kxString* typeName)
struct kxUnitTypeManager : kxObject {
  KX_MEMBERS(kxUnitTypeManager, kxObject)
  // Unit type name to unit type; null before the class is set up and after it is freed.
  static kxUnitTypeItemMap* _unitsitems;
};

KX_CLASS(kxUnitTypeManager)

// Every text argument of the class functions may be null: the call then fails as described.

// True when one of the type's symbols (walked in ascending order) is a prefixed or powered form
// of fullSymbol's base: that registered symbol goes into baseSymbol (may be null) and its scale
// into scale (may be null). False, nothing written, otherwise or for null tables and symbols.
bool kxUnitTypeManager_findMatchingSym(kxStringStringMap* symbols, kxString* fullSymbol, kxString* baseSymbol,
                                       double* scale);

// A new operator for the unit, owned by the caller (release it), with its scale written into
// scale (may be null; 1 when nothing resolves). Null when the unit does not resolve or its
// operator class cannot be made as a kxUnitTypeOp.
kxUnitTypeOp* kxUnitTypeManager_allocateOperator(const char* unit, double* scale);
