// Vector editors: the order and contents of their component and whole-vector signals, the range
// of a component, and the unit type shared by the components.
#include <string>
#include <vector>

#include "kxBaseDecorator.h"
#include "kxFloatSpinBox.h"
#include "kxGuiDefaults.h"
#include "kxGuiTestTree.h"
#include "kxKeys.h"
#include "kxLineEdit.h"
#include "kxMouseEvent.h"
#include "kxString.h"
#include "kxToolButton.h"
#include "kxVector2Widget.h"
#include "kxVector3Widget.h"
#include "kxcore.h"

namespace {

// Every slot appends to this log, and SetUp empties it before each test.
std::vector<std::string> vectorHeard;
// %g keeps the log short: 0.1 stays "0.1" and −9 billion becomes "-9e+09".
std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}
void onX(kxObject*, double v) { vectorHeard.push_back("x " + num(v)); }
void onY(kxObject*, double v) { vectorHeard.push_back("y " + num(v)); }
void onZ(kxObject*, double v) { vectorHeard.push_back("z " + num(v)); }
void onV3(kxObject*, const kxVector3* v) {
  vectorHeard.push_back("v " + num(v->x) + "," + num(v->y) + "," + num(v->z));
}
void onV2(kxObject*, const kxVector2* v) { vectorHeard.push_back("v " + num(v->x) + "," + num(v->y)); }
void onUnit(kxObject*) { vectorHeard.push_back("unit"); }

class VectorWidgets : public kxGuiTest {
 protected:
  // kxcoreMain runs once for the whole suite, before any test sets a unit type.
  static void SetUpTestSuite() {
    kxGuiTest::SetUpTestSuite();
    kxcoreMain();  // the standard unit types
  }
  void SetUp() override {
    vectorHeard.clear();
    look = new kxGuiTestKestrixLook;  // the arrows' and buttons' images
    receiver = kxObject_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 400, 40});
    v3 = make<kxVector3Widget>(root, {0, 0, 400, 24});
    // The editor and its three spin boxes are refitted so the arrow buttons have real positions
    // for the mouse tests.
    kxWidget_refit(v3);
    for (kxWidget* w : {static_cast<kxWidget*>(v3->xSpinBox), static_cast<kxWidget*>(v3->ySpinBox),
                        static_cast<kxWidget*>(v3->zSpinBox)})
      kxWidget_refit(w);
    kxSigSlot_connect(v3, "sigValueXChanged", receiver, "onX", &onX);
    kxSigSlot_connect(v3, "sigValueYChanged", receiver, "onY", &onY);
    kxSigSlot_connect(v3, "sigValueZChanged", receiver, "onZ", &onZ);
    kxSigSlot_connect(v3, "sigValueChanged", receiver, "onV", &onV3);
    kxSigSlot_connect(v3, "sigUnitTypeChanged", receiver, "onUnit", &onUnit);
    loop = new kxGuiTestLoop(root);
  }
  // Teardown goes in the reverse order of SetUp: the loop is deleted before the widget tree it
  // drives.
  void TearDown() override {
    delete loop;
    kxOOP_release(root);
    kxOOP_release(receiver);
    delete look;
    kxGuiTest::TearDown();
  }
  static std::string shown(kxFloatSpinBox* box) { return kxString_get(kxBaseSpinBox_getText(box)); }
  kxGuiTestKestrixLook* look = nullptr;
  kxObject* receiver = nullptr;
  kxWidget* root = nullptr;
  kxVector3Widget* v3 = nullptr;
  kxGuiTestLoop* loop = nullptr;
};

TEST_F(VectorWidgets, ANewEditorHoldsZeroInARowOfThree) {
  const kxVector3* v = kxVector3Widget_getValue(v3);
  EXPECT_EQ(v->x + v->y + v->z, 0);
  EXPECT_EQ(shown(v3->zSpinBox), "0");
  EXPECT_LT(v3->xSpinBox->rect.x, v3->ySpinBox->rect.x);
  EXPECT_LT(v3->ySpinBox->rect.x, v3->zSpinBox->rect.x);
}

