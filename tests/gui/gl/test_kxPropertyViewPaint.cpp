// What the inspector draws: group bars in the title colour, a red name for a row whose objects
// disagree, the colour swatch of a float colour and the editors' fields.
#include "kxBaseModel.h"
#include "kxByteColor.h"
#include "kxColorWidget.h"
#include "kxControlsPaintTest.h"
#include "kxFloatColor.h"
#include "kxFloatColorPropertyType.h"
#include "kxLabel.h"
#include "kxModel.h"
#include "kxModelNode.h"
#include "kxPalette.h"
#include "kxPropertyContainers.h"
#include "kxPropertyTypes.h"
#include "kxPropertyView.h"
#include "kxPropertyViewGridItem.h"
#include "kxPropertyViewItemContainer.h"
#include "kxPropertyViewItemContainerArray.h"
#include "kxPropertyViewItemFloatColor.h"
#include "kxPropertyViewItemGroup.h"
#include "kxString.h"
#include "kxVector3PropertyType.h"
#include "kxcore.h"
#include "kxgui.h"
#include "kxmodels.h"

// A node with a few properties of the editors' types.
#define kxPaintTestNode_METHODS(X, C) X(C, OVERRIDE, initProperties)
// A model node whose only method of its own is initProperties, listed in kxPaintTestNode_METHODS
// as an override; the test fills two of these and selects both.
struct kxPaintTestNode : kxModelNode {
  KX_MEMBERS(kxPaintTestNode, kxModelNode)
};
KX_CLASS(kxPaintTestNode)
KX_DEFINE_CLASS(kxPaintTestNode)

void kxPaintTestNode::initProperties(kxClassRecord* record) {
  // Each type named by the rows below is registered first, before kxObject_addProperty refers to
  // it by name such as "kxInt" or "kxFloatColor".
  kxClassEngine<kxIntPropertyType>::ensureRegistered();
  kxClassEngine<kxFloatPropertyType>::ensureRegistered();
  kxClassEngine<kxBoolPropertyType>::ensureRegistered();
  kxClassEngine<kxVector3PropertyType>::ensureRegistered();
  kxClassEngine<kxFloatColorPropertyType>::ensureRegistered();
  struct Row {
    const char* name;
    const char* category;
    const char* type;
  };
  // Five properties in two categories; "on" gets no kxObject_setPropertyInfo call below, so only
  // the other four receive display names and groups.
  for (Row r : {Row{"count", "numbers", "kxInt"}, Row{"width", "numbers", "kxFloat"}, Row{"on", "numbers", "kxBool"},
                Row{"position", "look", "kxVector3"}, Row{"tint", "look", "kxFloatColor"}}) {
    kxObject_addProperty(record, r.name, r.category, r.type, {}, {}, 0, "kxPaintTestNode", nullptr, nullptr, nullptr);
  }
  // The fourth argument puts each row under the "Numbers" or "Look" group; width alone carries
  // "length:mm" in the last field.
  kxObject_setPropertyInfo("kxPaintTestNode", "count", "Count", "Numbers", "", "", "");
  kxObject_setPropertyInfo("kxPaintTestNode", "width", "Width", "Numbers", "", "", "length:mm");
  kxObject_setPropertyInfo("kxPaintTestNode", "position", "Position", "Look", "", "", "");
  kxObject_setPropertyInfo("kxPaintTestNode", "tint", "Tint", "Look", "", "", "");
}

