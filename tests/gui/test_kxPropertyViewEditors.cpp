// The built-in editors in an inspector over two objects: what the user types or picks reaches
// every target in the property's form, outside changes show, disagreeing axes are marked.
#include <cmath>

#include "kxCheckBox.h"
#include "kxColorWidget.h"
#include "kxComboBox.h"
#include "kxFileDirChooser.h"
#include "kxFloatSpinBox.h"
#include "kxInspectorTestKit.h"
#include "kxIntSpinBox.h"
#include "kxKeys.h"
#include "kxLineEdit.h"
#include "kxPalette.h"
#include "kxPropertyViewItemBool.h"
#include "kxPropertyViewItemDirChooser.h"
#include "kxPropertyViewItemFloat.h"
#include "kxPropertyViewItemFloatColor.h"
#include "kxPropertyViewItemInt.h"
#include "kxPropertyViewItemString.h"
#include "kxPropertyViewItemStringsequence.h"
#include "kxPropertyViewItemText.h"
#include "kxPropertyViewItemVector3.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxStringSequence.h"
#include "kxTextWidget.h"
#include "kxVector3Widget.h"

namespace {

// Narrows a generic row editor to its concrete class E, so a test can reach that editor's inner
// widgets.
template <class E>
E* as(kxPropertyViewItem* editor) {
  return kxOOP_cast<E>(editor);
}

class Editors : public kxInspectorTest {
 protected:
  // Every test starts with a1 and a2 selected, so each edit has to reach two targets.
  void SetUp() override {
    kxInspectorTest::SetUp();
    select({a1, a2});
  }
  void setVector(kxObject* object, kxVector3 v) { kxObject_setProperty(object, "pos3", "kxVector3", &v); }
  // A spin box counts as marked when its line edit has its own palette whose FieldText colour has
  // red 255 and green 0. A box without its own palette counts as unmarked.
  bool red(kxFloatSpinBox* box) {
    kxPalette* own = box->lineEdit->palette;
    const kxByteColor* ink = own ? kxPalette_getColor(own, kxPaletteRole_FieldText) : nullptr;
    return ink && ink->r == 255 && ink->g == 0;
  }
};

TEST_F(Editors, TypedNumbersReachEveryTargetInTheirUnit) {
  typeInto(as<kxPropertyViewItemInt>(editorOf("count"))->spinBox->lineEdit, "42");
  key(kxKey_Return);
  EXPECT_EQ(kxInspInt(a1, "count"), 42);
  EXPECT_EQ(kxInspInt(a2, "count"), 42);
  kxFloatSpinBox* width = as<kxPropertyViewItemFloat>(editorOf("width"))->spinBox;
  EXPECT_STREQ(kxString_get(kxWidget_getUnitType(width)), "length:mm");
  // The spin box takes millimetres, as its unit type says, while the property stores the converted
  // value, so typing 50 stores 0.05.
  typeInto(width->lineEdit, "50");
  key(kxKey_Return);
  EXPECT_DOUBLE_EQ(kxInspFloat(a1, "width"), 0.05);  // 50 mm
  EXPECT_DOUBLE_EQ(kxInspFloat(a2, "width"), 0.05);
}

TEST_F(Editors, IntegersStayInsideTheirRange) {
  kxIntSpinBox* box = as<kxPropertyViewItemInt>(editorOf("count"))->spinBox;
  // The range is symmetric, so INT32_MIN itself lies outside it.
  EXPECT_EQ(kxIntSpinBox_getMinimum(box), -2147483647);
  EXPECT_EQ(kxIntSpinBox_getMaximum(box), 2147483647);
  typeInto(box->lineEdit, "-2147483647");
  key(kxKey_Return);
  EXPECT_EQ(kxInspInt(a1, "count"), -2147483647);
  typeInto(box->lineEdit, "-2147483648");  // outside: the spin box reads no number
  key(kxKey_Return);
  // The only check is that INT32_MIN was not stored. Whatever the failed read left behind is not
  // examined.
  EXPECT_NE(kxInspInt(a1, "count"), INT32_MIN);
  typeInto(box->lineEdit, "abc");
  key(kxKey_Return);
  // Text that is not a number ends up stored as 0.
  EXPECT_EQ(kxInspInt(a1, "count"), 0);
}

TEST_F(Editors, AClickTogglesTheFlagOfEveryTarget) {
  kxCheckBox* box = as<kxPropertyViewItemBool>(editorOf("on"))->checkBox;
  kxPoint at = kxWidget_getAbsolutePos(box);
  // Clicks 8 pixels in from the check box's left edge, at half its height.
  click(at.x + 8, at.y + kxWidget_getHeight(box) / 2);
  bool on1 = false, on2 = false;
  kxObject_getProperty(a1, "on", "kxBool", &on1);
  kxObject_getProperty(a2, "on", "kxBool", &on2);
  EXPECT_TRUE(on1);
  EXPECT_TRUE(on2);
}

TEST_F(Editors, AStringIsWrittenOnReturnOnly) {
  kxLineEdit* edit = as<kxPropertyViewItemString>(editorOf("label"))->lineEdit;
  typeInto(edit, "hello");
  // Typing alone writes nothing. The string is committed only by Return.
  EXPECT_EQ(kxInspText(a1, "label"), "");
  key(kxKey_Return);
  EXPECT_EQ(kxInspText(a1, "label"), "hello");
  EXPECT_EQ(kxInspText(a2, "label"), "hello");
}

TEST_F(Editors, ATextIsWrittenWhenItsAreaLosesTheFocus) {
  kxTextWidget* area = as<kxPropertyViewItemText>(editorOf("notes"))->textWidget;
  // The text editor is given a tall area of at least 200 pixels.
  EXPECT_GE(kxWidget_getHeight(area), 200);
  kxWidget_requestFocus(area->viewPort);
  typeText("me");
  // Inside the text area, Return inserts a newline rather than committing, which gives "me\nmo".
  key(kxKey_Return);
  typeText("mo");
  EXPECT_EQ(kxInspText(a1, "notes"), "");
  // Moving focus to another editor is what commits the text to both targets.
  kxWidget_requestFocus(as<kxPropertyViewItemString>(editorOf("label"))->lineEdit);
  EXPECT_EQ(kxInspText(a1, "notes"), "me\nmo");
  EXPECT_EQ(kxInspText(a2, "notes"), "me\nmo");
  const char* outside = "from outside";
  // An outside write to a2 shows in the area, because the editor displays the last target.
  kxObject_setProperty(a2, "notes", "kxText", &outside);
  EXPECT_STREQ(kxString_get(kxTextWidget_getText(area)), "from outside");
}

TEST_F(Editors, ChoosingAnEntryWritesTheWholeSequence) {
  kxStringSequence* sequence = kxStringSequence_ctor(nullptr, true);
  kxStringArray* strings = kxStringArray_ctor(nullptr, true);
  for (const char* s : {"low", "mid", "high"}) kxArray_pushBack(strings, kxString_newString(s));
  kxStringSequence_setStringArray(sequence, strings);  // the sequence holds the array
  kxStringSequence_setCurrentIndex(sequence, 0);
  kxObject_setProperty(a2, "mode", "kxStringSequence", sequence);  // a1's sequence stays empty
  kxComboBox* combo = as<kxPropertyViewItemStringsequence>(editorOf("mode"))->comboBox;
  // The combo box lists a2's three entries at index 0, since a2 is the last target.
  EXPECT_EQ(kxComboBox_getCount(combo), 3);
  EXPECT_EQ(kxComboBox_getCurrentIndex(combo), 0);
  // Picking index 2 writes a whole sequence to every target. a1, whose sequence was empty, ends up
  // with all three strings and index 2 too.
  kxComboBox_setCurrentIndex(combo, 2);
  for (kxObject* target : {static_cast<kxObject*>(a1), static_cast<kxObject*>(a2)}) {
    kxStringSequence* stored = nullptr;
    kxObject_getProperty(target, "mode", "kxStringSequence", &stored);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(kxStringSequence_getCurrentIndex(stored), 2);
    EXPECT_EQ(kxContainer_getSize(kxStringSequence_getStringArray(stored)), 3);
  }
  kxOOP_release(sequence);
}

TEST_F(Editors, PathsAreWrittenAtTheEndOfAnEdit) {
  // Both path editors wrap a kxFileDirChooser. Only its type, file or directory, tells them apart.
  kxPropertyViewItemFileChooser* file = as<kxPropertyViewItemFileChooser>(editorOf("file"));
  auto* dir = as<kxPropertyViewItemDirChooser>(editorOf("dir"));
  ASSERT_NE(dir, nullptr);
  EXPECT_EQ(kxFileDirChooser_getType(file->chooser), kxFileDirChooserType_File);
  EXPECT_EQ(kxFileDirChooser_getType(dir->chooser), kxFileDirChooserType_Directory);
  typeInto(file->chooser->lineEdit, "/tmp/a.txt");
  key(kxKey_Return);
  typeInto(dir->chooser->lineEdit, "/tmp");
  key(kxKey_Return);
  // Each path landed on its own Return, and each reached its target.
  EXPECT_EQ(kxInspText(a1, "file"), "/tmp/a.txt");
  EXPECT_EQ(kxInspText(a2, "dir"), "/tmp");
}

TEST_F(Editors, VectorAxesAreWrittenAndMarkedOneByOne) {
  setVector(a1, {1, 2, 3});
  setVector(a2, {1, 5, 3});
  select({a1, a2});
  kxVector3Widget* widget = as<kxPropertyViewItemVector3>(editorOf("pos3"))->vectorWidget;
  // Only the y axis differs, 2 against 5, so only the y spin box is marked.
  EXPECT_FALSE(red(widget->xSpinBox));
  EXPECT_TRUE(red(widget->ySpinBox));
  EXPECT_FALSE(red(widget->zSpinBox));
  EXPECT_DOUBLE_EQ(kxFloatSpinBox_getValue(widget->ySpinBox), 5);  // the last target's
  // Writing x sets x on both targets but keeps each target's own y and z. Axes are written one at
  // a time, not as a whole vector.
  kxFloatSpinBox_setValue(widget->xSpinBox, 4);
  kxVector3 v1 = kxInspVector3(a1, "pos3"), v2 = kxInspVector3(a2, "pos3");
  EXPECT_EQ((std::vector<double>{v1.x, v1.y, v1.z}), (std::vector<double>{4, 2, 3}));
  EXPECT_EQ((std::vector<double>{v2.x, v2.y, v2.z}), (std::vector<double>{4, 5, 3}));
  kxFloatSpinBox_setValue(widget->ySpinBox, 7);
  EXPECT_EQ(kxInspVector3(a1, "pos3").y, 7);
  EXPECT_TRUE(red(widget->ySpinBox));  // marks stay until the next conflict check
  // This loop runs the conflict check. Both y values are now 7, so the mark clears.
  loop();
  EXPECT_FALSE(red(widget->ySpinBox));
}

TEST_F(Editors, NanAxesAlwaysDiffer) {
  // NaN never equals itself, so identical NaN x values still count as a conflict.
  setVector(a1, {NAN, 0, 0});
  setVector(a2, {NAN, 0, 0});
  select({a1, a2});
  EXPECT_TRUE(red(as<kxPropertyViewItemVector3>(editorOf("pos3"))->vectorWidget->xSpinBox));
}

TEST_F(Editors, FloatColoursShowWrappedAndAreWrittenInSteps) {
  struct Case {
    double component;
    int shown;
  };
  // Each component is scaled by 255, truncated toward zero and wrapped into a byte. 0.5 gives
  // 127.5, so 127. 1.2 gives 306, less 256 leaves 50. -0.1 gives -25, plus 256 is 231.
  for (Case c : {Case{0.5, 127}, Case{1.0, 255}, Case{0.0, 0}, Case{1.2, 50}, Case{-0.1, 231}, Case{1e300, 0}}) {
    EXPECT_EQ(kxPropertyViewItemFloatColor_byteOf(c.component), c.shown) << c.component;
  }
  kxFloatColor colour{0.5, 1.0, 0.0, 1.0};
  kxObject_setProperty(a2, "tint", "kxFloatColor", &colour);
  kxColorWidget* swatch = as<kxPropertyViewItemFloatColor>(editorOf("tint"))->colorWidget;
  // The swatch shows a2's colour, the last target: 0.5 becomes 127 and 1.0 becomes 255.
  EXPECT_EQ(*kxColorWidget_getValue(swatch), (kxByteColor{127, 255, 0, 255}));
  kxByteColor picked{127, 255, 0, 255};
  // A picked byte colour is written back to every target as byte/255, so a1 gets 127/255 rather
  // than the 0.5 that a2 held.
  kxColorWidget_setValue(swatch, &picked);
  kxFloatColor* stored = nullptr;
  kxObject_getProperty(a1, "tint", "kxFloatColor", &stored);
  ASSERT_NE(stored, nullptr);
  EXPECT_DOUBLE_EQ(stored->r, 127 / 255.0);
  EXPECT_DOUBLE_EQ(stored->g, 1.0);
}

}  // namespace
