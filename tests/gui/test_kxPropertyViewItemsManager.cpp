// The table of property editors: the built-in rows after start-up, refusals, and creation by a
// registered name only for classes of the expected kind.
#include "kxGuiTestTree.h"
#include "kxHeaderData.h"
#include "kxLabel.h"
#include "kxPropertyViewItemsManager.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxgui.h"

namespace {

class PropertyItems : public kxGuiTest {
 protected:
  // Runs once for the whole suite, before any test: the base set-up, then kxguiMain, after which
  // the built-in editors are expected to be in the table.
  static void SetUpTestSuite() {
    kxGuiTest::SetUpTestSuite();
    kxguiMain();
  }
  // Turns the string array found for a type into plain strings: the editor's class name, then its
  // extra text. An empty vector means the type has no entry at all. For example, "kxInt" gives
  // {"kxPropertyViewItemInt", ""}.
  static std::vector<std::string> row(const char* type) {
    kxStringArray* found = kxPropertyViewItemsManager_findItem(type);
    if (!found) return {};
    std::vector<std::string> out;
    for (kxInt32 i = 0; i < kxContainer_getSize(found); ++i)
      out.push_back(kxString_get(static_cast<kxString*>(kxArray_getAt(found, i))));
    return out;
  }
};

using Row = std::vector<std::string>;

TEST_F(PropertyItems, StartUpRegistersTheBuiltInEditors) {
  // Built-in rows carry an empty extra text after the editor class name.
  EXPECT_EQ(row("kxInt"), (Row{"kxPropertyViewItemInt", ""}));
  EXPECT_EQ(row("kxDirPath"), (Row{"kxPropertyViewItemDirChooser", ""}));
  EXPECT_EQ(row("kxStringSequence"), (Row{"kxPropertyViewItemStringsequence", ""}));
  // Lookup is exact. "kxint" differs from "kxInt" only by case and finds nothing; the empty name
  // and types without a built-in editor find nothing either.
  for (const char* none : {"kxByteColor", "kxUid", "", "kxint"}) EXPECT_TRUE(row(none).empty()) << none;
  // A null type gives a null result.
  EXPECT_EQ(kxPropertyViewItemsManager_findItem(nullptr), nullptr);
}

TEST_F(PropertyItems, AFirstRowStaysAndNewTypesKeepTheirExtraText) {
  // A second registration for a type that already has a row is refused, and the first editor
  // stays, as the next check shows.
  EXPECT_FALSE(kxPropertyViewItemsManager_registerPropertyItemClass("kxInt", "kxLabel", ""));
  EXPECT_EQ(row("kxInt")[0], "kxPropertyViewItemInt");
  EXPECT_TRUE(kxPropertyViewItemsManager_registerPropertyItemClass("viewsAngle", "viewsAngleEditor", "degrees"));
  EXPECT_EQ(row("viewsAngle"), (Row{"viewsAngleEditor", "degrees"}));
  // A null class name is refused.
  EXPECT_FALSE(kxPropertyViewItemsManager_registerPropertyItemClass("viewsNull", nullptr, ""));
}

TEST_F(PropertyItems, EditorsAreMadeOnlyFromClassesOfTheExpectedKind) {
  // None of these three results is checked. What is stored is only a class name, and the class's
  // kind is checked later, when newItem makes the editor.
  kxPropertyViewItemsManager_registerPropertyItemClass("viewsLabelled", "kxLabel", "");
  kxPropertyViewItemsManager_registerPropertyItemClass("viewsData", "kxHeaderData", "");
  kxPropertyViewItemsManager_registerPropertyItemClass("viewsEmpty", "", "");
  // The second argument names the class the made object must be of. kxLabel passes as a kxWidget,
  // so an object comes back, which is then released.
  kxBaseClass* editor = kxPropertyViewItemsManager_newItem("viewsLabelled", "kxWidget");
  EXPECT_NE(kxOOP_cast<kxLabel>(editor), nullptr);
  kxOOP_release(editor);
  // kxHeaderData is registered but is not of the kxWidget kind, so nothing is made. An empty class
  // name and an unknown one give null too.
  EXPECT_EQ(kxPropertyViewItemsManager_newItem("viewsData", "kxWidget"), nullptr);
  EXPECT_EQ(kxPropertyViewItemsManager_newItem("viewsEmpty", "kxWidget"), nullptr);
  kxPropertyViewItemsManager_registerPropertyItemClass("viewsMissing", "kxNoSuchEditor", "");
  EXPECT_EQ(kxPropertyViewItemsManager_newItem("viewsMissing", "kxWidget"), nullptr);
  editor = kxPropertyViewItemsManager_newItem("kxInt", "kxPropertyViewItem");
  // The guard keeps the string comparison from reading through a null editor; classRecord->name is
  // the class the object was actually made from.
  EXPECT_STREQ(editor ? editor->classRecord->name : "", "kxPropertyViewItemInt");
  kxOOP_release(editor);
  // A type that was never registered gives null.
  EXPECT_EQ(kxPropertyViewItemsManager_newItem("viewsNone", "kxWidget"), nullptr);
}

}  // namespace
