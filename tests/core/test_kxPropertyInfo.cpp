/*
 * Checks how per-class and per-object property information is looked up, set, translated and shown
 * or hidden, against a small Italian catalogue written to disk before each test. SetUp writes the
 * catalogue under the shared translation root and starts i18n on it. TearDown frees i18n and
 * deletes the catalogue, so every test starts from the same translations. A lookup returns the
 * same kxPropertyInfo pointer for the same class and property, so a flag changed through one
 * pointer is seen by later lookups. Unknown classes, missing properties and null names all lead to
 * the one null info.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "kxPropertyInfo.h"
#include "kxTestFreshProcess.h"
#include "kxTestObjects.h"
#include "kxTestTempTree.h"
#include "kxi18n.h"

namespace {

using PropertyInfoPairs = std::vector<std::pair<std::string, std::string>>;

// An Italian translation file of the module "kestrix".
void writeTranslations(const std::string& path, const PropertyInfoPairs& pairs) {
  // Creates locale/it under the root first, since ofstream does not create missing directories and
  // would leave the file unwritten.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  // Writes each integer as four bytes whose upper two are always zero, then the high and low byte
  // of the value; a length of 5 becomes 0,0,0,5, and only the low 16 bits of a larger value reach
  // the file.
  auto integer = [&](size_t value) {
    const char bytes[] = {0, 0, static_cast<char>(value >> 8), static_cast<char>(value)};
    out.write(bytes, 4);
  };
  // Each string is written with its terminating NUL, and the length counts it, so "it" becomes the
  // integer 3 followed by 'i', 't', 0.
  auto text = [&](const std::string& t) {
    integer(t.size() + 1);
    out.write(t.c_str(), static_cast<std::streamsize>(t.size() + 1));
  };
  // Three header strings come first, then the pair count, then each key followed by its value.
  for (const char* field : {"kestrix", "Italiano", "it"}) text(field);
  integer(pairs.size());
  for (const auto& [key, value] : pairs) {
    text(key);
    text(value);
  }
}

std::string text(kxString* s) { return kxString_get(s); }

// Gives the five texts of an entry in one fixed order (alias, category alias, short description,
// description, unit type), so a test can compare them all in one vector.
std::vector<std::string> textsOf(kxPropertyInfo* info) {
  return {text(kxPropertyInfo_getAlias(info)), text(kxPropertyInfo_getCatAlias(info)),
          text(kxPropertyInfo_getShortDesc(info)), text(kxPropertyInfo_getDesc(info)),
          text(kxPropertyInfo_getUnitType(info))};
}

}  // namespace

class PropertyInfo : public testing::Test {
 protected:
  void SetUp() override {
    kxTestObjects_registerTypes();
    // "nome" maps on to "nome2", so a text translated twice would read "nome2"; the expected
    // "nome" shows each text went through the catalogue once. "general" is a lowercase key, so a
    // given "General" finds no entry.
    writeTranslations(root().path("locale/it/kestrix.kxo"), {{"name", "nome"},
                                                             {"nome", "nome2"},
                                                             {"general", "generale"},
                                                             {"Name", "Nome"},
                                                             {"Invalid property", "Proprieta non valida"},
                                                             {"Object name", "Nome oggetto"}});
    // The locale environment must point at the root before the locale is chosen and the "kestrix"
    // domain is loaded, because the catalogue sits at root/locale/it/kestrix.kxo.
    kxi18n_initLocaleEnv(root().root().c_str());
    kxi18n_setLocale("it");
    kxi18n_init("kestrix");
  }
  void TearDown() override {
    kxi18n_free();
    std::filesystem::remove_all(root().path("locale"));
  }

 private:
  static const kxTestTempTree& root() { return kxTest_translationRoot(); }
};

TEST_F(PropertyInfo, DefaultsAreTranslatedOnceAtTheFirstLookup) {
  if (kxTest_ranInFreshProcess()) return;  // the first lookup of an entry happens once per process
  // Default texts come from the property name: alias, short description and description all become
  // "nome", the category "general" becomes "generale", and the unit type stays empty.
  kxPropertyInfo* info = kxObject_getPropertyInfo("kxObject", "name");
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(kxPropertyInfo_isNull(info));
  EXPECT_EQ(textsOf(info), (std::vector<std::string>{"nome", "generale", "nome", "nome", ""}));
  EXPECT_TRUE(kxPropertyInfo_getVisible(info));
  EXPECT_TRUE(kxPropertyInfo_getEnabled(info));

  // Choosing the same locale again must leave the cached texts alone; a second translation would
  // turn "nome" into "nome2".
  kxi18n_setLocale("it");
  EXPECT_EQ(kxObject_getPropertyInfo("kxObject", "name"), info);
  EXPECT_EQ(text(kxPropertyInfo_getAlias(info)), "nome");
}

TEST_F(PropertyInfo, UnknownClassesAndPropertiesGiveTheNullInfo) {
  kxPropertyInfo* null = kxPropertyInfo_getNull();
  ASSERT_NE(null, nullptr);
  EXPECT_TRUE(kxPropertyInfo_isNull(null));
  // The null info's alias also passes through the catalogue, from "Invalid property".
  EXPECT_EQ(text(kxPropertyInfo_getAlias(null)), "Proprieta non valida");
  // kxString is a known class without a "name" property, so it falls into the same case as an
  // unknown class, a missing property or a null name.
  const std::pair<const char*, const char*> cases[] = {{"kxNoSuchClass", "name"},
                                                       {"kxString", "name"},
                                                       {"kxObject", "missing"},
                                                       {nullptr, "name"},
                                                       {"kxObject", nullptr}};
  for (const auto& [className, property] : cases) {
    EXPECT_EQ(kxObject_getPropertyInfo(className, property), null);
    // Setting information is refused wherever a lookup gives the null info.
    EXPECT_FALSE(kxObject_setPropertyInfo(className, property, "a", "b", "c", "d", "e"));
  }
  kxObject* object = kxObject_ctor(nullptr, true);
  EXPECT_EQ(kxObject_getObjectPropertyInfo(object, "missing"), null);
  EXPECT_EQ(kxObject_getObjectPropertyInfo(nullptr, "name"), null);
  EXPECT_FALSE(kxObject_setObjectPropertyInfo(nullptr, "name", "a", "b", "c", "d", "e"));
  // For a property the class declares, the object lookup yields a real entry rather than the null
  // info.
  EXPECT_FALSE(kxPropertyInfo_isNull(kxObject_getObjectPropertyInfo(object, "name")));
  kxOOP_release(object);
}

// Each class has its own entry: what is set under kxObject::name does not reach kxTestWidget::name.
TEST_F(PropertyInfo, SetTextsAreTranslatedAtTheNextLookupAndFlagsStay) {
  if (kxTest_ranInFreshProcess()) return;  // the first lookup of an entry happens once per process
  kxClassEngine<kxTestWidget>::ensureRegistered();
  // Set texts are kept as given and translated at the next lookup: "Name" becomes "Nome" and
  // "Object name" becomes "Nome oggetto", while "General" and "length" have no key and stay as
  // they are.
  kxPropertyInfo* widgetName = kxObject_getPropertyInfo("kxTestWidget", "name");
  // Visibility is changed before the texts are set, so the check below proves that setting texts
  // keeps the flags.
  kxPropertyInfo_setVisible(widgetName, false);
  EXPECT_TRUE(
      kxObject_setPropertyInfo("kxTestWidget", "name", "Name", "General", "Object name", "Object name", "length"));
  kxPropertyInfo* again = kxObject_getPropertyInfo("kxTestWidget", "name");
  EXPECT_EQ(again, widgetName);
  EXPECT_EQ(textsOf(again), (std::vector<std::string>{"Nome", "General", "Nome oggetto", "Nome oggetto", "length"}));
  EXPECT_FALSE(kxPropertyInfo_getVisible(again));
  EXPECT_EQ(textsOf(kxObject_getPropertyInfo("kxObject", "name")),
            (std::vector<std::string>{"nome", "generale", "nome", "nome", ""}));

  // An entry set before its first lookup is made visible and enabled.
  EXPECT_TRUE(kxObject_setPropertyInfo("kxTestWidget", "level", "Name", nullptr, nullptr, nullptr, nullptr));
  // Only the alias was given, and it still passes through the catalogue.
  kxPropertyInfo* level = kxObject_getPropertyInfo("kxTestWidget", "level");
  EXPECT_EQ(text(kxPropertyInfo_getAlias(level)), "Nome");
  EXPECT_TRUE(kxPropertyInfo_getVisible(level));
  EXPECT_TRUE(kxPropertyInfo_getEnabled(level));
}

TEST_F(PropertyInfo, ObjectInformationComesFromTheObjectsOwnProperties) {
  kxObject* object = kxObject_ctor(nullptr, true);
  kxInt32 zero = 0;
  ASSERT_TRUE(kxObject_setProperty(object, "name2", "kxInt", &zero));
  // A property added to the object itself gets information built from its name; "name2" has no key
  // in the catalogue, so it stays untranslated and the category is empty.
  kxPropertyInfo* dynamic = kxObject_getObjectPropertyInfo(object, "name2");
  ASSERT_FALSE(kxPropertyInfo_isNull(dynamic));
  EXPECT_EQ(textsOf(dynamic), (std::vector<std::string>{"name2", "", "name2", "name2", ""}));
  EXPECT_EQ(kxObject_getObjectPropertyInfo(object, "name2"), dynamic);

  // The object accepts information even for a name it holds no property under, and a later lookup
  // returns it with "name" translated to "nome".
  EXPECT_TRUE(kxObject_setObjectPropertyInfo(object, "anything", "name", nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(text(kxPropertyInfo_getAlias(kxObject_getObjectPropertyInfo(object, "anything"))), "nome");
  kxOOP_release(object);
}

TEST_F(PropertyInfo, ShowHideWithSubclasses) {
  // Each of the three class records must carry its class functions before registration is forced
  // below.
  for (kxClassRecord* r : {kxTestGizmoClass_Instance(), kxTestOverriderClass_Instance(), kxTestPlainClass_Instance()}) {
    EXPECT_NE(r->classFunctions, nullptr);
  }
  kxClassEngine<kxTestGizmo>::ensureRegistered();
  kxClassEngine<kxTestOverrider>::ensureRegistered();
  kxClassEngine<kxTestPlain>::ensureRegistered();

  // With the last flag true, hiding "level" on kxTestWidget also reaches kxTestGadget, kxTestGizmo
  // and kxTestOverrider, while kxObject::name keeps its visibility.
  EXPECT_TRUE(kxObject_showHideProperty("kxTestWidget", "level", false, true));
  for (const char* c : {"kxTestWidget", "kxTestGadget", "kxTestGizmo", "kxTestOverrider"}) {
    EXPECT_FALSE(kxPropertyInfo_getVisible(kxObject_getPropertyInfo(c, "level"))) << c;
  }
  EXPECT_TRUE(kxPropertyInfo_getVisible(kxObject_getPropertyInfo("kxObject", "name")));

  // kxTestPlain and kxObject lack "level"; every class that has it still changes.
  EXPECT_FALSE(kxObject_showHideProperty("kxObject", "level", true, true));
  EXPECT_TRUE(kxPropertyInfo_getVisible(kxObject_getPropertyInfo("kxTestGizmo", "level")));
  // With the last flag false the call fails on kxObject, which lacks "level"; on "name", which it
  // has, the same call succeeds and hides it.
  EXPECT_FALSE(kxObject_showHideProperty("kxObject", "level", true, false));
  EXPECT_TRUE(kxObject_showHideProperty("kxObject", "name", false, false));
  EXPECT_FALSE(kxPropertyInfo_getVisible(kxObject_getPropertyInfo("kxObject", "name")));

  EXPECT_TRUE(kxObject_showHideProperty("kxNoSuchClass", "level", false, true));
  EXPECT_FALSE(kxObject_showHideProperty("kxNoSuchClass", "level", false, false));
}

TEST_F(PropertyInfo, StoredPropertiesOfAClass) {
  kxClassEngine<kxTestStore>::ensureRegistered();
  kxClassEngine<kxTestWidget>::ensureRegistered();
  kxPropertyPtrArray* out = kxPropertyPtrArray_ctor(nullptr, true);
  // Classes with no stored dynamic properties answer false and leave the output array empty.
  EXPECT_FALSE(kxObject_getClassDynamicProperties("kxObject", out));
  EXPECT_EQ(kxContainer_getSize(out), 0);
  EXPECT_FALSE(kxObject_getClassDynamicProperties("kxString", out));
  EXPECT_FALSE(kxObject_getClassDynamicProperties("kxNoSuchClass", out));
  EXPECT_FALSE(kxObject_getClassDynamicProperties("kxTestGadget", out));

  // kxTestWidget lists exactly one entry, "weight".
  EXPECT_TRUE(kxObject_getClassDynamicProperties("kxTestWidget", out));
  ASSERT_EQ(kxContainer_getSize(out), 1);
  EXPECT_EQ(text(static_cast<kxProperty*>(kxArray_getAt(out, 0))->name), "weight");

  // Emptied so the widget's entry cannot be counted among kxTestStore's.
  kxArray_empty(out);
  EXPECT_TRUE(kxObject_getClassDynamicProperties("kxTestStore", out));
  ASSERT_EQ(kxContainer_getSize(out), static_cast<kxInt32>(kxTestStoreProperties().size()));
  // Entries come back in the order kxTestStoreProperties lists them.
  for (kxInt32 i = 0; i < kxContainer_getSize(out); ++i) {
    EXPECT_EQ(text(static_cast<kxProperty*>(kxArray_getAt(out, i))->name), kxTestStoreProperties()[i].name);
  }
  kxOOP_release(out);
}
