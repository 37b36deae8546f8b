/*
 * Tests the unit-type registry: each Units test first runs the core module's start-up, which
 * registers the standard unit types, and then checks conversions to and from a type's base unit
 * through a symbol's prefix and power. It also checks that a type or symbol that does not resolve
 * leaves the value unchanged, and it covers default symbols, the refusal of bad or repeated
 * registrations, and operators made from other classes by name. The registry is one process-wide
 * map in kxUnitTypeManager::_unitsitems, so a test that changes a default sets it back. Tests that
 * free classes, or that need a registry without the standard units, are guarded by
 * kxTest_ranInFreshProcess.
 */
#include <gtest/gtest.h>

#include <string>

#include "kxOOP.h"
#include "kxString.h"
#include "kxTestFreshProcess.h"
#include "kxUTOpGrad.h"
#include "kxUnitTypeManager.h"
#include "kxcore.h"

// An operator of another module, with an offset: Fahrenheit over a Celsius base.
#define kxTestFahrenheitOp_METHODS(X, C) \
  X(C, OVERRIDE, convertToBase)          \
  X(C, OVERRIDE, convertFromBase)
// Operator class whose two overrides, listed in the X-macro above, put an offset around the scale,
// unlike the plain scaled operators.
struct kxTestFahrenheitOp : kxUnitTypeOp {
  KX_MEMBERS(kxTestFahrenheitOp, kxUnitTypeOp)
};
KX_CLASS(kxTestFahrenheitOp)
KX_DEFINE_CLASS(kxTestFahrenheitOp)
double kxTestFahrenheitOp::convertToBase(kxTestFahrenheitOp*, double value, double scale) {
  // The offset is removed before the scale is applied: 212 with scale 1 gives (212 - 32) * 5 / 9 =
  // 100.
  return (value - 32) * 5 / 9 * scale;
}
double kxTestFahrenheitOp::convertFromBase(kxTestFahrenheitOp*, double value, double scale) {
  // This is the exact inverse of convertToBase: 100 / 1 * 9 / 5 + 32 = 212, and dividing first
  // undoes the scale before the offset comes back.
  return value / scale * 9 / 5 + 32;
}

namespace {

// Spelled out to full double precision because some checks compare radians with EXPECT_EQ rather
// than within a tolerance.
constexpr double pi = 3.141592653589793;

// The standard unit types, registered as the core module's start-up does.
void registerStandardUnits() {
  // Both calls run in every SetUp, so start-up must tolerate repeats;
  // RegisteringAgainKeepsTheFirstPairs relies on that.
  kxcoreClassInit();
  kxcoreMain();
}

std::string symbolOf(const char* unit, const char* preset = "unchanged") {
  // The output is preset so that a call which writes nothing shows the preset text; a null unit is
  // passed through as it is.
  kxString* out = kxString_newString(preset);
  kxUnitTypeManager_getSymbol(unit, out);
  return kxString_get(out);
}

struct UnitCase {
  const char* unit;
  double value;
  double expected;
};

class Units : public testing::Test {
 protected:
  void SetUp() override { registerStandardUnits(); }
};

}  // namespace

