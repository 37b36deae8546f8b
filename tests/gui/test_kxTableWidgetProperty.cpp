// The table's property cells: a value held by the cell and edited in place by the editor
// registered for its type, each edit reported with the cell's row and column. The editor here is a
// small one of the tests (a line edit that writes a typed number on Return), registered for the
// test's own "kxTableTestValue" type (a 32-bit value); typing goes through the GUI manager's loop.
#include <cstdlib>
#include <utility>
#include <vector>

#include "kxBaseModel.h"
#include "kxHBoxLayout.h"
#include "kxIntSpinBox.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxLineEdit.h"
#include "kxProperty.h"
#include "kxPropertyTypeKinds.h"
#include "kxPropertyTypes.h"
#include "kxPropertyViewItem.h"
#include "kxPropertyViewItemInt.h"
#include "kxPropertyViewItemsManager.h"
#include "kxString.h"
#include "kxTableWidget.h"
#include "kxTableWidgetCell.h"
#include "kxTableWidgetElement.h"
#include "kxTreePtrArray.h"
#include "kxViewsTestKit.h"

// The test's value type: a plain 32-bit unsigned kind under the name "kxTableTestValue", which
// makeCell passes, getHandledType returns and SetUp maps to kxTableTestEditor.
KX_PROPERTY_TYPE(kxTableTestValuePropertyType)
KX_DEFINE_PROPERTY_TYPE(kxTableTestValuePropertyType, kxPlainPropertyKind<kxUInt32>, "kxTableTestValue")
// A second type, whose registered editor name is a class of another kind.
KX_PROPERTY_TYPE(kxTableTestWrongPropertyType)
KX_DEFINE_PROPERTY_TYPE(kxTableTestWrongPropertyType, kxPlainPropertyKind<kxUInt32>, "kxTableTestWrong")

// A line edit for a 32-bit value: Return writes the typed number to the targets.
#define kxTableTestEditor_METHODS(X, C) \
  X(C, OVERRIDE, create)                \
  X(C, OVERRIDE, getHandledType)        \
  X(C, OVERRIDE, initWidget)            \
  X(C, OVERRIDE, updateFromProperty)
struct kxTableTestEditor : kxPropertyViewItem {
  // edit is the line edit that create builds and adds to a horizontal layout; committed and
  // updateFromProperty read and write its text.
  KX_MEMBERS(kxTableTestEditor, kxPropertyViewItem)
  kxLineEdit* edit;
};
KX_CLASS(kxTableTestEditor)
KX_DEFINE_CLASS(kxTableTestEditor)

// Not an editor: registered under a type to show that such a class is refused.
#define kxTableTestNotEditor_METHODS(X, C)
struct kxTableTestNotEditor : kxWidget {
  KX_MEMBERS(kxTableTestNotEditor, kxWidget)
};
KX_CLASS(kxTableTestNotEditor)
KX_DEFINE_CLASS(kxTableTestNotEditor)

// Records the table's property signals.
#define kxTableTestHeard_METHODS(X, C)
struct kxTableTestHeard : kxSigSlot {
  // Carries no state: it only receives the table's two property signals, whose slots are the free
  // functions changing and changed.
  KX_MEMBERS(kxTableTestHeard, kxSigSlot)
};
KX_CLASS(kxTableTestHeard)
KX_DEFINE_CLASS(kxTableTestHeard)

