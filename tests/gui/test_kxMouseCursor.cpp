// The software cursor: shape selection by key, frame animation driven by the timers' clock, and
// the frame index kept in range whatever happens to the frames.
#include "kxApplication.h"
#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxMouseCursor.h"
#include "kxTimersThread.h"

namespace {

kxInt64 fakeNowMouseCursor = 0;
kxInt64 fakeClock() { return fakeNowMouseCursor; }

class MouseCursor : public kxGuiTest {
 protected:
  void SetUp() override {
    kxTimersThread_setClock(&fakeClock);
    fakeNowMouseCursor = 1000;
    app = kxApplication_ctor(nullptr, true);
  }
  void TearDown() override {
    kxOOP_release(app);
    kxTimersThread_setClock(nullptr);
  }
  // One poll of the application loop at that time.
  void pollAt(kxInt64 now) {
    fakeNowMouseCursor = now;
    kxApplication_peek(app);
  }
  static kxImage* blank(int w, int h) {
    kxImage* image = kxImage_ctor(nullptr, true);
    kxImage_setDepth(image, kxImageDepth_Rgba);
    kxImageData_allocate(image->imageData, kxImageDepth_Rgba, w, h);
    return image;
  }
  kxApplication* app = nullptr;
};

struct ShapeCase {
  const char* key;
  kxInt32 hotX, hotY, size;
};

TEST_F(MouseCursor, SystemShapesAreFoundByTheirExactKey) {
  const ShapeCase found[] = {
      {"kxMouseCursor::kxCursorShape_Arrow", 3, 2, 32},
      {"kxMouseCursor::kxCursorShape_Beam", 6, 10, 32},
      {"kxMouseCursor::kxMouseCursorShape_SplitH", 11, 10, 32},
      {"kxMouseCursor::kxMouseCursorShape_Hand", 9, 3, 32},
      {"kxMouseCursor::kxCursorShape_Wait", 8, 10, 20},
  };
  for (const ShapeCase& c : found) {
    SCOPED_TRACE(c.key);
    kxMouseCursor* cursor = kxMouseCursor_newSystemCursor(c.key);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->hotSpotX, c.hotX);
    EXPECT_EQ(cursor->hotSpotY, c.hotY);
    EXPECT_EQ(kxMouseCursor_getSize(cursor), (kxSize{c.size, c.size}));
    kxOOP_release(cursor);
  }
  // The word of each key is part of it: the other form names nothing.
  for (const char* key : {"kxMouseCursor::kxCursorShape_SplitH", "kxMouseCursor::kxMouseCursorShape_Arrow", "Arrow", ""})
    EXPECT_EQ(kxMouseCursor_newSystemCursor(key), nullptr) << key;
  EXPECT_EQ(kxMouseCursor_newSystemCursor(nullptr), nullptr);
}

TEST_F(MouseCursor, WaitFramesAdvanceOncePerIntervalAndWrap) {
  kxMouseCursor* wait = kxMouseCursor_newSystemCursor(kxMouseCursor_waitKey);
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(kxMouseCursor_getAnimate(wait));
  kxMouseCursor_startAnimationTimer(wait);
  kxInt64 start = fakeNowMouseCursor;
  pollAt(start + kxMouseCursor_frameInterval - 1);
  EXPECT_EQ(wait->currentFrame, 0);
  for (int tick = 1; tick <= 9; ++tick) {
    pollAt(start + tick * kxMouseCursor_frameInterval);
    EXPECT_EQ(wait->currentFrame, tick % 8) << "tick " << tick;
    EXPECT_NE(kxMouseCursor_getImage(wait), nullptr);
  }
  // Stopping returns to the first frame; time passing then changes nothing.
  kxMouseCursor_stopAnimationTimer(wait);
  EXPECT_EQ(wait->currentFrame, 0);
  pollAt(start + 20 * kxMouseCursor_frameInterval);
  EXPECT_EQ(wait->currentFrame, 0);
  // Started again, it begins at the first frame.
  kxMouseCursor_slotTimerTick(wait);
  kxMouseCursor_startAnimationTimer(wait);
  EXPECT_EQ(wait->currentFrame, 0);
  kxOOP_release(wait);
}

TEST_F(MouseCursor, StillCursorNeverAnimates) {
  kxMouseCursor* arrow = kxMouseCursor_newSystemCursor("kxMouseCursor::kxCursorShape_Arrow");
  ASSERT_NE(arrow, nullptr);
  kxMouseCursor_startAnimationTimer(arrow);
  EXPECT_EQ(arrow->timer, nullptr);
  kxMouseCursor_setAnimate(arrow, true);
  kxMouseCursor_startAnimationTimer(arrow);
  pollAt(fakeNowMouseCursor + 5 * kxMouseCursor_frameInterval);
  EXPECT_EQ(arrow->currentFrame, 0);  // one frame: stays on it
  kxOOP_release(arrow);
}

TEST_F(MouseCursor, FrameIndexStaysInRangeWhenFramesChange) {
  kxMouseCursor* cursor = kxMouseCursor_ctor(nullptr, true);
  EXPECT_EQ(kxMouseCursor_getImage(cursor), nullptr);
  EXPECT_EQ(kxMouseCursor_getSize(cursor), (kxSize{0, 0}));
  kxMouseCursor_slotTimerTick(cursor);  // no frames: stays at 0
  EXPECT_EQ(cursor->currentFrame, 0);
  kxImage* a = blank(4, 4);
  kxImage* b = blank(6, 5);
  kxMouseCursor_addImage(cursor, a);
  kxMouseCursor_addImage(cursor, b);
  kxMouseCursor_slotTimerTick(cursor);
  EXPECT_EQ(kxMouseCursor_getImage(cursor), b);
  EXPECT_EQ(kxMouseCursor_getWidth(cursor), 6);
  kxMouseCursor_slotTimerTick(cursor);
  EXPECT_EQ(kxMouseCursor_getImage(cursor), a);
  // An index left past the frames (set from outside) gives no image rather than a stray read.
  cursor->currentFrame = 7;
  EXPECT_EQ(kxMouseCursor_getImage(cursor), nullptr);
  kxMouseCursor_slotTimerTick(cursor);
  EXPECT_EQ(cursor->currentFrame, 0);
  kxBaseClass_ref(a);
  kxMouseCursor_clearImages(cursor);
  EXPECT_EQ(a->refCount, 1u);
  EXPECT_EQ(kxMouseCursor_getImage(cursor), nullptr);
  EXPECT_EQ(kxMouseCursor_getHeight(cursor), 0);
  kxBaseClass_unRef(a);
  kxOOP_release(cursor);
}

TEST_F(MouseCursor, PositionAndScaleAreClassWide) {
  kxMouseCursor_setPos(100, 50);
  kxMouseCursor_setScale(2);
  EXPECT_EQ(kxMouseCursor_getPosX(), 100);
  EXPECT_EQ(kxMouseCursor_getPosY(), 50);
  EXPECT_EQ(kxMouseCursor_getScale(), 2);
  kxMouseCursor_setPosX(3);
  kxMouseCursor_setPosY(4);
  kxMouseCursor_setScale(1);
  EXPECT_EQ(kxMouseCursor_getPosX() + kxMouseCursor_getPosY(), 7);
}

}  // namespace