// Scale is the prefix raised to the symbol's power: km^2 gives (1e3)^2 = 1e6. For cm^3, (1e-2)^3
// in doubles is 1.0000000000000002e-06, not 1e-6. A bare type such as "angle" uses its default
// symbol, deg, so 90 becomes pi / 2.
TEST_F(Units, ConvertToBaseAppliesPrefixAndPower) {
  const UnitCase cases[] = {
      {"length:km", 1.5, 1500},
      {"length:m", 4, 4},
      {"length:dam", 1, 10},
      {"length:dm", 1, 0.1},
      {"length:mm", 1, 0.001},
      {"length:Mm", 1, 1e6},
      {"length:um", 3, 3e-6},
      {"length:Ym", 1, 1e24},
      {"length:ym", 1, 1e-24},
      {"mass:kg", 2, 2000},
      {"time:ms", 5, 0.005},
      {"area:km^2", 1, 1e6},
      {"area:cm^2", 1, 1e-4},
      {"volume:cm^3", 1, 1.0000000000000002e-06},
      {"volume:dm^3", 1, 0.1 * 0.1 * 0.1},
      {"speed:km/s", 1, 1000},
      {"acceleration:km/s^2", 1, 1000},
      {"temperature:kC", 3, 3000},
      {"angle:deg", 180, pi},
      {"angle", 90, pi / 2},
      {"angle:rad", 1, 1},
      {"angle:mrad", 1, 0.001},
      {"length", 8, 8},
  };
  for (const UnitCase& c : cases) {
    EXPECT_DOUBLE_EQ(kxUnitTypeManager_convertToBase(c.unit, c.value), c.expected) << c.unit;
  }
  // Exact equality pins the double results bit for bit, which is tighter than the four-ULP
  // tolerance of EXPECT_DOUBLE_EQ above.
  EXPECT_EQ(kxUnitTypeManager_convertToBase("angle:deg", 180), 3.141592653589793);
  EXPECT_EQ(kxUnitTypeManager_convertToBase("volume:cm^3", 1), 1.0000000000000002e-06);
}

// Leaving the base divides by the scale: 1 m in cm is 1 / 0.01 = 100, and pi rad in mdeg is 180 /
// 1e-3 = 180000.
TEST_F(Units, ConvertFromBaseDividesByTheScale) {
  const UnitCase cases[] = {
      {"length:cm", 1, 100},      {"length:km", 1500, 1.5}, {"area:cm^2", 1, 1e4},
      {"volume:dm^3", 1, 1000},   {"angle:deg", pi, 180},   {"angle", pi / 2, 90},
      {"angle:mdeg", pi, 180000}, {"speed:km/s", 1000, 1},  {"temperature:mC", 1, 1000},
  };
  for (const UnitCase& c : cases) {
    EXPECT_DOUBLE_EQ(kxUnitTypeManager_convertFromBase(c.unit, c.value), c.expected) << c.unit;
  }
}

TEST_F(Units, UnresolvedUnitsLeaveTheValue) {
  // The listed units fail for different reasons. Prefixes are case-sensitive ("KM", "MM"). A power
  // is not registered for the type ("mm^2"). A second colon appears. A divisor differs from the
  // base ("km/h" against "m/s"). The type or symbol is empty, or a trailing space is present. Each
  // one must return 7 in both directions.
  const char* unresolved[] = {
      "length:xyz",
      "nosuchtype",
      "nosuchtype:m",
      "length:KM",
      "length:MM",
      "length:mm^2",
      "length:km:extra",
      "temperature:K",
      "temperature:X",
      "speed:km/h",
      "length:",
      ":m",
      "",
      "angle:de",
      "angle:ddeg ",
  };
  for (const char* unit : unresolved) {
    EXPECT_EQ(kxUnitTypeManager_convertToBase(unit, 7), 7) << unit;
    EXPECT_EQ(kxUnitTypeManager_convertFromBase(unit, 7), 7) << unit;
  }
}

// convert goes from the source to the base and then from the base to the target: km to cm is 1 ->
// 1000 -> 100000.
TEST_F(Units, ConvertGoesThroughTheBaseUnit) {
  struct ConvertCase {
    const char* from;
    const char* to;
    double value;
    double expected;
  };
  // If the source does not resolve, the input comes back unchanged and no target scale is applied
  // (2 stays 2). If only the target fails, the base value is returned.
  const ConvertCase cases[] = {
      {"length:km", "length:cm", 1, 100000},
      {"length:km", "time:s", 1, 1000},  // no check that both are of one type
      {"angle:deg", "angle:rad", 180, pi},
      {"angle:rad", "angle", pi, 180},
      {"area:km^2", "area:cm^2", 1, 1e10},
      {"length:km", "length:xyz", 2, 2000},  // the base value when only the target does not resolve
      {"length:xyz", "length:cm", 2, 2},
      {"nosuchtype", "length:cm", 2, 2},
      {"nosuchtype:m", "nosuchtype:m", 5, 5},
      {"angle", "angle", 42, 42},
  };
  for (const ConvertCase& c : cases) {
    EXPECT_DOUBLE_EQ(kxUnitTypeManager_convert(c.from, c.to, c.value), c.expected) << c.from << " -> " << c.to;
  }
}

