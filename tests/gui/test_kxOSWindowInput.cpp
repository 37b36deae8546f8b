// The window layer's conversions, driven with a fake clock and made-up desktop events: key codes,
// the characters keys type (also all the way into a line editor), and which presses are double.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kxEvent.h"
#include "kxGuiManager.h"
#include "kxGuiTestTree.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxLineEdit.h"
#include "kxOSWindowInput.h"
#include "kxString.h"
#include "kxGuiTestFonts.h"

namespace {

constexpr kxInt32 P = kxEventType_KeyPress, R = kxEventType_KeyRelease, U = kxKey_Unknow;

TEST(OSWindowInput, KeysGiveTheToolkitCodesAndCharacters) {
  const struct {
    int glfw;
    kxInt32 key;
    kxInt32 character;
  } cases[] = {
      {GLFW_KEY_A, kxKey_Unknow, 'a'},        {GLFW_KEY_Z, kxKey_Unknow, 'z'},
      {GLFW_KEY_7, kxKey_Unknow, '7'},        {GLFW_KEY_SLASH, kxKey_Unknow, '/'},
      {GLFW_KEY_KP_3, kxKey_Unknow, '3'},     {GLFW_KEY_KP_ADD, kxKey_Unknow, '+'},
      // Space is the one special key with a printable character.
      {GLFW_KEY_SPACE, kxKey_Space, ' '},
      {GLFW_KEY_ENTER, kxKey_Return, -1},     {GLFW_KEY_TAB, kxKey_Tab, -1},
      {GLFW_KEY_BACKSPACE, kxKey_Backspace, -1}, {GLFW_KEY_ESCAPE, kxKey_Escape, -1},
      {GLFW_KEY_DELETE, kxKey_Delete, -1},    {GLFW_KEY_HOME, kxKey_Home, -1},
      {GLFW_KEY_END, kxKey_End, -1},          {GLFW_KEY_LEFT, kxKey_Left, -1},
      {GLFW_KEY_RIGHT, kxKey_Right, -1},      {GLFW_KEY_UP, kxKey_Up, -1},
      {GLFW_KEY_DOWN, kxKey_Down, -1},
      // Modifier keys carry kxKey_Unknow; Super, where Command sits, is Meta.
      {GLFW_KEY_LEFT_SHIFT, kxKey_Left_Shift, U},     {GLFW_KEY_RIGHT_SHIFT, kxKey_Right_Shift, U},
      {GLFW_KEY_LEFT_CONTROL, kxKey_Left_Control, U}, {GLFW_KEY_RIGHT_CONTROL, kxKey_Right_Control, U},
      {GLFW_KEY_LEFT_ALT, kxKey_Left_Alt, U},         {GLFW_KEY_RIGHT_ALT, kxKey_Right_Alt, U},
      {GLFW_KEY_LEFT_SUPER, kxKey_Left_Meta, U},      {GLFW_KEY_RIGHT_SUPER, kxKey_Right_Meta, U},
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
  for (int key : {GLFW_KEY_CAPS_LOCK, GLFW_KEY_F1, GLFW_KEY_F2, GLFW_KEY_F12, GLFW_KEY_F20, GLFW_KEY_PAGE_UP,
                  GLFW_KEY_PAGE_DOWN, GLFW_KEY_INSERT, GLFW_KEY_KP_ENTER, GLFW_KEY_NUM_LOCK, GLFW_KEY_PRINT_SCREEN,
                  GLFW_KEY_UNKNOWN, GLFW_KEY_MENU}) {
    EXPECT_EQ(kxOSWindowInput_keyEvent(key, GLFW_PRESS), nullptr) << key;
  }
}

// One step of a key's life as the desktop reports it: a key with its action and modifiers, or
// the text that follows a press; what reaches the toolkit (type 0: nothing).
struct KeyStep {
  int key;  // 0: text
  int action;
  int mods;
  unsigned int text;
  kxInt32 type, code, character;
};

kxKeyEvent* step(kxOSWindowInput* input, const KeyStep& s) {
  return s.key ? kxOSWindowInput_key(input, s.key, s.action, s.mods) : kxOSWindowInput_text(input, s.text);
}

TEST(OSWindowInput, APrintableKeyTypesItsTextWithShiftAndTheLayoutAndShortcutsKeepTheKey) {
  const struct {
    const char* what;
    std::vector<KeyStep> steps;
  } cases[] = {
      {"Shift+a types A, released after Shift",
       {{GLFW_KEY_A, GLFW_PRESS, GLFW_MOD_SHIFT, 0, 0, 0, 0}, {0, 0, 0, 'A', P, U, 'A'}, {GLFW_KEY_A, GLFW_RELEASE, 0, 0, R, U, 'A'}}},
      {"Shift+1 types !", {{GLFW_KEY_1, GLFW_PRESS, GLFW_MOD_SHIFT, 0, 0, 0, 0}, {0, 0, 0, '!', P, U, '!'}}},
      {"another layout: the Z key types y",
       {{GLFW_KEY_Z, GLFW_PRESS, 0, 0, 0, 0, 0}, {0, 0, 0, 'y', P, U, 'y'}, {GLFW_KEY_Z, GLFW_RELEASE, 0, 0, R, U, 'y'}}},
      {"an accented letter on its own key", {{GLFW_KEY_SEMICOLON, GLFW_PRESS, 0, 0, 0, 0, 0}, {0, 0, 0, 0xE9, P, U, 0xE9}}},
      {"auto-repeat types again", {{GLFW_KEY_B, GLFW_REPEAT, 0, 0, 0, 0, 0}, {0, 0, 0, 'b', P, U, 'b'}}},
      {"Ctrl+c is the key itself at once",
       {{GLFW_KEY_C, GLFW_PRESS, GLFW_MOD_CONTROL, 0, P, U, 'c'}, {GLFW_KEY_C, GLFW_RELEASE, GLFW_MOD_CONTROL, 0, R, U, 'c'}}},
      {"special keys never wait", {{GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_SHIFT, 0, P, kxKey_Return, -1}}},
      {"Space types a blank, and its text typed nothing more",
       {{GLFW_KEY_SPACE, GLFW_PRESS, 0, 0, P, kxKey_Space, ' '}, {0, 0, 0, ' ', 0, 0, 0},
        {GLFW_KEY_SPACE, GLFW_RELEASE, 0, 0, R, kxKey_Space, ' '}}},
      {"Shift, then a letter",
       {{GLFW_KEY_LEFT_SHIFT, GLFW_PRESS, GLFW_MOD_SHIFT, 0, P, kxKey_Left_Shift, U},
        {GLFW_KEY_B, GLFW_PRESS, GLFW_MOD_SHIFT, 0, 0, 0, 0}, {0, 0, 0, 'B', P, U, 'B'},
        {GLFW_KEY_LEFT_SHIFT, GLFW_RELEASE, 0, 0, R, kxKey_Left_Shift, U}}},
      {"a control character is no text", {{GLFW_KEY_A, GLFW_PRESS, 0, 0, 0, 0, 0}, {0, 0, 0, 1, P, U, 'a'}}},
      {"text without a waiting key gives nothing here", {{0, 0, 0, 'x', 0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kxOSWindowInput input{};
    for (const KeyStep& s : c.steps) {
      kxKeyEvent* e = step(&input, s);
      if (s.type == 0) {
        EXPECT_EQ(e, nullptr);
        continue;
      }
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(kxEvent_getType(e), s.type);
      EXPECT_EQ(e->key, s.code);
      EXPECT_EQ(e->character, s.character);
      kxOOP_release(e);
    }
    EXPECT_EQ(kxOSWindowInput_flush(&input), nullptr) << "nothing left waiting";
  }
}

TEST(OSWindowInput, APressThatTypedNothingIsFlushedWithItsOwnCharacter) {
  kxOSWindowInput input{};
  EXPECT_EQ(kxOSWindowInput_key(&input, GLFW_KEY_E, GLFW_PRESS, 0), nullptr);  // a dead key, say
  kxKeyEvent* e = kxOSWindowInput_flush(&input);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(kxEvent_getType(e), kxEventType_KeyPress);
  EXPECT_EQ(e->character, 'e');
  kxOOP_release(e);
  EXPECT_EQ(kxOSWindowInput_flush(&input), nullptr);
  e = kxOSWindowInput_key(&input, GLFW_KEY_E, GLFW_RELEASE, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->character, 'e');
  kxOOP_release(e);
}

TEST(OSWindowInput, DoublePressNeedsTheSameSpotWithinTheIntervalAndNeverATripleOrRightButton) {
  kxOSWindowInput input{};
  const kxInt64 t = 10'000'000;
  auto left = [&](kxInt64 now, int x) { return kxOSWindowInput_pressType(&input, now, kxMouseButton_Left, x, 5, 300000); };
  EXPECT_EQ(left(t, 10), kxEventType_MousePress);
  EXPECT_EQ(left(t + 100000, 10), kxEventType_MouseDoublePress);
  EXPECT_EQ(left(t + 200000, 10), kxEventType_MousePress);           // a third quick click
  EXPECT_EQ(left(t + 250000, 11), kxEventType_MousePress);           // another spot
  EXPECT_EQ(left(t + 260000, 11), kxEventType_MouseDoublePress);     // again at that spot
  EXPECT_EQ(left(t + 260000 + 300000, 11), kxEventType_MousePress);  // too late
  // Quick clicks on two buttons: the second is a press of its own, wherever the pointer was
  // seen last before it.
  EXPECT_EQ(left(t + 1000000, 40), kxEventType_MousePress);
  EXPECT_EQ(left(t + 1100000, 70), kxEventType_MousePress);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(kxOSWindowInput_pressType(&input, t + 2000000 + i, kxMouseButton_Right, 10, 5, 300000),
              kxEventType_MousePress);
  }
  EXPECT_EQ(kxOSWindowInput_button(GLFW_MOUSE_BUTTON_MIDDLE), kxMouseButton_Other);
  EXPECT_EQ(kxOSWindowInput_button(7), 0u);
}

// The key of the character on a US keyboard and whether it needs Shift; key 0 when it has none.
std::pair<int, bool> usKey(char c) {
  if (c >= 'a' && c <= 'z') return {GLFW_KEY_A + (c - 'a'), false};
  if (c >= 'A' && c <= 'Z') return {GLFW_KEY_A + (c - 'A'), true};
  if (c >= '0' && c <= '9') return {GLFW_KEY_0 + (c - '0'), false};
  const std::string plain = " ,.;=", shifted = "!+()";
  const int plainKeys[] = {GLFW_KEY_SPACE, GLFW_KEY_COMMA, GLFW_KEY_PERIOD, GLFW_KEY_SEMICOLON, GLFW_KEY_EQUAL};
  const int shiftedKeys[] = {GLFW_KEY_1, GLFW_KEY_EQUAL, GLFW_KEY_9, GLFW_KEY_0};
  if (size_t i = plain.find(c); i != std::string::npos) return {plainKeys[i], false};
  if (size_t i = shifted.find(c); i != std::string::npos) return {shiftedKeys[i], true};
  return {0, false};
}

// Types the text as the desktop reports it on a US keyboard: for each character, Shift pressed
// when it needs it, the key's press, the text it typed, the key's release, Shift released; each
// event the conversions give is pushed into the manager, as the window does.
void typeOnDesktop(kxGuiManager* manager, const std::string& text) {
  kxOSWindowInput input{};
  auto key = [&](int k, int action, int mods) {
    kxGuiManager_pushEvent(manager, kxOSWindowInput_flush(&input));
    kxGuiManager_pushEvent(manager, kxOSWindowInput_key(&input, k, action, mods));
  };
  for (char c : text) {
    auto [k, shift] = usKey(c);
    ASSERT_NE(k, 0) << c;
    int mods = shift ? GLFW_MOD_SHIFT : 0;
    if (shift) key(GLFW_KEY_LEFT_SHIFT, GLFW_PRESS, mods);
    key(k, GLFW_PRESS, mods);
    kxGuiManager_pushEvent(manager, kxOSWindowInput_text(&input, static_cast<unsigned char>(c)));
    key(k, GLFW_RELEASE, mods);
    if (shift) key(GLFW_KEY_LEFT_SHIFT, GLFW_RELEASE, 0);
  }
}

class DesktopTyping : public kxGuiTest {
 protected:
  static void SetUpTestSuite() {
    kxGuiTest::SetUpTestSuite();
    kxTestFonts_load();
  }
};

TEST_F(DesktopTyping, ALineEditorGetsSpacesDigitsAndShiftedPunctuationExactly) {
  kxWidget* root = make(nullptr, {0, 0, 400, 100});
  auto* edit = make<kxLineEdit>(root, {10, 10, 380, 24});
  kxWidget_setFont(edit, kxTestFonts_sans14());
  {
    kxGuiTestLoop loop(root);
    kxWidget_requestFocus(edit);
    for (const std::string text : {"Hello, world 1 2", "Hello, world! 1+1=2; (ok)"}) {
      kxLineEdit_setText(edit, kxString_newString(""));
      typeOnDesktop(loop.manager, text);
      loop.frame();
      EXPECT_EQ(kxString_get(kxLineEdit_getText(edit)), text);
    }
  }
  kxOOP_release(root);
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