namespace {

class PropertyViewPaint : public ControlsPaint {
 protected:
  void SetUp() override {
    ControlsPaint::SetUp();
    kxmodelsClassInit();
    kxcoreMain();
    kxguiMain();
    model = kxModel_ctor(nullptr, true);
    kxBaseClass_ref(model);
    // Both nodes share the same tint but get counts 3 and 4, so only the count row has objects
    // that disagree; both are selected, so the view edits two objects at once.
    for (kxInt32 count : {3, 4}) {
      kxPaintTestNode* node = kxPaintTestNode_ctor(nullptr, true);
      kxObject_setProperty(node, "count", "kxInt", &count);
      kxFloatColor tint{0.0, 0.5, 1.0, 1.0};
      kxObject_setProperty(node, "tint", "kxFloatColor", &tint);
      kxBaseModel_addObject(model, node, true);
      kxBaseModel_addObjectSelection(model, node);
    }
    // The view is bound to the model only after both nodes are added and selected.
    view = control<kxPropertyView>({0, 0, 320, 300});
    kxBaseView_setViewModel(view, model);
  }
  void TearDown() override {
    // The view is released before the model it shows.
    kxOOP_release(view);
    kxOOP_release(model);
    ControlsPaint::TearDown();
  }
  // Finds a row by its property name across every container and its items, and returns nullptr
  // when none matches; callers here dereference the result unchecked.
  kxPropertyViewGridItem* row(const char* name) {
    for (kxInt32 c = 0; c < kxContainer_getSize(view->containers); ++c) {
      auto* container = static_cast<kxPropertyViewItemContainer*>(kxArray_getAt(view->containers, c));
      for (kxInt32 i = 0; i < kxPropertyViewItemContainer_count(container); ++i) {
        kxPropertyViewGridItem* item = kxPropertyViewItemContainer_getItem(container, i);
        if (std::string(kxString_get(kxProperty_getName(item->property))) == name) return item;
      }
    }
    return nullptr;
  }
  // Whether some pixel of the rectangle has the colour.
  bool holds(kxRect r, kxGLPixel colour) {
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (at(x, y) == colour) return true;
    return false;
  }
  // Absolute position plus the widget's size, so the rectangle can be read with at() in frame
  // coordinates.
  kxRect rectOf(kxWidget* widget) {
    kxPoint p = kxWidget_getAbsolutePos(widget);
    return {p.x, p.y, kxWidget_getWidth(widget), kxWidget_getHeight(widget)};
  }

  kxModel* model = nullptr;
  kxPropertyView* view = nullptr;
};

TEST_F(PropertyViewPaint, GroupsConflictsAndSwatchesShow) {
  paint(view, 320, 300, "-layout");  // the first frame lays the rows out
  paint(view, 320, 300);
  // The test reads container 1 as the numbers group; its group widget is the bar checked below.
  auto* numbers = static_cast<kxPropertyViewItemContainer*>(kxArray_getAt(view->containers, 1));
  kxRect bar = rectOf(numbers->group);
  ASSERT_GT(bar.w, 200);  // the bar reaches over both columns
  const kxByteColor* title = kxPalette_getColor(kxWidget_getPalette(numbers->group), kxPaletteRole_TitleActive);
  // A pixel 3 in from the bar's right end and 2 down must be the palette's active title colour,
  // which also shows the bar fills to its right edge.
  EXPECT_EQ(at(bar.x + bar.w - 3, bar.y + 2), kxPx(title->r, title->g, title->b));
  EXPECT_TRUE(holds(rectOf(row("count")->label), kxPx(255, 0, 0)));  // 3 against 4
  // Width is set on neither node, so both hold the same value and its name is not drawn in red.
  EXPECT_FALSE(holds(rectOf(row("width")->label), kxPx(255, 0, 0)));
  kxRect swatch = rectOf(kxOOP_cast<kxPropertyViewItemFloatColor>(row("tint")->editor)->colorWidget);
  // The tint's green of 0.5 gives 127.5 of 255, and the swatch's centre pixel shows 127.
  EXPECT_EQ(at(swatch.x + swatch.w / 2, swatch.y + swatch.h / 2), kxPx(0, 127, 255));
  // Two objects, because SetUp added both nodes to the selection.
  EXPECT_EQ(std::string(kxString_get(kxLabel_getText(view->infoLabel))),
            "Property of 2 objects of type: kxPaintTestNode");
}

}  // namespace