// Text after a single colon is written even for an unregistered type ("whatever:bar"). A bare type
// writes its default symbol. An unknown type or a second colon writes nothing. The call on the
// last line must simply return when the output is null.
TEST_F(Units, GetSymbolWritesTheSymbolPartOrTheDefault) {
  EXPECT_EQ(symbolOf("length"), "m");
  EXPECT_EQ(symbolOf("angle"), "deg");
  EXPECT_EQ(symbolOf("area"), "m^2");
  EXPECT_EQ(symbolOf("acceleration"), "m/s^2");
  EXPECT_EQ(symbolOf("length:km"), "km");
  EXPECT_EQ(symbolOf("whatever:bar"), "bar");
  EXPECT_EQ(symbolOf("nosuchtype"), "unchanged");
  EXPECT_EQ(symbolOf("a:b:c"), "unchanged");
  EXPECT_EQ(symbolOf(nullptr), "unchanged");
  kxUnitTypeManager_getSymbol("length", nullptr);
}

// A default may be a prefixed form of a registered symbol: only m is registered, yet km is
// accepted, and a bare "length" then converts 1 to 1000.
TEST_F(Units, SettingADefaultAcceptsRegisteredAndPrefixedSymbols) {
  EXPECT_TRUE(kxUnitTypeManager_setDefaultUnitTypeOperator("length", "km"));
  EXPECT_EQ(symbolOf("length"), "km");
  EXPECT_EQ(kxUnitTypeManager_convertToBase("length", 1), 1000);
  EXPECT_TRUE(kxUnitTypeManager_setDefaultUnitTypeOperator("angle", "rad"));
  EXPECT_EQ(kxUnitTypeManager_convertToBase("angle", 1), 1);

  // Refused defaults are an unknown symbol, a wrong-case prefix, an empty symbol, a power out of
  // range and null. A refused call leaves the earlier km default in place, as the symbol check
  // below confirms.
  for (const char* symbol : {"xyz", "KM", "", "m^99", static_cast<const char*>(nullptr)}) {
    EXPECT_FALSE(kxUnitTypeManager_setDefaultUnitTypeOperator("length", symbol)) << (symbol ? symbol : "null");
  }
  EXPECT_FALSE(kxUnitTypeManager_setDefaultUnitTypeOperator("nosuchtype", "m"));
  EXPECT_FALSE(kxUnitTypeManager_setDefaultUnitTypeOperator(nullptr, "m"));
  EXPECT_EQ(symbolOf("length"), "km");
  // The registry lives as long as the process: the standard defaults go back for the other tests.
  EXPECT_TRUE(kxUnitTypeManager_setDefaultUnitTypeOperator("length", "m"));
  EXPECT_TRUE(kxUnitTypeManager_setDefaultUnitTypeOperator("angle", "deg"));
}

// Running start-up again and re-registering an existing type or symbol all return false. The first
// operator class, scale and default stay: rad is still 1, deg is still pi per 180, and deg is
// still the angle default.
TEST_F(Units, RegisteringAgainKeepsTheFirstPairs) {
  registerStandardUnits();
  EXPECT_FALSE(kxUnitTypeManager_registerUnitType("length"));
  EXPECT_FALSE(kxUnitTypeManager_registerUnitTypeOperator("angle", "rad", "kxUTOpGrad", true));
  EXPECT_FALSE(kxUnitTypeManager_registerUnitTypeOperator("angle", "deg", nullptr, false));
  EXPECT_EQ(kxUnitTypeManager_convertToBase("angle:rad", 1), 1);
  EXPECT_EQ(kxUnitTypeManager_convertToBase("angle:deg", 180), pi);
  EXPECT_EQ(symbolOf("angle"), "deg");
  EXPECT_EQ(kxUnitTypeManager_convertToBase("length:km", 1), 1000);
}

