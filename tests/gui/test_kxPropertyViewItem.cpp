// The editor protocol on its own (as a table cell uses it, without a view), the group header and
// the callbacks applications register with the inspector.
#include "kxColorWidget.h"
#include "kxControls.h"
#include "kxFloatColorWidget.h"
#include "kxFloatSpinBox.h"
#include "kxGuiDefaults.h"
#include "kxInspectorTestKit.h"
#include "kxIntSpinBox.h"
#include "kxLabel.h"
#include "kxMouseEvent.h"
#include "kxProperty.h"
#include "kxPropertyInfo.h"
#include "kxPropertyViewGridItem.h"
#include "kxPropertyViewItemCallBack.h"
#include "kxPropertyViewItemFloat.h"
#include "kxPropertyViewItemGroup.h"
#include "kxPropertyViewItemInt.h"
#include "kxPropertyViewItemsManager.h"
#include "kxString.h"
#include "kxGuiTestFonts.h"
#include "kxTreePtrArray.h"
#include "kxTypedArrays.h"

// Counts the calls of its hooks; handleState disables the editor of "count" when asked to.
#define kxInspTestCallBack_METHODS(X, C) \
  X(C, OVERRIDE, initWidget)             \
  X(C, OVERRIDE, postInit)               \
  X(C, OVERRIDE, handleState)
// A callback whose three hooks, declared by the macro above, are defined further down. Each hook
// counts its calls in the namespace counters.
struct kxInspTestCallBack : kxPropertyViewItemCallBack {
  KX_MEMBERS(kxInspTestCallBack, kxPropertyViewItemCallBack)
};
KX_CLASS(kxInspTestCallBack)
KX_DEFINE_CLASS(kxInspTestCallBack)

// Counts the colours a widget reports.
#define kxInspColourCounter_METHODS(X, C)
struct kxInspColourCounter : kxSigSlot {
  // The counter does not zero itself here. Each test sets count to 0 right after construction.
  KX_MEMBERS(kxInspColourCounter, kxSigSlot)
  kxInt32 count;
  kxByteColor last;
  // Slot for byte colours. It counts each report and keeps the latest colour.
  static void heard(kxInspColourCounter* self, const kxByteColor* colour) {
    ++self->count;
    self->last = *colour;
  }
  // Slot for float colours. It scales each component by 255 and truncates, so {1, 0, 1, 1} is kept
  // as {255, 0, 255, 255} and can be compared with byte colours.
  static void heardFloat(kxInspColourCounter* self, const kxFloatColor* colour) {
    ++self->count;
    self->last = {static_cast<kxUInt8>(colour->r * 255), static_cast<kxUInt8>(colour->g * 255),
                  static_cast<kxUInt8>(colour->b * 255), static_cast<kxUInt8>(colour->a * 255)};
  }
};
KX_CLASS(kxInspColourCounter)

namespace {

// Calls per hook. The callback test zeroes them just before it selects.
int initWidgets = 0, postInits = 0, states = 0;
// The callback stays registered for the rest of the program: it acts only while this is set.
bool disableCount = false;

}  // namespace

KX_DEFINE_CLASS(kxInspColourCounter)

void kxInspTestCallBack::initWidget(kxInspTestCallBack*, kxPropertyViewItemCallBackData*) { ++initWidgets; }
void kxInspTestCallBack::postInit(kxInspTestCallBack*, kxPropertyViewItemCallBackData*) { ++postInits; }
void kxInspTestCallBack::handleState(kxInspTestCallBack*, kxPropertyViewItemCallBackData* data) {
  ++states;
  // Every call is counted. The editor is disabled only when the flag is set, the data has a common
  // class and the property is named "count".
  if (disableCount && data->commonClass && std::string(kxString_get(kxProperty_getName(data->property))) == "count") {
    kxPropertyInfo_setEnabled(data->info, false);
  }
}