// Each component reports its own value and then the whole vector with only the components set so
// far, so the y step already reads 1,2,0.
TEST_F(VectorWidgets, SettingTheVectorReportsEachComponentThenTheVectorSoFar) {
  kxVector3 v{1, 2, 3};
  kxVector3Widget_setValue(v3, &v);
  EXPECT_EQ(vectorHeard, (std::vector<std::string>{"x 1", "v 1,0,0", "y 2", "v 1,2,0", "z 3", "v 1,2,3"}));
  // Setting the editor's own current vector leaves the last entry unchanged.
  kxVector3Widget_setValue(v3, kxVector3Widget_getValue(v3));  // its own vector, unchanged
  EXPECT_EQ(vectorHeard.back(), "v 1,2,3");
  kxVector3Widget_setValue(v3, nullptr);
}

// One up-arrow click steps y by 0.1; x and z send nothing.
TEST_F(VectorWidgets, AnArrowOnOneComponentReportsOnlyThatComponent) {
  kxPoint p = kxWidget_getAbsolutePos(v3->ySpinBox->upButton);
  loop->mouse(kxEventType_MouseMove, p.x + 2, p.y + 2);
  loop->mouse(kxEventType_MousePress, p.x + 2, p.y + 2);
  loop->mouse(kxEventType_MouseRelease, p.x + 2, p.y + 2, 0);
  loop->frame();
  EXPECT_EQ(vectorHeard, (std::vector<std::string>{"y 0.1", "v 0,0.1,0"}));
  kxWidget_releaseFocus(v3->ySpinBox->lineEdit);
}

// The typed −1e10 is clamped to −9e9 when Return commits it.
TEST_F(VectorWidgets, AComponentIsLimitedToNineBillion) {
  kxWidget_requestFocus(v3->xSpinBox->lineEdit);
  kxBaseSpinBox_selectAll(v3->xSpinBox, false);
  loop->type("-1e10");
  loop->key(kxEventType_KeyPress, kxKey_Return);
  loop->frame();
  EXPECT_EQ(vectorHeard, (std::vector<std::string>{"x -9e+09", "v -9e+09,0,0"}));
  EXPECT_EQ(shown(v3->xSpinBox), "-9e+09");
  kxWidget_releaseFocus(v3->xSpinBox->lineEdit);
}

// A unit change re-sends each component and the unchanged vector before the unit signal. The
// values stay in the base unit (0.5), while the text shows the converted 500 mm.
TEST_F(VectorWidgets, TheUnitTypeIsSharedAndValuesStayInTheBaseUnit) {
  kxVector3 v{0.5, 1, 0};
  kxVector3Widget_setValue(v3, &v);
  vectorHeard.clear();
  kxWidget_setUnitType(v3, "length:mm");
  EXPECT_EQ(vectorHeard,
            (std::vector<std::string>{"x 0.5", "v 0.5,1,0", "y 1", "v 0.5,1,0", "z 0", "v 0.5,1,0", "unit"}));
  EXPECT_EQ(shown(v3->xSpinBox), "500 mm");
  EXPECT_EQ(shown(v3->zSpinBox), "0 mm");
  EXPECT_STREQ(kxString_get(kxWidget_getUnitType(v3)), "length:mm");
}

// The two-component editor sends the same component-then-vector sequence over x and y.
TEST_F(VectorWidgets, TheTwoComponentEditorReportsItsPair) {
  auto* v2 = make<kxVector2Widget>(root, {0, 30, 200, 24});
  kxSigSlot_connect(v2, "sigValueXChanged", receiver, "onX", &onX);
  kxSigSlot_connect(v2, "sigValueYChanged", receiver, "onY", &onY);
  kxSigSlot_connect(v2, "sigValueChanged", receiver, "onV", &onV2);
  kxVector2 v{4, 5};
  kxVector2Widget_setValue(v2, &v);
  EXPECT_EQ(vectorHeard, (std::vector<std::string>{"x 4", "v 4,0", "y 5", "v 4,5"}));
  EXPECT_EQ(kxVector2Widget_getValue(v2)->y, 5);
}

}  // namespace
