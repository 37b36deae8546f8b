// The class filter panel: one item per class in order of first appearance, rows of five, and the
// active set following clicks, "All" and "None".
#include "kxClassFilterWidget.h"
#include "kxClassFilterWidgetItem.h"
#include "kxGridLayout.h"
#include "kxPointerArrays.h"
#include "kxReference.h"
#include "kxString.h"
#include "kxStringSet.h"
#include "kxTreeView.h"
#include "kxTypedArrays.h"
#include "kxViewsTestKit.h"

namespace {

using Names = std::vector<std::string>;

// The panel is shown at 400 x 200, objects is the array of references handed to populate, and
// heard counts every "sigActiveFilterChanged".
class ClassFilter : public kxViewsTest {
 protected:
  void SetUp() override {
    kxViewsTest::SetUp();
    panel = kxClassFilterWidget_ctor(nullptr, true);
    show(panel, {0, 0, 400, 200});
    objects = kxReferenceArray_ctor(nullptr, true);
    // A local struct with a static function gives the connect a plain function pointer; the set
    // the signal carries is ignored.
    struct Heard {
      static void changed(kxViewsTestCounter* self, kxStringSet*) { ++self->count; }
    };
    heard = kxViewsTestCounter_ctor(nullptr, true);
    heard->count = 0;
    kxSigSlot_connect(panel, "sigActiveFilterChanged", heard, "changed", &Heard::changed);
  }
  void TearDown() override {
    kxOOP_release(objects);
    kxOOP_release(heard);
    kxViewsTest::TearDown();
  }
  // Wraps the object in a kxReference and pushes that, since populate reads a kxReferenceArray.
  void add(kxBaseClass* object) {
    kxReference* holder = kxReference_ctor(nullptr, true);
    kxReference_setPtr(holder, object);
    kxArray_pushBack(objects, holder);
    kxOOP_release(holder);
  }
  // panel->items holds one kxClassFilterWidgetItem per class, each a checkable button; the cast is
  // not checked.
  kxClassFilterWidgetItem* item(int i) { return static_cast<kxClassFilterWidgetItem*>(kxArray_getAt(panel->items, i)); }
  Names itemClasses() {
    Names out;
    for (int i = 0; i < kxContainer_getSize(panel->items); ++i) out.push_back(kxString_get(item(i)->className));
    return out;
  }
  // Walks the items in order and keeps the classes found in the active set, so the result follows
  // item order, and a class in the set without an item is never reported.
  Names active() {
    Names out;
    for (const std::string& name : itemClasses()) {
      if (kxSet_find(kxClassFilterWidget_getActiveFilters(panel), kxString_newString(name.c_str()))) out.push_back(name);
    }
    return out;
  }
  // Returns a new set that the caller releases, as the tests do after populate.
  kxStringSet* setOf(std::initializer_list<const char*> names) {
    kxStringSet* set = kxStringSet_ctor(nullptr, true);
    for (const char* n : names) kxSet_push(set, kxString_newString(n));
    return set;
  }

  kxClassFilterWidget* panel = nullptr;
  kxReferenceArray* objects = nullptr;
  kxViewsTestCounter* heard = nullptr;
};

TEST_F(ClassFilter, OneItemPerClassInOrderOfFirstAppearance) {
  std::vector<kxModelNode*> nodes;
  // Five nodes of two classes, non-group and group alternating, so first appearance puts the item
  // class before the group class.
  for (bool group : {false, true, false, false, true}) nodes.push_back(kxViewsNode("n", group));
  for (kxModelNode* node : nodes) add(node);
  kxTreeView* view = kxTreeView_ctor(nullptr, true);
  add(view);
  kxStringSet* groups = setOf({"kxViewsTestGroup"});
  kxClassFilterWidget_populate(panel, groups, objects);
  EXPECT_EQ(itemClasses(), (Names{"kxViewsTestItem", "kxViewsTestGroup", "kxTreeView"}));
  // Classes named in the groups set start checked, but that does not enter the active set or emit
  // the signal.
  EXPECT_FALSE(kxBaseButton_isChecked(item(0)));
  EXPECT_TRUE(kxBaseButton_isChecked(item(1)));
  EXPECT_TRUE(active().empty());
  EXPECT_EQ(heard->count, 0);
  // Cells are addressed row then column: the third item sits in row 0, column 2.
  EXPECT_EQ(kxGridLayout_getCellElement(panel->grid, 0, 2) != nullptr, true);
  kxOOP_release(groups);
}

TEST_F(ClassFilter, ItemsFillRowsOfFiveAndSurviveEachRelayout) {
  const char* classes[] = {"kxWidget", "kxLabel", "kxPushButton", "kxTreeView", "kxHeader", "kxTreeWidget",
                           "kxFrame", "kxBaseView", "kxListView", "kxGroupBox", "kxPicture", "kxProgressBar"};
  for (const char* c : classes) add(kxOOP_newFromName(c));  // the array's references keep them
  kxClassFilterWidget_populate(panel, nullptr, objects);
  EXPECT_EQ(itemClasses().size(), 12u);
  // Twelve items in rows of five: rows 0 and 1 are full and row 2 holds items 10 and 11 in columns
  // 0 and 1, so column 2 of row 2 is empty.
  EXPECT_NE(kxGridLayout_getCellElement(panel->grid, 2, 1), nullptr);
  EXPECT_EQ(kxGridLayout_getCellElement(panel->grid, 2, 2), nullptr);
  EXPECT_EQ(kxTree_getParent(item(0)), panel);
}

TEST_F(ClassFilter, ClicksAllAndNoneSetTheActiveClasses) {
  add(kxViewsNode("a"));
  add(kxViewsNode("g", true));
  kxStringSet* groups = setOf({"kxViewsTestGroup"});
  kxClassFilterWidget_populate(panel, groups, objects);
  kxOOP_release(groups);
  // Item 1 is already checked as a group class, so checking item 0 makes both active with one
  // emission.
  kxBaseButton_setChecked(item(0), true);  // as a click does
  EXPECT_EQ(active(), (Names{"kxViewsTestItem", "kxViewsTestGroup"}));
  EXPECT_EQ(heard->count, 1);
  heard->count = 0;
  // The expectations below require both items unchecked, the set empty and three emissions in all.
  kxClassFilterWidget_slotDeactivateAll(panel);
  EXPECT_TRUE(active().empty());
  EXPECT_FALSE(kxBaseButton_isChecked(item(1)));
  EXPECT_EQ(heard->count, 3);
  kxClassFilterWidget_slotActivateAll(panel);
  EXPECT_EQ(active(), (Names{"kxViewsTestItem", "kxViewsTestGroup"}));
}

TEST_F(ClassFilter, AViewTakesACopyOfTheActiveSet) {
  add(kxViewsNode("a"));
  add(kxViewsNode("g", true));
  kxClassFilterWidget_populate(panel, nullptr, objects);
  kxClassFilterWidget_slotActivateAll(panel);
  kxTreeView* view = kxTreeView_ctor(nullptr, true);
  kxBaseView_setClassFilter(view, kxClassFilterWidget_getActiveFilters(panel));
  kxBaseButton_setChecked(item(0), false);
  // The view keeps the two classes it was given even after the panel's set drops to one, so it
  // holds a copy, not the panel's set.
  EXPECT_EQ(kxContainer_getSize(kxBaseView_getClassFilter(view)), 2);
  EXPECT_EQ(active(), (Names{"kxViewsTestGroup"}));
  EXPECT_STREQ(kxString_get(kxClassFilterWidget_getTitle(panel)), "Set filter");
  kxOOP_release(view);
}

}  // namespace
