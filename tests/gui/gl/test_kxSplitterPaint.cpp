// What the splitter draws: its visible handle as a bar between the panes, darker than the
// background at rest and lighter while dragged.
#include "kxSplitter.h"
#include "kxWidgetPaintTest.h"

namespace {

class SplitterPaint : public kxWidgetPaintTest {};

TEST_F(SplitterPaint, TheHandleIsABarAtItsPositionLitWhileDragged) {
  kxSplitter* splitter = kxSplitter_ctor(nullptr, true);
  kxSplitter_addWidget(splitter, kxWidget_ctor(nullptr, true));
  kxSplitter_addWidget(splitter, kxWidget_ctor(nullptr, true));
  kxRect r{0, 0, 200, 60};
  kxWidget_setRect(splitter, &r);
  kxSplitterHandle* handle = kxSplitter_getSplitterHandle(splitter, 1)->handle;
  kxSplitterHandle_setPosition(handle, 120);
  paint(splitter, 200, 60, "-rest");
  kxGLPixel bar = at(121, 30), pane = at(60, 30);
  EXPECT_NE(bar, pane);
  for (int x : {120, 123}) EXPECT_EQ(at(x, 5), bar) << x;
  for (int x : {119, 124}) EXPECT_NE(at(x, 30), bar) << x;
  handle->dragging = 1;
  paint(splitter, 200, 60, "-dragged");
  EXPECT_NE(at(121, 30), bar);
  EXPECT_NE(at(121, 30), at(60, 30));
  kxOOP_release(splitter);
}

}  // namespace
