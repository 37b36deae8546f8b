// What a message box shows: the icon of its kind left of its text, nothing there for other kinds.
#include <string>

#include "kxControlsPaintTest.h"
#include "kxMessageBox.h"
#include "kxPicture.h"
#include "kxString.h"
#include "kxTypedArrays.h"

namespace {

TEST_F(ControlsPaint, AMessageBoxShowsTheIconOfItsKind) {
  kxGLPixel iconArea[2];
  for (kxInt32 kind : {4, 0}) {
    kxMessageBox* box = kxMessageBox_ctor(nullptr, true);
    kxMessageBox_init(box, nullptr, kind, kxString_newString("Installer"),
                      kxString_newString("The installation failed."), kxMessageBoxButton_Ok | kxMessageBoxButton_Cancel);
    kxWidget_resizeToContent(box);
    kxWidget_setVisible(box, true);  // exec shows it
    kxWidget_validate(box);
    kxPtrArray* pictures = kxPtrArray_ctor(nullptr, true);
    kxTree_getAllChildren(box, "kxPicture", pictures);
    auto* picture = static_cast<kxWidget*>(kxArray_getAt(pictures, 0));
    kxPoint where = kxWidget_getAbsolutePos(picture);
    kxSize size = kxWidget_getSize(picture);
    kxOOP_release(pictures);
    kxSize whole = kxWidget_getSize(box);
    paint(box, whole.w, whole.h, ("-kind" + std::to_string(kind)).c_str());
    iconArea[kind ? 0 : 1] = at(where.x + size.w / 2, where.y + size.h / 2);
    if (kind) {
      EXPECT_GE(size.w, 48);
    }
    kxOOP_release(box);
  }
  EXPECT_NE(iconArea[0], iconArea[1]);  // the critical icon's centre differs from the empty picture
}

}  // namespace