TEST_F(Units, OperatorsOfOtherClassesAreMadeByName) {
  // The class must be registered before it is named below, because registration with an unknown
  // class name is refused.
  kxClassEngine<kxTestFahrenheitOp>::ensureRegistered();
  ASSERT_TRUE(kxUnitTypeManager_registerUnitTypeOperator("temperature", "F", "kxTestFahrenheitOp", false));
  // 212 F goes to 100 in the Celsius base, and C has scale 1, so 100 comes back. The default stays
  // C because the F operator was registered with false.
  EXPECT_DOUBLE_EQ(kxUnitTypeManager_convert("temperature:F", "temperature:C", 212), 100);
  EXPECT_DOUBLE_EQ(kxUnitTypeManager_convert("temperature:C", "temperature:F", 100), 212);
  EXPECT_EQ(symbolOf("temperature"), "C");

  double scale = 0;
  // The caller owns the returned operator and releases it with kxOOP_release. The scale is written
  // separately through the pointer.
  kxUnitTypeOp* op = kxUnitTypeManager_allocateOperator("temperature:F", &scale);
  ASSERT_NE(op, nullptr);
  EXPECT_TRUE(kxOOP_isClassOf(op->classRecord->name, "kxTestFahrenheitOp"));
  EXPECT_EQ(scale, 1);
  kxOOP_release(op);
}

TEST_F(Units, AllocateOperatorWritesTheScale) {
  double scale = 0;
  // A symbol registered without an operator class gets a plain kxUnitTypeOp, with the prefix and
  // power folded into the scale: cm^2 gives 1e-4.
  kxUnitTypeOp* op = kxUnitTypeManager_allocateOperator("area:cm^2", &scale);
  ASSERT_NE(op, nullptr);
  EXPECT_STREQ(op->classRecord->name, "kxUnitTypeOp");
  EXPECT_DOUBLE_EQ(scale, 1e-4);
  kxOOP_release(op);

  // A null scale pointer is allowed, and the bare angle type resolves to its default deg, whose
  // operator class is kxUTOpGrad.
  op = kxUnitTypeManager_allocateOperator("angle", nullptr);
  ASSERT_NE(op, nullptr);
  EXPECT_STREQ(op->classRecord->name, "kxUTOpGrad");
  kxOOP_release(op);

  scale = 0;
  // A failed lookup returns null but still writes a scale of 1, replacing the 0 set above.
  EXPECT_EQ(kxUnitTypeManager_allocateOperator("length:xyz", &scale), nullptr);
  EXPECT_EQ(scale, 1);
  EXPECT_EQ(kxUnitTypeManager_allocateOperator(nullptr, &scale), nullptr);
}