namespace {

// One heard signal: the cell's row and column when it fired, and the value word it carried.
struct Report {
  char kind;  // '-' changing, '+' changed
  kxInt32 row, column;
  // The value travels as a 64-bit word; the int test expects the 32-bit pattern of -12,
  // 4294967284, so it is not widened with its sign.
  kxUInt64 word;
  // The defaulted equality and the printer below let EXPECT_EQ compare whole vectors and print a
  // mismatch, for example "-1,2=5".
  bool operator==(const Report&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Report& r) {
  return o << r.kind << r.row << "," << r.column << "=" << r.word;
}
// Global because the slots are plain functions with no capture; SetUp empties it, and tests clear
// it between edits so each check sees one edit's pair.
std::vector<Report> reports;

// Slot for the line edit's "endEdit": strtoul in base 10 parses the leading digits (text with none
// gives 0), the cast keeps 32 bits, and setAll writes the value, which the table reports as a
// changing then a changed signal.
void committed(kxTableTestEditor* self) {
  kxUInt32 value = static_cast<kxUInt32>(std::strtoul(kxString_get(kxLineEdit_getText(self->edit)), nullptr, 10));
  kxPropertyViewItem_setAll(self, &value);
}

// Fires before the write and carries the old value, such as 5 when 42 is typed over it.
void changing(kxTableTestHeard*, kxInt32 row, kxInt32 column, kxUInt64 word) {
  reports.push_back({'-', row, column, word});
}
// Fires after the write and carries the new value.
void changed(kxTableTestHeard*, kxInt32 row, kxInt32 column, kxUInt64 word) {
  reports.push_back({'+', row, column, word});
}

}  // namespace

// edit is cleared before the base create so an early false never leaves it undefined; a failed
// layout or line-edit constructor also returns false, and only a finished editor connects Return
// to committed.
bool kxTableTestEditor::create(kxTableTestEditor* self) {
  self->edit = nullptr;
  if (!kxSuper<kxTableTestEditor>()->create(self)) return false;
  kxHBoxLayout* row = kxHBoxLayout_ctor(nullptr, true);
  self->edit = kxLineEdit_ctor(nullptr, true);
  if (!row || !self->edit) return false;
  kxWidget_setLayout(self, row);
  kxLayout_addWidget(row, self->edit);
  kxSigSlot_connect(self->edit, "endEdit", self, "committed", &committed);
  return true;
}

// Must match the name used in SetUp's registration and in makeCell, or the table would not pair
// this editor with the type.
const char* kxTableTestEditor::getHandledType(kxTableTestEditor*) { return "kxTableTestValue"; }

// The string argument is ignored; this editor needs no setup from it.
void kxTableTestEditor::initWidget(kxTableTestEditor*, kxString*) {}

// Shows the held value as decimal text, so a cell made with 5 shows "5", which the first test
// checks; the value starts at 0 before the read.
void kxTableTestEditor::updateFromProperty(kxTableTestEditor* self) {
  kxUInt32 value = 0;
  kxPropertyViewItem_getValue(self, &value);
  kxLineEdit_setText(self->edit, kxString_newString(std::to_string(value).c_str()));
}

namespace {

// Each test gets a fresh 3 by 4 table with four 80-pixel columns, 320 pixels in all, inside a 380
// by 200 window, and a listener bound to its property signals.
class TableProperty : public kxViewsTest {
 protected:
  // The editor classes are registered before their names are mapped to the property types, and the
  // built-ins come last, as at start-up, so "kxInt" finds the toolkit's integer editor.
  void SetUp() override {
    kxViewsTest::SetUp();
    kxClassEngine<kxTableTestEditor>::ensureRegistered();
    kxClassEngine<kxTableTestNotEditor>::ensureRegistered();
    kxPropertyViewItemsManager_registerPropertyItemClass("kxTableTestValue", "kxTableTestEditor", "");
    kxPropertyViewItemsManager_registerPropertyItemClass("kxTableTestWrong", "kxTableTestNotEditor", "");
    kxClassEngine<kxTableTestValuePropertyType>::ensureRegistered();
    kxClassEngine<kxTableTestWrongPropertyType>::ensureRegistered();
    kxClassEngine<kxIntPropertyType>::ensureRegistered();
    kxPropertyViewItemsManager_registerBuiltIns();  // as the module's start-up does
    table = kxTableWidget_ctor(nullptr, true);
    kxTableWidget_setNumRows(table, 3);
    kxTableWidget_setNumCols(table, 4);
    for (int c = 0; c < 4; ++c) kxTableWidget_setColSize(table, c, 80);
    show(table, {0, 0, 380, 200});
    heard = kxTableTestHeard_ctor(nullptr, true);
    kxSigSlot_connect(table, "sigCellPropertyChanging", heard, "changing", &changing);
    kxSigSlot_connect(table, "sigCellPropertyChanged", heard, "changed", &changed);
    reports.clear();
  }
  // heard is released before the base teardown.
  void TearDown() override {
    kxOOP_release(heard);
    kxViewsTest::TearDown();
  }
  // Passes the address of a local copy; the result tells whether a property cell was made.
  bool makeCell(kxUInt32 value, int row, int column) {
    return kxTableWidget_setCellProperty(table, "kxTableTestValue", &value, row, column);
  }
  kxTableTestEditor* editorAt(int row, int column) {
    return kxOOP_cast<kxTableTestEditor>(kxTableWidget_getCellWidget(table, row, column));
  }
  // Clicks into the editor's line edit, clears it from the end, types text and presses Return.
  void typeInto(kxTableTestEditor* editor, const char* text) { typeInto(editor->edit, text); }
  // Clicks 5 pixels inside the edit's top-left corner to focus it, clears up to 12 characters back
  // from the end, types each character with kxKey_Unknow, and presses Return; frame() then runs
  // the queued events, so nothing happens until it is called.
  void typeInto(kxLineEdit* edit, const char* text) {
    kxPoint at = kxWidget_getAbsolutePos(edit);
    click(at.x + 5, at.y + 5);
    pushKey(kxKey_End, -1);
    for (int i = 0; i < 12; ++i) pushKey(kxKey_Backspace, -1);
    for (const char* c = text; *c; ++c) pushKey(kxKey_Unknow, *c);
    pushKey(kxKey_Return, -1);
    frame();
  }
  // Each key is queued as a press and then a release; -1 is the character for keys that type no
  // text.
  void pushKey(kxInt32 code, kxInt32 character) {
    for (kxInt32 type : {kxEventType_KeyPress, kxEventType_KeyRelease}) {
      kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
      kxKeyEvent_keyEvent(e, type, 0, code, character);
      kxGuiManager_pushEvent(manager, e);
    }
  }
  // Fails the test when the cell holds no value, and then returns 0.
  kxUInt32 valueAt(int row, int column) {
    kxUInt32 v = 0;
    EXPECT_TRUE(kxTableWidget_getCellProperty(table, &v, row, column));
    return v;
  }
  kxTableWidget* table = nullptr;
  kxTableTestHeard* heard = nullptr;
};

// The holder names the cell's property item by row and column, "1_2" here, and is the only target;
// making the cell and filling the editor report nothing.
TEST_F(TableProperty, ACellHoldsTheValueAndItsEditorShowsItWithoutReportingAnEdit) {
  ASSERT_TRUE(makeCell(5, 1, 2));
  kxTableWidgetCell* cell = kxTableWidget_getCell(table, 1, 2);
  ASSERT_TRUE(kxTableWidgetCell_isProperty(cell));
  kxTableTestEditor* editor = editorAt(1, 2);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(std::string(kxString_get(kxLineEdit_getText(editor->edit))), "5");
  EXPECT_EQ(valueAt(1, 2), 5u);
  kxObject* holder = kxTableWidgetCell_propertyHolder(cell);
  kxTreePtrArray* targets = kxTableWidgetCell_propertyTargets(cell);
  EXPECT_NE(kxObject_getPropertyItem(kxOOP_getClass(holder), holder, "1_2"), nullptr);
  EXPECT_EQ(kxContainer_getSize(targets), 1);
  EXPECT_EQ(kxArray_getAt(targets, 0), static_cast<void*>(holder));
  EXPECT_EQ(kxPropertyViewItem_getViewModel(editor), table->model);
  EXPECT_TRUE(reports.empty());
}

// Each edit reports the old value, then the new one, with its own cell, and leaves the other cell
// alone.
TEST_F(TableProperty, TypingIntoTheEditorWritesTheValueAndReportsItWithTheCell) {
  ASSERT_TRUE(makeCell(5, 1, 2));
  ASSERT_TRUE(makeCell(9, 0, 0));
  frame();
  typeInto(editorAt(1, 2), "42");
  EXPECT_EQ(reports, (std::vector<Report>{{'-', 1, 2, 5}, {'+', 1, 2, 42}}));
  EXPECT_EQ(valueAt(1, 2), 42u);
  EXPECT_EQ(valueAt(0, 0), 9u);
  reports.clear();
  typeInto(editorAt(0, 0), "7");
  EXPECT_EQ(reports, (std::vector<Report>{{'-', 0, 0, 9}, {'+', 0, 0, 7}}));
  // A row and a column inserted before it: the cell reports where it stands now.
  kxTableWidget_insertRow(table, 0);
  // A row inserted at 0 and a column at 1 move (1,2) to (2,3) and (0,0) to (1,0), since column 0
  // is before the insertion; the later edit reports (2,3) and its old value 42.
  kxTableWidget_insertCol(table, 1);
  frame();
  reports.clear();
  typeInto(editorAt(2, 3), "8");
  EXPECT_EQ(reports, (std::vector<Report>{{'-', 2, 3, 42}, {'+', 2, 3, 8}}));
  EXPECT_EQ(valueAt(2, 3), 8u);
  EXPECT_EQ(valueAt(1, 0), 7u);
}

// Deleting rows and columns before property cells, among cells with other widgets and tooltips:
// each value and editor stays with its cell, which reports its edits where it stands now.
TEST_F(TableProperty, DeletionsBeforePropertyCellsKeepEachValueWithItsCellAndReportTheNewPlace) {
  // Deleting column 0 and then row 0 moves (1,1) to (0,0), (2,3) to (1,2), the plain widget at
  // (2,2) to (1,1) and the tooltip at (1,2) to (0,1).
  ASSERT_TRUE(makeCell(5, 1, 1));
  ASSERT_TRUE(makeCell(6, 2, 3));
  kxWidget* plain = kxWidget_ctor(nullptr, true);
  kxTableWidget_setCellWidget(table, plain, 2, 2);
  kxTableWidget_setCellTooltip(table, kxString_newString("tip"), 1, 2);
  kxTableWidget_deleteCol(table, 0);
  kxTableWidget_deleteRow(table, 0);
  frame();
  EXPECT_EQ(valueAt(0, 0), 5u);
  EXPECT_EQ(valueAt(1, 2), 6u);
  EXPECT_EQ(kxTableWidget_getCellWidget(table, 1, 1), plain);
  EXPECT_EQ(std::string(kxString_get(kxTableWidget_getCellTooltip(table, 0, 1))), "tip");
  kxUInt32 none = 0;
  EXPECT_FALSE(kxTableWidget_getCellProperty(table, &none, 1, 1));
  // Two editors and the plain widget.
  EXPECT_EQ(kxTree_getChildCount(table->viewPort), 3);
  for (auto [row, column] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{1, 1}}) {
    kxWidget* w = kxTableWidget_getCellWidget(table, row, column);
    ASSERT_NE(w, nullptr);
    kxRect cell = kxTableWidget_getCellRect(table, row, column);
    kxInt32 xo = 0, yo = 0;
    kxTableWidget_getXYOffset(table, &xo, &yo);
    // Each widget sits one pixel inside its cell's top-left corner, shifted by the table's scroll
    // offset, and is one pixel narrower and shorter.
    EXPECT_EQ(*kxWidget_getRect(w), (kxRect{cell.x + xo + 1, cell.y + yo + 1, cell.w - 1, cell.h - 1}));
  }
  typeInto(editorAt(1, 2), "9");
  EXPECT_EQ(reports, (std::vector<Report>{{'-', 1, 2, 6}, {'+', 1, 2, 9}}));
  reports.clear();
  typeInto(editorAt(0, 0), "4");
  EXPECT_EQ(reports, (std::vector<Report>{{'-', 0, 0, 5}, {'+', 0, 0, 4}}));
  // The cell at (0,0) is gone, the viewport keeps one editor and the plain widget, and the edited
  // 9 is now at (1,1).
  kxTableWidget_deleteCol(table, 0);  // the first property cell goes with its editor
  EXPECT_EQ(kxTree_getChildCount(table->viewPort), 2);
  EXPECT_EQ(valueAt(1, 1), 9u);
}

// Rows run from 0 to 2, so row 3 is outside; every case must leave the cell without a value or
// widget and add no child to the viewport.
TEST_F(TableProperty, RefusedTypesAndBadCellsMakeNoPropertyCell) {
  kxUInt32 value = 1;
  struct Case {
    const char* what;
    const char* type;
    int row, column;
  };
  const Case cases[] = {
      {"a type without editor", "kxChar", 0, 1},
      {"an unknown type", "kxNoSuchType", 0, 1},
      {"an editor name of a class that is no editor", "kxTableTestWrong", 0, 1},
      {"a row outside the table", "kxTableTestValue", 3, 0},
      {"a negative column", "kxTableTestValue", 0, -1},
      {"no type", nullptr, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(kxTableWidget_setCellProperty(table, c.type, &value, c.row, c.column)) << c.what;
    EXPECT_FALSE(kxTableWidget_getCellProperty(table, &value, c.row, c.column)) << c.what;
    kxTableWidgetCell* cell = kxTableWidget_getCell(table, c.row, c.column);
    if (cell) {
      EXPECT_FALSE(kxTableWidgetCell_isProperty(cell)) << c.what;
      EXPECT_EQ(kxTableWidgetCell_widget(cell), nullptr) << c.what;
    }
  }
  EXPECT_EQ(kxTree_getChildCount(table->viewPort), 0);
}

// Setting the same cell twice keeps a single editor and the newer value; a refused type still
// clears the old content, and an element or a row deletion drops it too, while no drop or clear
// sends a report.
TEST_F(TableProperty, ReplacingTheCellsContentDropsTheValueAndItsEditor) {
  ASSERT_TRUE(makeCell(5, 2, 3));
  ASSERT_TRUE(makeCell(6, 2, 3));  // again: a new holder and a new editor
  EXPECT_EQ(valueAt(2, 3), 6u);
  EXPECT_EQ(kxTree_getChildCount(table->viewPort), 1);
  EXPECT_FALSE(kxTableWidget_setCellProperty(table, "kxChar", nullptr, 2, 3));
  EXPECT_EQ(kxTableWidget_getCellWidget(table, 2, 3), nullptr);
  kxUInt32 v = 0;
  EXPECT_FALSE(kxTableWidget_getCellProperty(table, &v, 2, 3));
  ASSERT_TRUE(makeCell(5, 2, 3));
  kxTableWidget_setCellElement(table, kxTableWidgetElement_ctor(nullptr, true), 2, 3);
  EXPECT_FALSE(kxTableWidget_getCellProperty(table, &v, 2, 3));
  EXPECT_EQ(kxTree_getChildCount(table->viewPort), 0);
  ASSERT_TRUE(makeCell(5, 2, 3));
  kxTableWidget_deleteRow(table, 2);
  kxTableWidget_clear(table);
  EXPECT_TRUE(reports.empty());
}

// A plain widget placed over a property cell leaves the value readable, but the unit type can then
// neither be set nor read, and a cell holding an element refuses it as well.
TEST_F(TableProperty, AnotherWidgetKeepsTheValueButTheUnitTypeNeedsAnEditor) {
  ASSERT_TRUE(makeCell(5, 0, 1));
  kxString* unit = kxString_ctor(nullptr, true);
  kxString_set(unit, "kxLength");
  EXPECT_TRUE(kxTableWidget_setCellPropertyUnitType(table, unit, 0, 1));
  kxString* out = kxString_ctor(nullptr, true);
  EXPECT_TRUE(kxTableWidget_getCellPropertyUnitType(table, out, 0, 1));
  EXPECT_EQ(std::string(kxString_get(out)), "kxLength");
  kxTableWidget_setCellWidget(table, kxWidget_ctor(nullptr, true), 0, 1);
  EXPECT_EQ(valueAt(0, 1), 5u);
  EXPECT_FALSE(kxTableWidget_setCellPropertyUnitType(table, unit, 0, 1));
  EXPECT_FALSE(kxTableWidget_getCellPropertyUnitType(table, out, 0, 1));
  kxTableWidget_setCellElement(table, kxTableWidgetElement_ctor(nullptr, true), 1, 1);
  EXPECT_FALSE(kxTableWidget_setCellPropertyUnitType(table, unit, 1, 1));
  kxOOP_release(unit);
  kxOOP_release(out);
}

// A "kxInt" cell gets the toolkit's integer editor, a spin box whose line edit takes the typed
// text; -12 is reported as its 32-bit pattern and read back as a signed -12.
TEST_F(TableProperty, AnIntCellIsEditedByTheToolkitsIntegerEditor) {
  kxInt32 start = 3;
  ASSERT_TRUE(kxTableWidget_setCellProperty(table, "kxInt", &start, 1, 2));
  auto* editor = kxOOP_cast<kxPropertyViewItemInt>(kxTableWidget_getCellWidget(table, 1, 2));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(kxIntSpinBox_getValue(editor->spinBox), 3);
  EXPECT_TRUE(reports.empty());
  frame();
  typeInto(editor->spinBox->lineEdit, "-12");
  EXPECT_EQ(reports, (std::vector<Report>{{'-', 1, 2, 3}, {'+', 1, 2, static_cast<kxUInt32>(-12)}}));
  kxInt32 now = 0;
  EXPECT_TRUE(kxTableWidget_getCellProperty(table, &now, 1, 2));
  EXPECT_EQ(now, -12);
}

}  // namespace