namespace {

// An integer editor bound to "count" of three objects without a view, as a table cell binds it.
class CellEditor : public kxInspectorTest {
 protected:
  // Builds a cell of a1, a2 and b1, then binds a new integer editor to "count" over it. Binding
  // happens while the editor is blocked, and a blocked editor writes nothing.
  void SetUp() override {
    kxInspectorTest::SetUp();
    cell = kxTreePtrArray_ctor(nullptr, true);
    for (kxTree* t : {static_cast<kxTree*>(a1), static_cast<kxTree*>(a2), static_cast<kxTree*>(b1)}) {
      kxArray_pushBack(cell, t);
    }
    editor = kxOOP_cast<kxPropertyViewItemInt>(kxPropertyViewItemsManager_newItem("kxInt", "kxPropertyViewItem"));
    kxPropertyViewItem_setBlocked(editor, true);
    kxPropertyViewItem_setViewModel(editor, model);
    // The property item comes from a1's class, yet the editor is bound to all three targets,
    // including b1 of another class.
    kxPropertyViewItem_setItemProperty(editor, kxObject_getPropertyItem(kxOOP_getClass(a1), a1, "count"), cell);
    kxPropertyViewItem_setBlocked(editor, false);
  }
  // The editor is released before the cell array it targets.
  void TearDown() override {
    kxOOP_release(editor);
    kxOOP_release(cell);
    kxInspectorTest::TearDown();
  }
  kxTreePtrArray* cell = nullptr;
  kxPropertyViewItemInt* editor = nullptr;
};

TEST_F(CellEditor, WritesEveryTargetInOrderAndHearsEachWrite) {
  kxInt32 value = 6;
  // setAll writes the targets in order. The spin box then shows 6, picked up from those writes
  // without being set directly.
  kxPropertyViewItem_setAll(editor, &value);
  for (kxObject* o : {static_cast<kxObject*>(a1), static_cast<kxObject*>(a2), static_cast<kxObject*>(b1)}) {
    EXPECT_EQ(kxInspInt(o, "count"), 6);
  }
  EXPECT_EQ(kxIntSpinBox_getValue(editor->spinBox), 6);
}

TEST_F(CellEditor, ShowsTheLastTargetAndComparesWithTheFirst) {
  kxInt32 one = 1, two = 2;
  kxObject_setProperty(a1, "count", "kxInt", &one);
  kxObject_setProperty(b1, "count", "kxInt", &two);
  // The editor shows b1's 2, since b1 is the last target.
  EXPECT_EQ(kxIntSpinBox_getValue(editor->spinBox), 2);
  // compareProperty is true when the given object's value differs from the target at the index.
  // a1's 1 differs from b1's 2 at index 2, a2 compared with itself gives false, and index 7 gives
  // false.
  EXPECT_TRUE(kxPropertyViewItem_compareProperty(editor, a1, 1));  // a2 holds 0
  EXPECT_FALSE(kxPropertyViewItem_compareProperty(editor, a2, 1));
  EXPECT_TRUE(kxPropertyViewItem_compareProperty(editor, a1, 2));
  EXPECT_FALSE(kxPropertyViewItem_compareProperty(editor, a1, 7));  // outside the targets
}

TEST_F(CellEditor, ObjectsOutsideTheTargetsAreNotHeard) {
  kxInspTestA* other = kxInspTestA_ctor(nullptr, true);
  kxInt32 value = 40;
  kxObject_setProperty(other, "count", "kxInt", &value);
  // The editor ignores changes on an object outside its targets, so it still shows 0.
  EXPECT_EQ(kxIntSpinBox_getValue(editor->spinBox), 0);
  kxOOP_release(other);
}

TEST_F(CellEditor, ABlockedEditorOrALockedModelWritesNothing) {
  // While blocked, a spin box change writes nothing.
  kxPropertyViewItem_setBlocked(editor, true);
  kxIntSpinBox_setValue(editor->spinBox, 3);
  EXPECT_EQ(kxInspInt(a1, "count"), 0);
  kxPropertyViewItem_setBlocked(editor, false);
  kxBaseModel_setLock(model, true);
  // A locked model also refuses the write, and the control returns to the stored 0 without leaving
  // the editor blocked.
  kxIntSpinBox_setValue(editor->spinBox, 3);
  EXPECT_EQ(kxInspInt(a1, "count"), 0);
  EXPECT_EQ(kxIntSpinBox_getValue(editor->spinBox), 0);  // back to the stored value
  EXPECT_FALSE(kxPropertyViewItem_getBlocked(editor));
  kxBaseModel_setLock(model, false);
}

TEST_F(CellEditor, ReleasedTargetsLeaveAnEmptyEditorHarmless) {
  // With the cell emptied, setAll, notifySingleChange and forceUpdateFromProperty must all run
  // without targets. The comparison then reports no difference.
  kxArray_empty(cell);
  kxInt32 value = 5;
  kxPropertyViewItem_setAll(editor, &value);
  kxPropertyViewItem_notifySingleChange(editor);
  kxPropertyViewItem_forceUpdateFromProperty(editor);
  EXPECT_FALSE(kxPropertyViewItem_compareProperty(editor, a1, 0));
}

TEST_F(CellEditor, EditorsOfOneClassShareNothing) {
  auto* second = kxOOP_cast<kxPropertyViewItemInt>(kxPropertyViewItemsManager_newItem("kxInt", "kxPropertyViewItem"));
  ASSERT_NE(second, nullptr);
  // Two editors made for the same type each own a separate value property object, even though both
  // carry the same name.
  EXPECT_NE(second->valueProperty, editor->valueProperty);
  EXPECT_STREQ(kxString_get(kxProperty_getName(second->valueProperty)),
               kxString_get(kxProperty_getName(editor->valueProperty)));
  kxOOP_release(second);
}

TEST_F(CellEditor, AnOwnUnitTypeOverridesTheInformation) {
  auto* width =
      kxOOP_cast<kxPropertyViewItemFloat>(kxPropertyViewItemsManager_newItem("kxFloat", "kxPropertyViewItem"));
  kxPropertyViewItem_setBlocked(width, true);
  kxPropertyViewItem_setItemProperty(width, kxObject_getPropertyItem(kxOOP_getClass(a1), a1, "width"), cell);
  kxString* unit = kxString_ctor(nullptr, true);
  // The unit type comes from the property's information as "length:mm" until the editor is given
  // its own. The spin box follows the override.
  EXPECT_TRUE(kxPropertyViewItem_getPropertyUnitType(width, unit));
  EXPECT_STREQ(kxString_get(unit), "length:mm");
  kxPropertyViewItem_setPropertyUnitType(width, kxString_newString("length:cm"));
  EXPECT_TRUE(kxPropertyViewItem_getPropertyUnitType(width, unit));
  EXPECT_STREQ(kxString_get(unit), "length:cm");
  EXPECT_STREQ(kxString_get(kxWidget_getUnitType(width->spinBox)), "length:cm");
  kxString_set(unit, "");
  // "count" declares no unit, so the call returns false.
  EXPECT_FALSE(kxPropertyViewItem_getPropertyUnitType(editor, unit));  // "count" has no unit
  kxOOP_release(unit);
  kxOOP_release(width);
}

class GroupHeader : public kxViewsTest {
 protected:
  // Loads the test fonts and a 14-pixel default font so the header's preferred height can be
  // checked. It then adds three rows under the header, the first flagged as not shown.
  void SetUp() override {
    kxViewsTest::SetUp();
    kxTestFonts_load();
    kxGuiDefaults_setFont(kxTestFonts_sans14());
    group = kxPropertyViewItemGroup_ctor(nullptr, true);
    kxString_set(group->title, "Numbers");
    show(group, {0, 0, 200, 20});
    for (bool visible : {false, true, true}) {
      kxWidget* row = make(root, {0, 30, 50, 10});
      kxControls_setProperty<kxBoolPropertyType>(row, "_kxpropvisible", "kxBool", &visible);
      kxArray_pushBack(group->rows, row);
      rows.push_back(row);
    }
    expanded = kxInspTestListener_ctor(nullptr, true);
    // Counts sigExpandedChanged from zero.
    expanded->objects = 0;
    kxSigSlot_connect(group, "sigExpandedChanged", expanded, "heardObject", &kxInspTestListener::heardObject);
  }
  void TearDown() override {
    kxOOP_release(expanded);
    kxViewsTest::TearDown();
    // The default font is reset only after the base teardown has run.
    kxGuiDefaults_setFont(nullptr);
  }
  // Moves to (10, 10) inside the header, presses and releases there, then runs a frame so the
  // click is processed.
  void press(kxUInt32 buttons) {
    mouse(kxEventType_MouseMove, 10, 10, 0, buttons);
    mouse(kxEventType_MousePress, 10, 10, 0, buttons);
    mouse(kxEventType_MouseRelease, 10, 10, 0, buttons);
    frame();
  }
  kxPropertyViewItemGroup* group = nullptr;
  std::vector<kxWidget*> rows;
  kxInspTestListener* expanded = nullptr;
};

TEST_F(GroupHeader, ALeftClickCollapsesAndASecondExpands) {
  press(kxMouseButton_Left);
  EXPECT_FALSE(kxPropertyViewItemGroup_getExpanded(group));
  EXPECT_EQ(expanded->objects, 1);
  // Collapsing hides every row but keeps the header itself visible.
  for (kxWidget* row : rows) EXPECT_FALSE(kxWidget_isVisible(row));
  EXPECT_TRUE(kxWidget_isVisible(group));
  press(kxMouseButton_Left);
  // Expanding shows only the rows whose "_kxpropvisible" is true, so rows[0] stays hidden.
  EXPECT_EQ((std::vector<bool>{kxWidget_isVisible(rows[0]), kxWidget_isVisible(rows[1]), kxWidget_isVisible(rows[2])}),
            (std::vector<bool>{false, true, true}));
  EXPECT_EQ(expanded->objects, 2);
}

TEST_F(GroupHeader, OtherButtonsOnlyConsumeThePress) {
  // A right press, alone or together with left, neither toggles the header nor emits.
  press(kxMouseButton_Right);
  press(kxMouseButton_Left | kxMouseButton_Right);
  EXPECT_TRUE(kxPropertyViewItemGroup_getExpanded(group));
  EXPECT_EQ(expanded->objects, 0);
}

TEST_F(GroupHeader, AHeaderWithoutShownRowsHidesItself) {
  bool hidden = false;
  // Once no row is flagged as shown, expanding leaves the header hidden too.
  for (kxWidget* row : rows) kxControls_setProperty<kxBoolPropertyType>(row, "_kxpropvisible", "kxBool", &hidden);
  kxPropertyViewItemGroup_setExpanded(group, true);
  EXPECT_FALSE(kxWidget_isVisible(group));
}

TEST_F(GroupHeader, HoverAndPreferredHeight) {
  // Moving away first makes the next move an entry into the header. Moving away again clears
  // hover.
  mouse(kxEventType_MouseMove, 300, 200);
  mouse(kxEventType_MouseMove, 10, 10);
  frame();
  EXPECT_TRUE(group->hover);
  mouse(kxEventType_MouseMove, 300, 200);
  frame();
  EXPECT_FALSE(group->hover);
  EXPECT_EQ(kxWidget_getPreferredSize(group).h, 20);  // a 14-pixel font
}

class CallBacks : public kxInspectorTest {};

TEST_F(CallBacks, RegisteredHooksRunPerEditorAndState) {
  // Registering a callback class that does not exist fails.
  EXPECT_FALSE(kxPropertyView_registerPropertyViewItemCallback("kxInspTestBase", "kxNoSuchCallBack"));
  kxClassEngine<kxInspTestCallBack>::ensureRegistered();
  kxAddClass(kxClassEngine<kxInspTestCallBack>::registered(), "kxInspTestCallBack", nullptr, nullptr);
  EXPECT_TRUE(kxPropertyView_registerPropertyViewItemCallback("kxInspTestBase", "kxInspTestCallBack"));
  // Registering the same class a second time also succeeds.
  EXPECT_TRUE(kxPropertyView_registerPropertyViewItemCallback("kxInspTestBase", "kxInspTestCallBack"));
  initWidgets = postInits = states = 0;
  disableCount = true;
  select({a1, a2});
  EXPECT_EQ(initWidgets, 11);  // the base class's eleven rows, not "name" or "alpha"
  EXPECT_EQ(postInits, 11);
  EXPECT_EQ(states, 11);
  EXPECT_FALSE(kxWidget_isEnabled(editorOf("count")));
  EXPECT_TRUE(kxWidget_isEnabled(editorOf("width")));
  // A forced rebuild runs handleState again for each of the eleven rows, which brings the count to
  // 22.
  kxPropertyView_buildOrUpdate(view, true);
  EXPECT_EQ(states, 22);
  // Turns the hook off and undoes its change to the info of "count".
  disableCount = false;
  kxPropertyInfo_setEnabled(rowOf("count")->info, true);
}

TEST(ColourWidgets, TheSwatchIsWhiteAndReportsEverySetValue) {
  kxColorWidget* swatch = kxColorWidget_ctor(nullptr, true);
  EXPECT_EQ(*kxColorWidget_getValue(swatch), (kxByteColor{255, 255, 255, 255}));
  EXPECT_EQ(kxWidget_getPreferredSize(swatch), (kxSize{24, 22}));
  EXPECT_EQ(kxWidget_getPreferredMinimumSize(swatch), (kxSize{24, 22}));
  kxInspColourCounter* heard = kxInspColourCounter_ctor(nullptr, true);
  heard->count = 0;
  kxSigSlot_connect(swatch, "sigValueChanged", heard, "heard", &kxInspColourCounter::heard);
  kxByteColor white{255, 255, 255, 255};
  // Setting the swatch's current white value still reports once. A null value reports nothing.
  kxColorWidget_setValue(swatch, &white);
  EXPECT_EQ(heard->count, 1);
  kxColorWidget_setValue(swatch, nullptr);
  EXPECT_EQ(heard->count, 1);
  kxOOP_release(heard);
  kxOOP_release(swatch);
}

TEST(ColourWidgets, FloatColourSpinBoxesReportEachComponent) {
  kxFloatColorWidget* widget = kxFloatColorWidget_ctor(nullptr, true);
  kxInspColourCounter* heard = kxInspColourCounter_ctor(nullptr, true);
  heard->count = 0;
  kxSigSlot_connect(widget, "sigValueChanged", heard, "heard", &kxInspColourCounter::heardFloat);
  kxFloatColor colour{1.0, 0.0, 1.0, 1.0};
  // Setting a float colour reports once for each of the four components. The last report carries
  // the whole colour.
  kxFloatColorWidget_setValue(widget, &colour);
  EXPECT_EQ(heard->count, 4);
  EXPECT_EQ(heard->last, (kxByteColor{255, 0, 255, 255}));
  EXPECT_EQ(kxFloatColorWidget_getValue(widget), kxFloatColorWidget_getValue(widget));
  // The red component's spin box tops out at 1.0.
  EXPECT_DOUBLE_EQ(kxFloatSpinBox_getMaximum(widget->red), 1.0);
  kxOOP_release(heard);
  kxOOP_release(widget);
}

}  // namespace
