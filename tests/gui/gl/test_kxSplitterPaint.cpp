// What the splitter draws: its visible handle as a bar between the panes, darker than the
// background at rest and lighter while dragged, and the split cursor over it.
#include "kxGuiManager.h"
#include "kxMouseCursor.h"
#include "kxMouseEvent.h"
#include "kxObserver.h"
#include "kxSplitter.h"
#include "kxWidgetPaintTest.h"

namespace {

class SplitterPaint : public kxWidgetPaintTest {};

TEST_F(SplitterPaint, TheHandleIsABarAtItsPositionLitWhileDragged) {
  // Two panes give one visible handle, which is index 1 of the splitter's handles.
  kxSplitter* splitter = kxSplitter_ctor(nullptr, true);
  kxSplitter_addWidget(splitter, kxWidget_ctor(nullptr, true));
  kxSplitter_addWidget(splitter, kxWidget_ctor(nullptr, true));
  kxRect r{0, 0, 200, 60};
  kxWidget_setRect(splitter, &r);
  kxSplitterHandle* handle = kxSplitter_getSplitterHandle(splitter, 1)->handle;
  // At position 120 the bar covers x from 120 to 123, four pixels, as the checks below require.
  kxSplitterHandle_setPosition(handle, 120);
  paint(splitter, 200, 60, "-rest");
  kxGLPixel bar = at(121, 30), pane = at(60, 30);
  EXPECT_NE(bar, pane);
  for (int x : {120, 123}) EXPECT_EQ(at(x, 5), bar) << x;
  for (int x : {119, 124}) EXPECT_NE(at(x, 30), bar) << x;
  // Setting dragging directly paints the lit state without a mouse drag.
  handle->dragging = 1;
  paint(splitter, 200, 60, "-dragged");
  EXPECT_NE(at(121, 30), bar);
  EXPECT_NE(at(121, 30), at(60, 30));
  kxOOP_release(splitter);
}

TEST_F(SplitterPaint, TheManagerDrawsTheSplitCursorWhileTheMouseIsOverAHandle) {
  kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
  kxGuiManager_setPainter(manager, newWindowPainter());  // handed over
  kxSplitter* splitter = kxSplitter_ctor(nullptr, true);
  kxSplitter_addWidget(splitter, kxWidget_ctor(nullptr, true));
  kxSplitter_addWidget(splitter, kxWidget_ctor(nullptr, true));
  kxRect r{0, 0, 200, 60};
  kxWidget_setRect(splitter, &r);
  // As main widget the splitter receives the moves pushed to the manager.
  kxGuiManager_setMainWidget(manager, splitter);
  kxSplitterHandle* handle = kxSplitter_getSplitterHandle(splitter, 1)->handle;
  kxSplitterHandle_setPosition(handle, 120);
  // Moves the mouse to x on row 30, runs one loop so the manager picks the cursor, and returns the
  // cursor it now shows.
  auto shownAt = [&](int x) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    kxMouseEvent_mouseEvent(e, nullptr, kxEventType_MouseMove, 0, 0, x, 30);
    kxGuiManager_pushEvent(manager, e);
    kxGuiManager_loop(manager);
    return kxObserver_getPtr(manager->shownCursor);
  };
  kxMouseCursor* split = kxWidget_getMouseCursor(handle);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(shownAt(121), split);
  EXPECT_NE(shownAt(60), split);
  shownAt(-5);  // leaves the tree
  // The manager is released before the splitter it shows.
  kxOOP_release(manager);
  kxOOP_release(splitter);
}

}  // namespace
