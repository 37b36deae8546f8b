// The hover looks of the controls inside the real main window, the pointer moved by events pushed
// into its GUI manager and frames run by its loop: the main window consumes every move that
// bubbles up to it, and the control entered must still show its hover look.
#include <functional>
#include <string>
#include <vector>

#include "kxByteColor.h"
#include "kxCheckBox.h"
#include "kxComboBox.h"
#include "kxControlsPaintTest.h"
#include "kxDecorator.h"
#include "kxGuiManager.h"
#include "kxLineEdit.h"
#include "kxMainWindow.h"
#include "kxMouseEvent.h"
#include "kxPalette.h"
#include "kxPropertyViewItemGroup.h"
#include "kxPushButton.h"
#include "kxRadioButton.h"
#include "kxSlider.h"
#include "kxSplitterHandle.h"
#include "kxString.h"
#include "kxToolButton.h"

namespace {

constexpr int kW = 320, kH = 120;
// Where each control stands: on the main window, away from its top-left corner.
constexpr kxRect kAt{40, 30, 120, 30};

class HoverPaint : public ControlsPaint {
 protected:
  void SetUp() override {
    ControlsPaint::SetUp();
    window = kxMainWindow_ctor(nullptr, true);
    kxRect all{0, 0, kW, kH};
    kxWidget_setRect(window, &all);
  }
  void TearDown() override {
    pointer(kxEventType_MouseMove, -5, -5);
    kxOOP_release(window);
    ControlsPaint::TearDown();
  }
  // One mouse event at window (x, y) and the frame that routes it.
  void pointer(kxInt32 type, int x, int y) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    kxMouseEvent_mouseEvent(e, nullptr, type, 0, kxMouseButton_Left, x, y);
    kxGuiManager_pushEvent(window->guiManager, e);
    kxGuiManager_loop(window->guiManager);
  }
  // The pixels of the control's place as the window paints them now.
  std::vector<kxGLPixel> look(const std::string& suffix) {
    paint(window, kW, kH, suffix.c_str());
    std::vector<kxGLPixel> out;
    for (int y = kAt.y; y < kAt.y + kAt.h; ++y)
      for (int x = kAt.x; x < kAt.x + kAt.w; ++x) out.push_back(at(x, y));
    return out;
  }
  template <class W>
  W* place() {
    W* w = control<W>(kAt);
    kxTree_addChild(window, w);
    return w;
  }
  kxGLPixel face(kxInt32 amount) {
    kxByteColor c = kxByteColor_lighter(kxDecorator_roleColor(kxPaletteRole_ButtonFace), amount);
    return kxPx(c.r, c.g, c.b);
  }

  kxMainWindow* window = nullptr;
};

kxString* text(const char* t) { return kxString_newString(t); }

// The push button's face: 20 lighter under the pointer, 80 while pressed there; leaving it
// ends the press and the hover.
TEST_F(HoverPaint, APushButtonFaceIsLighterUnderThePointerAndMoreSoPressedThere) {
  auto* button = place<kxPushButton>();
  kxBaseButton_setText(button, text("Next"));
  const int cx = kAt.x + kAt.w / 2, cy = kAt.y + kAt.h / 2;
  const int px = kAt.x + 4, py = kAt.y + kAt.h / 2;  // beside the text, inside the border
  pointer(kxEventType_MouseMove, 5, 5);
  look("-away");
  EXPECT_EQ(at(px, py), face(0));
  pointer(kxEventType_MouseMove, cx, cy);
  look("-hovered");
  EXPECT_EQ(at(px, py), face(20));
  pointer(kxEventType_MousePress, cx, cy);
  look("-pressed");
  EXPECT_EQ(at(px, py), face(80));
  pointer(kxEventType_MouseMove, 5, 5);
  look("-left");
  EXPECT_EQ(at(px, py), face(0));
  pointer(kxEventType_MouseRelease, 5, 5);
}

// Every control with a hover look shows it while the pointer rests on it, and only then.
TEST_F(HoverPaint, EveryControlWithAHoverLookShowsItUnderThePointerOnly) {
  const std::vector<std::pair<std::string, std::function<kxWidget*()>>> controls = {
      {"PushButton", [&] { auto* w = place<kxPushButton>(); kxBaseButton_setText(w, text("Next")); return w; }},
      {"CheckBox", [&] { auto* w = place<kxCheckBox>(); kxBaseButton_setText(w, text("Icon")); return w; }},
      {"RadioButton", [&] { auto* w = place<kxRadioButton>(); kxBaseButton_setText(w, text("Full")); return w; }},
      {"ToolButton", [&] { auto* w = place<kxToolButton>(); kxBaseButton_setText(w, text("Open")); return w; }},
      {"LineEdit", [&] { auto* w = place<kxLineEdit>(); kxLineEdit_setText(w, text("here")); return w; }},
      {"ComboBox", [&] {
         auto* w = place<kxComboBox>();
         kxComboBox_addElement(w, text("English"), nullptr, nullptr);
         return w;
       }},
      {"Slider", [&] { return place<kxSlider>(); }},
      {"SplitterHandle", [&] { return place<kxSplitterHandle>(); }},
      {"PropertyViewItemGroup", [&] { return place<kxPropertyViewItemGroup>(); }},
  };
  for (const auto& [name, make] : controls) {
    SCOPED_TRACE(name);
    kxWidget* w = make();
    pointer(kxEventType_MouseMove, 5, 5);
    std::vector<kxGLPixel> away = look("-" + name + "-away");
    pointer(kxEventType_MouseMove, kAt.x + kAt.w / 2, kAt.y + kAt.h / 2);
    EXPECT_NE(look("-" + name + "-hovered"), away);
    pointer(kxEventType_MouseMove, 5, 5);
    EXPECT_EQ(look("-" + name + "-left"), away);
    kxTree_setParent(w, nullptr);
  }
}

}  // namespace