// A separate type keeps the symbol map to just "m" and "mm", so the order of matching is visible.
TEST_F(Units, FindMatchingSymNamesTheRegisteredBase) {
  kxUnitTypeManager_registerUnitType("lengthlike");
  kxUnitTypeManager_registerUnitTypeOperator("lengthlike", "m", nullptr, true);
  kxUnitTypeManager_registerUnitTypeOperator("lengthlike", "mm", nullptr, false);
  kxUnitTypeItem* type =
      static_cast<kxUnitTypeItem*>(kxMap_findValue(kxUnitTypeManager::_unitsitems, kxString_newString("lengthlike")));
  ASSERT_NE(type, nullptr);

  // Ascending key order: "m" comes first and reads "mm" as milli-metres.
  kxString* base = kxString_newString("");
  double scale = 0;
  // The first registered base that extractSymScale accepts wins, so "mm" is read as milli plus "m"
  // with scale 1e-3, even though an exact "mm" entry exists.
  EXPECT_TRUE(kxUnitTypeManager_findMatchingSym(type->symbols, kxString_newString("mm"), base, &scale));
  EXPECT_STREQ(kxString_get(base), "m");
  EXPECT_DOUBLE_EQ(scale, 1e-3);

  kxString_set(base, "kept");
  scale = 5;
  // On a failed match the base text and scale are left untouched, which the preset "kept" and 5
  // show. Null inputs return false.
  EXPECT_FALSE(kxUnitTypeManager_findMatchingSym(type->symbols, kxString_newString("xm"), base, &scale));
  EXPECT_STREQ(kxString_get(base), "kept");
  EXPECT_EQ(scale, 5);
  EXPECT_FALSE(kxUnitTypeManager_findMatchingSym(nullptr, kxString_newString("m"), base, &scale));
  EXPECT_FALSE(kxUnitTypeManager_findMatchingSym(type->symbols, nullptr, base, &scale));
}

// full must be one optional case-sensitive SI prefix followed by the whole base. The scale is the
// prefix raised to the number after '^', with an empty or non-numeric power counting as 1. "m/s^2"
// scales by 1e3, so the divisor's power is not applied. Powers above 12 in magnitude, or numbers
// too large to parse, are refused even without a prefix.
TEST(UnitSymbols, ExtractSymScaleComparesWholeTexts) {
  struct ScaleCase {
    const char* base;
    const char* full;
    bool matches;
    double scale;
  };
  const ScaleCase cases[] = {
      {"m", "m", true, 1},
      {"m", "dam", true, 10},
      {"m", "dm", true, 0.1},
      {"m", "km", true, 1e3},
      {"m", "Km", false, 0},
      {"m", "kmm", false, 0},
      {"m", "k", false, 0},
      {"m", "", false, 0},
      {"m^2", "km^2", true, 1e6},
      {"m^-1", "km^-1", true, 1e-3},
      {"m^", "km^", true, 1e3},
      {"m^x", "km^x", true, 1e3},
      {"m/s^2", "km/s^2", true, 1e3},
      {"m^12", "km^12", true, 1e36},
      {"m^13", "m^13", false, 0},
      {"m^99999", "km^99999", false, 0},
      {"m^-99999999999999999999", "m^-99999999999999999999", false, 0},
  };
  for (const ScaleCase& c : cases) {
    // -1 is a sentinel: a refused pair must not write the scale.
    double scale = -1;
    EXPECT_EQ(kxUnitTypeOp_extractSymScale(kxString_newString(c.base), kxString_newString(c.full), &scale), c.matches)
        << c.base << " / " << c.full;
    EXPECT_DOUBLE_EQ(scale, c.matches ? c.scale : -1) << c.base << " / " << c.full;
  }
  EXPECT_FALSE(kxUnitTypeOp_extractSymScale(nullptr, kxString_newString("m"), nullptr));
  EXPECT_FALSE(kxUnitTypeOp_extractSymScale(kxString_newString("m"), nullptr, nullptr));
}

// The text is split on whitespace of any amount. Only exactly two words succeed, writing the
// second; otherwise the output keeps its preset.
TEST(UnitSymbols, ExtractOperatorWantsExactlyTwoWords) {
  struct WordsCase {
    const char* text;
    bool found;
    const char* symbol;
  };
  const WordsCase cases[] = {
      {"12 km", true, "km"},         {"  12   km  ", true, "km"}, {"12", false, "unchanged"},
      {"1 2 3", false, "unchanged"}, {"", false, "unchanged"},    {"   ", false, "unchanged"},
  };
  for (const WordsCase& c : cases) {
    kxString* out = kxString_newString("unchanged");
    EXPECT_EQ(kxUnitTypeManager_extractOperator(kxString_newString(c.text), out), c.found) << c.text;
    EXPECT_STREQ(kxString_get(out), c.symbol) << c.text;
  }
  EXPECT_FALSE(kxUnitTypeManager_extractOperator(nullptr, kxString_newString("")));
  EXPECT_FALSE(kxUnitTypeManager_extractOperator(kxString_newString("12 km"), nullptr));
}

