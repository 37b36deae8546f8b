// The picture's preferred sizes and its hold on the image.
#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxPicture.h"

namespace {

using Picture = kxGuiTest;

TEST_F(Picture, PrefersTheImageSizeUnlessItScalesAndReleasesTheImage) {
  kxPicture* picture = make<kxPicture>(nullptr, {0, 0, 100, 60});
  // With no image set, the preferred size is zero.
  EXPECT_EQ(kxWidget_getPreferredSize(picture), (kxSize{0, 0}));
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, kxImageDepth_Rgba);
  kxImageData_allocate(image->imageData, kxImageDepth_Rgba, 30, 20);
  kxBaseClass_ref(image);
  kxPicture_setImage(picture, image);
  EXPECT_EQ(kxWidget_getPreferredMinimumSize(picture), (kxSize{30, 20}));
  kxPicture_setAutoResizeImage(picture, true);
  // Once the image is auto-resized, the preferred size no longer follows the image and falls back
  // to zero.
  EXPECT_EQ(kxWidget_getPreferredSize(picture), (kxSize{0, 0}));
  // setImage adds one reference and clearing the image drops it, as the counts 2 and then 1 show;
  // the test's own reference keeps the image alive until unRef.
  EXPECT_EQ(image->refCount, 2u);
  kxPicture_setImage(picture, nullptr);
  EXPECT_EQ(image->refCount, 1u);
  kxBaseClass_unRef(image);
  kxOOP_release(picture);
}

}  // namespace
