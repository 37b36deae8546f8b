// The inspector over a model's selection: rows per property grouped by category along the class
// chain, writes to every target without echo, refreshes from outside changes, conflict marks and
// the class menu.
#include "kxAction.h"
#include "kxInspectorTestKit.h"
#include "kxIntSpinBox.h"
#include "kxKeys.h"
#include "kxLabel.h"
#include "kxLineEdit.h"
#include "kxMenu.h"
#include "kxProperty.h"
#include "kxPropertyViewGridItem.h"
#include "kxPropertyViewItemInt.h"
#include "kxPropertyViewItemString.h"
#include "kxString.h"
#include "kxToolButton.h"
#include "kxTreePtrArray.h"

namespace {

using PropertyViewNames = std::vector<std::string>;

// Helpers read the view's info label and its current target count. setInt writes through the
// property system, the same path any outside change takes.
class PropertyView : public kxInspectorTest {
 protected:
  std::string info() { return kxString_get(kxLabel_getText(view->infoLabel)); }
  kxInt32 targets() { return kxContainer_getSize(view->targets); }
  void setInt(kxObject* object, const char* name, kxInt32 value) {
    kxObject_setProperty(object, name, "kxInt", &value);
  }
  // Assumes the row for "count" holds the integer editor, which is true only because "count" is a
  // kxInt property.
  kxIntSpinBox* countBox() { return reinterpret_cast<kxPropertyViewItemInt*>(editorOf("count"))->spinBox; }
};

TEST_F(PropertyView, NothingSelectedShowsNoRows) {
  EXPECT_EQ(info(), "No object selected");
  EXPECT_TRUE(rowNames().empty());
  EXPECT_EQ(kxToolButton_getMenu(view->classButton), nullptr);
}

TEST_F(PropertyView, OneObjectShowsItsChainRootFirstByCategory) {
  select({a1});
  // Category headers appear in brackets. The base class's categories come first and the class's
  // own "[a]" group comes last.
  EXPECT_EQ(rowNames(), (PropertyViewNames{"[general]",  "name",  "[numbers]", "count", "width",   "[flags]", "on",
                               "[texts]",    "label", "notes",     "mode",  "[paths]", "file",    "dir",
                               "[geometry]", "pos2",  "pos3",      "tint",  "[a]",     "alpha"}));
  EXPECT_EQ(info(), "Property of 1 object of type: kxInspTestA");
  EXPECT_EQ(rowOf("id"), nullptr);  // no editor for kxUid
  EXPECT_EQ(std::string(kxString_get(kxLabel_getText(rowOf("count")->label))), "Count");
}

TEST_F(PropertyView, DifferentClassesShowTheirCommonClassAndAClassMenu) {
  select({a1, b1});
  PropertyViewNames rows = rowNames();
  // With two classes selected, only the properties of their common class get rows, so the list
  // ends at "tint" and neither class's own group appears.
  EXPECT_EQ(rows.back(), "tint");
  EXPECT_EQ(targets(), 2);
  EXPECT_EQ(info(), "Property of 2 objects of type: Multiple selection");
  kxMenu* menu = kxToolButton_getMenu(view->classButton);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(kxWidget_getNumActions(menu), 4);  // "All", a separator and the two classes
}

TEST_F(PropertyView, TheClassMenuNarrowsTheTargetsUntilTheNextSelection) {
  select({a1, b1});
  kxAction* onlyB = kxAction_ctor(nullptr, true);
  // The action carries the class name in "_singleclassfilter". The slot reads it and keeps only
  // targets of that class.
  kxObject_setProperty(onlyB, "_singleclassfilter", "kxString", kxString_newString("kxInspTestB"));
  kxPropertyView_slotSelectionFilterActivated(view, onlyB);
  EXPECT_EQ(targets(), 1);
  EXPECT_EQ(kxPropertyViewItem_targetAt(view->targets, 0), static_cast<kxObject*>(b1));
  EXPECT_EQ(rowNames().back(), "beta");
  kxOOP_release(onlyB);
  select({a1, b1});  // still built with the filter, which is cleared then
  EXPECT_EQ(targets(), 1);
  // The second selection is built without the filter, so both objects are targets again.
  select({a1, b1});
  EXPECT_EQ(targets(), 2);
}

TEST_F(PropertyView, EditingWritesEveryTargetOnceWithoutEcho) {
  select({a1, a2});
  kxInspTestListener* listener = kxInspTestListener_ctor(nullptr, true);
  kxSigSlot_connect(view, "sigBeginPropertyChanged", listener, "begin", &kxInspTestListener::begin);
  kxSigSlot_connect(view, "sigEndPropertyChanged", listener, "end", &kxInspTestListener::end);
  // Counts sigPropertyChanged on the edited property. A write made by the editor itself must not
  // echo back through that signal.
  kxViewsTestCounter* echoes = kxViewsCount(editorOf("count")->property, "sigPropertyChanged");
  kxIntSpinBox_setValue(countBox(), 7);
  EXPECT_EQ(kxInspInt(a1, "count"), 7);
  EXPECT_EQ(kxInspInt(a2, "count"), 7);
  // One begin/end pair brackets the whole write to both targets, not one pair per target.
  EXPECT_EQ(listener->begins, 1);
  EXPECT_EQ(listener->ends, 1);
  EXPECT_EQ(echoes->count, 0);
  kxOOP_release(echoes);
  kxOOP_release(listener);
}

TEST_F(PropertyView, AnOutsideChangeRefreshesTheEditor) {
  select({a1});
  setInt(a1, "count", 12);
  EXPECT_EQ(kxIntSpinBox_getValue(countBox()), 12);
  // a2 is outside the selection, so its change must leave the editor showing a1's 12.
  setInt(a2, "count", 99);  // not a target
  EXPECT_EQ(kxIntSpinBox_getValue(countBox()), 12);
  // The counter is attached after the writes. Two loop passes must deliver exactly one model
  // change.
  kxViewsTestCounter* refreshes = kxViewsCount(model, "sigModelChanged");
  loop();
  loop();
  EXPECT_EQ(refreshes->count, 1);
  EXPECT_EQ(kxInspInt(a1, "count"), 12);  // the refresh wrote nothing back
  kxOOP_release(refreshes);
}

TEST_F(PropertyView, DisagreeingTargetsAreMarkedUntilAWriteMakesThemEqual) {
  setInt(a1, "count", 1);
  setInt(a2, "count", 2);
  select({a1, a2});
  EXPECT_TRUE(labelRed("count"));
  EXPECT_FALSE(labelRed("width"));
  EXPECT_EQ(kxIntSpinBox_getValue(countBox()), 2);  // the last target's value
  // The conflict count on the "count" row is 1 for two disagreeing targets.
  EXPECT_EQ(rowOf("count")->conflicts, 1);
  kxIntSpinBox_setValue(countBox(), 5);
  // The write makes both targets 5. The red mark clears only once loop has run the next conflict
  // check.
  loop();
  EXPECT_FALSE(labelRed("count"));
}

TEST_F(PropertyView, SelectionsOfTheSameClassKeepTheRows) {
  select({a1});
  kxPropertyViewItem* editor = editorOf("count");
  setInt(a2, "count", 8);
  select({a2});
  // A selection of the same class reuses the existing editor object and only refreshes its value.
  // Selecting b1 rebuilds the rows, ending with "beta".
  EXPECT_EQ(editorOf("count"), editor);
  EXPECT_EQ(kxIntSpinBox_getValue(countBox()), 8);
  select({b1});
  EXPECT_EQ(rowNames().back(), "beta");
}

TEST_F(PropertyView, ALockedModelRefusesWritesAndResetsTheControl) {
  setInt(a1, "count", 3);
  select({a1});
  kxBaseModel_setLock(model, true);
  // With the model locked, the spin box change is refused and the control snaps back to the stored
  // 3.
  kxIntSpinBox_setValue(countBox(), 9);
  EXPECT_EQ(kxInspInt(a1, "count"), 3);
  EXPECT_EQ(kxIntSpinBox_getValue(countBox()), 3);
  kxBaseModel_setLock(model, false);
}

TEST_F(PropertyView, ReleasingTheModelEmptiesTheView) {
  select({a1});
  kxBaseView_setViewModel(view, nullptr);
  EXPECT_TRUE(rowNames().empty());
  EXPECT_EQ(info(), "No object selected");
}

TEST_F(PropertyView, RemovingTheSelectedObjectsEmptiesTheView) {
  select({a1, a2});
  kxBaseModel_removeSelectedObjects(model);
  // frame lets the removal reach the view before the targets are counted.
  frame();
  EXPECT_EQ(targets(), 0);
  EXPECT_TRUE(rowNames().empty());
}

}  // namespace
