// What a message box shows: the icon of its kind left of its text, nothing there for other kinds.
#include <functional>
#include <string>
#include <vector>

#include "kxControlsPaintTest.h"
#include "kxGuiManager.h"
#include "kxMessageBox.h"
#include "kxMouseEvent.h"
#include "kxPalette.h"
#include "kxPicture.h"
#include "kxString.h"
#include "kxTypedArrays.h"

namespace {

// A slot is a plain function pointer and cannot capture, so runAfterFrame forwards to this
// std::function. Each case sets it before running the box and clears it afterwards.
std::function<void()> afterFrame;

void runAfterFrame(kxObject*) {
  if (afterFrame) afterFrame();
}

// True when r lies wholly within outer; edges may touch.
bool inside(const kxRect& r, const kxRect& outer) {
  return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
}

TEST_F(ControlsPaint, AMessageBoxShowsTheIconOfItsKind) {
  kxGLPixel iconArea[2];
  // Kind 4 fills slot 0 and kind 0 fills slot 1, so the two centres can be compared after the
  // loop.
  for (kxInt32 kind : {4, 0}) {
    kxMessageBox* box = kxMessageBox_ctor(nullptr, true);
    kxMessageBox_init(box, nullptr, kind, kxString_newString("Installer"),
                      kxString_newString("The installation failed."), kxMessageBoxButton_Ok | kxMessageBoxButton_Cancel);
    kxWidget_resizeToContent(box);
    kxWidget_setVisible(box, true);  // exec shows it
    // Validating lays the box out, so the picture's position and size are final before they are
    // read.
    kxWidget_validate(box);
    kxPtrArray* pictures = kxPtrArray_ctor(nullptr, true);
    kxTree_getAllChildren(box, "kxPicture", pictures);
    auto* picture = static_cast<kxWidget*>(kxArray_getAt(pictures, 0));
    kxPoint where = kxWidget_getAbsolutePos(picture);
    kxSize size = kxWidget_getSize(picture);
    kxOOP_release(pictures);
    kxSize whole = kxWidget_getSize(box);
    paint(box, whole.w, whole.h, ("-kind" + std::to_string(kind)).c_str());
    // The pixel sampled is the centre of the picture's place as laid out.
    iconArea[kind ? 0 : 1] = at(where.x + size.w / 2, where.y + size.h / 2);
    if (kind) {
      EXPECT_GE(size.w, 48);
    }
    kxOOP_release(box);
  }
  EXPECT_NE(iconArea[0], iconArea[1]);  // the critical icon's centre differs from the empty picture
}


// Messages too long for the window, run as the installer runs its fatal error: the box stands
// whole inside the 500 x 450 window with its title bar, its icon, its lines of text and its Ok
// button drawn where they are, and a click on Ok answers Ok. Lines more than the window holds
// scroll: those in view are drawn, the others wait below.
TEST_F(ControlsPaint, AMessageLongerThanTheWindowShowsInsideItAndItsOkAnswers) {
  kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
  kxGuiManager_setPainter(manager, newWindowPainter());  // handed over
  kxWidget* window = control<kxWidget>({0, 0, 500, 450});
  kxGuiManager_setMainWidget(manager, window);
  kxObject* listener = kxObject_ctor(nullptr, true);
  // sigEndLoop fires after each frame of this manager's loop, which runs afterFrame from inside
  // the nested loop of kxMessageBox_critical.
  kxSigSlot_connect(manager, "sigEndLoop", listener, "afterFrame", &runAfterFrame);
  const std::string paths =
      "Error writing: /home/someone/Applications/KestrelNotes/data/notes.txt to: /home/someone/Applications/KestrelNotes/data";
  std::string many;
  for (int i = 0; i < 40; ++i) many += "Line " + std::to_string(i) + " of a message that goes on and on. ";
  const struct {
    const char* what;
    std::string text;
    bool scrolls;
  } cases[] = {{"two paths", paths, false}, {"forty sentences", many, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kxRect box{}, icon{}, ok{};
    int lines = 0, shown = 0, inked = 0;
    kxGLPixel title{}, badge{}, okFace{};
    bool clicked = false;
    afterFrame = [&] {
      kxMessageBox* open = nullptr;
      // open ends up as the last child that casts to a message box, and stays null until the box
      // is added to the window.
      for (kxInt32 i = 0; i < kxTree_getChildCount(window); ++i) open = kxOOP_cast<kxMessageBox>(kxTree_getChildAt(window, i));
      // Frames before the box is visible and painted are skipped. Once Ok has been clicked,
      // clicked stops the values from being captured a second time.
      if (!open || clicked || !kxWidget_isVisible(open) || !kxGuiManager_isFramePainted(manager)) return;
      box = kxGuiTest_placeOf(open);
      icon = kxGuiTest_placeOf(kxGuiTest_childrenOf<kxWidget>(open, "kxPicture").at(0));
      ok = kxGuiTest_placeOf(kxGuiTest_childrenOf<kxWidget>(open, "kxPushButton").at(0));
      const kxGLPixel paper = pixel(box.x + 5, box.y + box.h - 5);
      for (kxWidget* label : kxGuiTest_childrenOf<kxWidget>(open, "kxLabel")) {
        const kxRect r = kxGuiTest_placeOf(label);
        ++lines;
        // Only labels wholly inside the box and above the Ok button's top count as in view.
        if (!inside(r, {box.x, box.y, box.w, ok.y - box.y})) continue;
        ++shown;
        // A label in view counts as drawn when at least one of its pixels differs from the paper
        // colour, which is sampled near the box's bottom-left corner.
        inked += r.w * r.h - count(r.x, r.y, r.w, r.h, paper) > 0;
      }
      title = pixel(box.x + box.w - 40, box.y + 5);
      badge = pixel(icon.x + icon.w / 2 - 14, icon.y + icon.h / 2);
      okFace = pixel(ok.x + 3, ok.y + 3);
      screenshot(c.scrolls ? ".scrolls" : "", 500, 450);
      // A move, a press and a release are pushed at Ok's centre. The next frames route them, and
      // that is what ends the critical call with Ok.
      for (kxInt32 type : {kxEventType_MouseMove, kxEventType_MousePress, kxEventType_MouseRelease}) {
        kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
        kxMouseEvent_mouseEvent(e, nullptr, type, 0, kxMouseButton_Left, ok.x + ok.w / 2, ok.y + ok.h / 2);
        kxGuiManager_pushEvent(manager, e);
      }
      clicked = true;
    };
    EXPECT_EQ(kxMessageBox_critical(nullptr, kxString_newString("Fatal error"), kxString_newString(c.text.c_str()),
                                    kxMessageBoxButton_Ok),
              kxMessageBoxButton_Ok);
    // Cleared so that no later frame from another loop writes into this case's locals once they
    // are gone.
    afterFrame = nullptr;
    const kxRect whole{0, 0, 500, 450};
    for (const kxRect& r : {box, icon, ok}) EXPECT_TRUE(inside(r, whole)) << r;
    EXPECT_GE(shown, 2);
    EXPECT_EQ(inked, shown) << "every line in view is drawn";
    // Lines out of view must exist in the forty-sentence case and must not exist in the two-path
    // case.
    EXPECT_EQ(shown < lines, c.scrolls) << shown << " of " << lines << " lines in view";
    const kxByteColor* active = kxPalette_getColor(kxGuiDefaults_getPalette(), kxPaletteRole_TitleActive);
    EXPECT_EQ(title, kxPx(active->r, active->g, active->b));
    EXPECT_GT(badge.r, badge.g + 80) << "the critical icon's red";
    const kxByteColor* face = kxPalette_getColor(kxGuiDefaults_getPalette(), kxPaletteRole_ButtonFace);
    EXPECT_EQ(okFace, kxPx(face->r, face->g, face->b));
  }
  kxOOP_release(listener);
  kxOOP_release(manager);
  kxOOP_release(window);
}

}  // namespace