// The text is cut only at a single colon with a symbol after it; otherwise the whole text is
// written. Empty input returns false but still writes the empty text over "old".
TEST(UnitSymbols, ExtractUnitTypeTakesThePartBeforeTheColon) {
  struct TypeCase {
    const char* unit;
    bool found;
    const char* type;
  };
  const TypeCase cases[] = {
      {"length:km", true, "length"},
      {"length", true, "length"},
      {"a:b:c", true, "a:b:c"},
      {"length:", true, "length:"},
      {"", false, ""},
  };
  for (const TypeCase& c : cases) {
    kxString* out = kxString_newString("old");
    EXPECT_EQ(kxUnitTypeManager_extractUnitType(kxString_newString(c.unit), out), c.found) << c.unit;
    EXPECT_STREQ(kxString_get(out), c.type) << c.unit;
  }
  kxString* same = kxString_newString("length:km");
  // The same string may be both input and output, and it is cut in place.
  EXPECT_TRUE(kxUnitTypeManager_extractUnitType(same, same));
  EXPECT_STREQ(kxString_get(same), "length");
  EXPECT_FALSE(kxUnitTypeManager_extractUnitType(kxString_newString("length"), nullptr));
  EXPECT_FALSE(kxUnitTypeManager_extractUnitType(nullptr, kxString_newString("")));
}

TEST_F(Units, BadRegistrationsAreRefused) {
  // kxUnitMaxName is the inclusive limit: a name of exactly that length is accepted and one more
  // character is refused. The accepted type stays in the process registry.
  const std::string longName(kxUnitMaxName + 1, 'x');
  const std::string longestName(kxUnitMaxName, 'x');
  EXPECT_FALSE(kxUnitTypeManager_registerUnitType(nullptr));
  EXPECT_FALSE(kxUnitTypeManager_registerUnitType(""));
  EXPECT_FALSE(kxUnitTypeManager_registerUnitType(longName.c_str()));
  EXPECT_TRUE(kxUnitTypeManager_registerUnitType(longestName.c_str()));

  struct OperatorCase {
    const char* type;
    const char* symbol;
    const char* operatorClass;
  };
  // Refused operators cover an unknown or null type, a null, empty or overlong symbol, an unknown
  // class, a class that is not an operator (kxString), a power out of range, and "m", which is
  // already registered for length.
  const OperatorCase refused[] = {
      {"nosuchtype", "m", nullptr},          {nullptr, "m", nullptr},
      {"length", nullptr, nullptr},          {"length", "", nullptr},
      {"length", longName.c_str(), nullptr}, {"length", "ft", "kxNoSuchClass"},
      {"length", "ft", "kxString"},          {"length", "m^99999", nullptr},
      {"length", "m^13", nullptr},           {"length", "m", nullptr},
  };
  for (const OperatorCase& c : refused) {
    EXPECT_FALSE(kxUnitTypeManager_registerUnitTypeOperator(c.type, c.symbol, c.operatorClass, true))
        << (c.symbol ? c.symbol : "null");
  }
  // After all the refusals the registry is unchanged: the default is still m, and long or odd
  // units, including 100000 prefix letters, simply fail to resolve and return the value.
  EXPECT_EQ(symbolOf("length"), "m");
  EXPECT_EQ(kxUnitTypeManager_convertToBase("length:ft", 7), 7);
  EXPECT_EQ(kxUnitTypeManager_convertToBase("length:km^99999", 7), 7);
  EXPECT_EQ(kxUnitTypeManager_convertToBase("area:km^99999", 7), 7);
  EXPECT_EQ(kxUnitTypeManager_convertToBase(("length:" + std::string(100000, 'k') + "m").c_str(), 7), 7);
  EXPECT_EQ(kxUnitTypeManager_convertToBase(nullptr, 7), 7);
  EXPECT_EQ(kxUnitTypeManager_convertFromBase(nullptr, 7), 7);
  EXPECT_EQ(kxUnitTypeManager_convert(nullptr, "length:km", 7), 7);
  EXPECT_EQ(kxUnitTypeManager_convert("length:km", nullptr, 7), 7);
}

