// The label: sizes from its text and image, and clicks passing through to its parent.
#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxLabel.h"
#include "kxString.h"

namespace {

using Label = kxGuiTest;

kxImage* image(int w, int h) {
  kxImage* i = kxImage_ctor(nullptr, true);
  kxImage_setDepth(i, kxImageDepth_Rgba);
  kxImageData_allocate(i->imageData, kxImageDepth_Rgba, w, h);
  return i;
}

TEST_F(Label, WithoutAFontThePreferredSizeIsTheImagesAndTheImageIsShared) {
  kxLabel* label = make<kxLabel>(nullptr, {0, 0, 100, 20});
  EXPECT_EQ(kxWidget_getPreferredSize(label), (kxSize{0, 0}));
  kxImage* picture = image(48, 40);
  kxBaseClass_ref(picture);  // the test's own hold
  kxLabel_setImage(label, picture);
  kxLabel_setImage(label, picture);  // the same image again stays alive
  EXPECT_EQ(picture->refCount, 2u);
  EXPECT_EQ(kxWidget_getPreferredMinimumSize(label), (kxSize{48, 40}));
  kxLabel_setImage(label, nullptr);
  EXPECT_EQ(picture->refCount, 1u);
  kxLabel_setImage(label, picture);
  kxBaseClass_unRef(picture);  // the label keeps the last hold and frees it
  kxOOP_release(label);
}

TEST_F(Label, APressOnALabelIsNotConsumedAndClimbsToItsParent) {
  kxWidget* root = make(nullptr, {0, 0, 200, 100});
  kxLabel* label = make<kxLabel>(root, {10, 10, 100, 20});
  kxGuiTestRecorder rec;
  rec.watch(root, "root");
  rec.watch(label, "label");
  kxEvent* press = mouse(label, kxEventType_MousePress, 5, 5);
  kxWidget_dispatchEvent(label, press);
  kxOOP_release(press);
  EXPECT_EQ(rec.log, (std::vector<kxGuiTestSignal>{{"mousePressed", "label", 5, 5}, {"mousePressed", "root", 15, 15}}));
  kxWidget_releaseFocus(label);
  kxWidget_releaseFocus(root);
  kxOOP_release(root);
}

}  // namespace
