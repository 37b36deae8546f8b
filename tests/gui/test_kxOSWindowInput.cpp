// The window layer's conversions, driven with a fake clock: key codes and characters, and which
// presses are double.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "kxEvent.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxOSWindowInput.h"

namespace {

TEST(OSWindowInput, KeysGiveTheToolkitCodesAndCharacters) {
  const struct {
    int glfw;
    kxInt32 key;
    kxInt32 character;
  } cases[] = {
      {GLFW_KEY_A, kxKey_Unknow, 'a'},        {GLFW_KEY_Z, kxKey_Unknow, 'z'},
      {GLFW_KEY_7, kxKey_Unknow, '7'},        {GLFW_KEY_SLASH, kxKey_Unknow, '/'},
      {GLFW_KEY_ENTER, kxKey_Return, -1},     {GLFW_KEY_SPACE, kxKey_Space, -1},
      {GLFW_KEY_LEFT, kxKey_Left, -1},        {GLFW_KEY_DOWN, kxKey_Down, -1},
      {GLFW_KEY_LEFT_SHIFT, kxKey_Left_Shift, -1}, {GLFW_KEY_RIGHT_CONTROL, kxKey_Right_Control, -1},
      {GLFW_KEY_LEFT_ALT, kxKey_Left_Alt, -1}, {GLFW_KEY_TAB, kxKey_Tab, -1},
      {GLFW_KEY_F2, kxKey_F2, -1},
  };
  for (const auto& c : cases) {
    for (int action : {GLFW_PRESS, GLFW_REPEAT, GLFW_RELEASE}) {
      kxKeyEvent* e = kxOSWindowInput_keyEvent(c.glfw, action);
      ASSERT_NE(e, nullptr) << c.glfw;
      EXPECT_EQ(e->key, c.key) << c.glfw;
      EXPECT_EQ(e->character, c.character) << c.glfw;
      EXPECT_EQ(kxEvent_getType(e), action == GLFW_RELEASE ? kxEventType_KeyRelease : kxEventType_KeyPress);
      kxOOP_release(e);
    }
  }
}

TEST(OSWindowInput, KeysWithoutMeaningGiveNothing) {
  for (int key : {GLFW_KEY_CAPS_LOCK, GLFW_KEY_F20, GLFW_KEY_UNKNOWN, GLFW_KEY_MENU}) {
    EXPECT_EQ(kxOSWindowInput_keyEvent(key, GLFW_PRESS), nullptr) << key;
  }
}

TEST(OSWindowInput, DoublePressNeedsTheSameSpotWithinTheIntervalAndNeverATripleOrRightButton) {
  kxOSWindowInput input{0};
  const kxInt64 t = 10'000'000;
  auto left = [&](kxInt64 now, int x) {
    return kxOSWindowInput_pressType(&input, now, kxMouseButton_Left, x, 5, 10, 5, 300000);
  };
  EXPECT_EQ(left(t, 10), kxEventType_MousePress);
  EXPECT_EQ(left(t + 100000, 10), kxEventType_MouseDoublePress);
  EXPECT_EQ(left(t + 200000, 10), kxEventType_MousePress);           // a third quick click
  EXPECT_EQ(left(t + 250000, 11), kxEventType_MousePress);           // another spot
  EXPECT_EQ(left(t + 250000 + 300000, 10), kxEventType_MousePress);  // too late
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(kxOSWindowInput_pressType(&input, t + 600000 + i, kxMouseButton_Right, 10, 5, 10, 5, 300000),
              kxEventType_MousePress);
  }
  EXPECT_EQ(kxOSWindowInput_button(GLFW_MOUSE_BUTTON_MIDDLE), kxMouseButton_Other);
  EXPECT_EQ(kxOSWindowInput_button(7), 0u);
}

}  // namespace

#include "kxDeviceSpecs.h"
#include "kxScreenSpecs.h"

namespace {

TEST(DeviceSpecs, DesktopHasKeyboardAndMouseButNoTouchAndTheScreenPixelScale) {
  EXPECT_TRUE(kxDeviceSpecs_hasKeyboard());
  EXPECT_TRUE(kxDeviceSpecs_hasMouse());
  EXPECT_FALSE(kxDeviceSpecs_hasTouch());
  EXPECT_EQ(kxDeviceSpecs_getPixelScale(), kxScreenSpecs_getPixelScale());
}

}  // namespace