TEST(UnitTypeItem, CloneOwnsItsOwnTables) {
  // The item is built with its own default symbol and symbol map, which the clone must duplicate
  // rather than share.
  kxUnitTypeItem* item = kxUnitTypeItem_ctor(nullptr, true);
  kxString_set(item->defaultSymbol, "m");
  kxMap_push(item->symbols, kxString_newString("m"), kxString_newString("kxUnitTypeOp"));

  auto* copy = static_cast<kxUnitTypeItem*>(kxBaseClass_clone(item, kxUnitTypeItem_newop()));
  ASSERT_NE(copy, nullptr);
  // The original is released before the copy is read, so the reads show that the copy does not
  // depend on the original's tables.
  kxOOP_release(item);
  EXPECT_STREQ(kxString_get(copy->defaultSymbol), "m");
  EXPECT_EQ(kxContainer_getSize(copy->symbols), 1);
  EXPECT_NE(kxMap_findValue(copy->symbols, kxString_newString("m")), nullptr);
  kxOOP_release(copy);
}

TEST_F(Units, FreeingTheClassReleasesTheRegistry) {
  // kxTest_ranInFreshProcess guards this test.
  if (kxTest_ranInFreshProcess()) return;  // a freed class is never registered again
  ASSERT_NE(kxUnitTypeManager::_unitsitems, nullptr);
  // Freeing the manager class releases the registry map and nulls _unitsitems. Registration then
  // fails, conversions return the value, and a bare type has no default. "length:km" still yields
  // "km", because that part needs no registry.
  kxFreeClass("kxUnitTypeManager");
  EXPECT_EQ(kxUnitTypeManager::_unitsitems, nullptr);
  EXPECT_FALSE(kxUnitTypeManager_registerUnitType("length2"));
  EXPECT_EQ(kxUnitTypeManager_convertToBase("length:km", 7), 7);
  EXPECT_EQ(symbolOf("length"), "unchanged");
  EXPECT_EQ(symbolOf("length:km"), "km");
}

TEST_F(Units, EngineCleanUpReleasesTheRegistryAfterEveryClass) {
  if (kxTest_ranInFreshProcess()) return;  // every class goes for good
  // Freeing every class also clears the registry, whatever order the classes are freed in.
  kxOOP_freeAllClasses();
  EXPECT_EQ(kxUnitTypeManager::_unitsitems, nullptr);
}

TEST(UnitTypeManager, RegistersAsAnObjectClassWithItsRegistry) {
  if (kxTest_ranInFreshProcess()) return;  // needs a registry without the standard units
  // An object built with false is freed with kxm_free, while the one built with true below goes
  // through kxOOP_release. Construction alone registers the class as a kxObject, registers
  // kxUnitTypeOp and creates the map.
  kxUnitTypeManager* bare = kxUnitTypeManager_ctor(nullptr, false);
  ASSERT_NE(bare, nullptr);
  kxm_free(bare);
  EXPECT_TRUE(kxOOP_isClassOf("kxUnitTypeManager", "kxObject"));
  EXPECT_TRUE(kxOOP_isClassRegistered("kxUnitTypeOp"));
  ASSERT_NE(kxUnitTypeManager::_unitsitems, nullptr);

  kxUnitTypeManager* made = kxUnitTypeManager_ctor(nullptr, true);
  ASSERT_NE(made, nullptr);
  kxOOP_release(made);
  // The fresh registry holds no standard units, so "length" is new and its registration succeeds.
  EXPECT_TRUE(kxUnitTypeManager_registerUnitType("length"));
}
