/*
 * Turns GLFW key, text and mouse-button reports into toolkit key events, key codes and press
 * types. A printable key pressed without Control, Alt or Super is held back in heldKey until the
 * desktop's text callback comes, so the press carries the typed character. That character is
 * stored per key in typed, so the matching release can carry it too. When no text comes, flush
 * gives the held press its unshifted character. Double presses are judged from the clock value and
 * place the caller passes in, against the last single press kept in the input state.
 */
#include "kxOSWindowInput.h"

#include <GLFW/glfw3.h>

#include "kxEvent.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"

namespace {

struct KeyPair {
  int glfw;
  kxInt32 code;
};

// The special keys of the toolkit's table, each standing for the key of the same meaning there:
// Super sits where Command does and is Meta. Keys outside the table (function keys, Page Up,
// Insert, the keypad's Enter) give nothing.
constexpr KeyPair kSpecialKeys[] = {
    {GLFW_KEY_SPACE, kxKey_Space},           {GLFW_KEY_TAB, kxKey_Tab},
    {GLFW_KEY_ENTER, kxKey_Return},          {GLFW_KEY_BACKSPACE, kxKey_Backspace},
    {GLFW_KEY_ESCAPE, kxKey_Escape},         {GLFW_KEY_DELETE, kxKey_Delete},
    {GLFW_KEY_HOME, kxKey_Home},             {GLFW_KEY_END, kxKey_End},
    {GLFW_KEY_LEFT, kxKey_Left},             {GLFW_KEY_RIGHT, kxKey_Right},
    {GLFW_KEY_UP, kxKey_Up},                 {GLFW_KEY_DOWN, kxKey_Down},
    {GLFW_KEY_LEFT_SHIFT, kxKey_Left_Shift}, {GLFW_KEY_RIGHT_SHIFT, kxKey_Right_Shift},
    {GLFW_KEY_LEFT_CONTROL, kxKey_Left_Control}, {GLFW_KEY_RIGHT_CONTROL, kxKey_Right_Control},
    {GLFW_KEY_LEFT_ALT, kxKey_Left_Alt},     {GLFW_KEY_RIGHT_ALT, kxKey_Right_Alt},
    {GLFW_KEY_LEFT_SUPER, kxKey_Left_Meta},  {GLFW_KEY_RIGHT_SUPER, kxKey_Right_Meta},
};

// Shift, Control, Alt and Meta: their presses and releases carry kxKey_Unknow as character.
bool isModifier(kxInt32 code) { return code <= kxKey_Left_Alt && code >= kxKey_Right_Meta; }

// The character a key event carries: the key's unmodified character when it is printable ASCII
// (Space's is a blank), kxKey_Unknow for a modifier key, else -1.
kxInt32 characterOf(int glfwKey, kxInt32 code) {
  // Space has its own table code, so it never counts as printable and is never held back; its
  // character is set here.
  if (code == kxKey_Space) return ' ';
  if (isModifier(code)) return kxKey_Unknow;
  return code == kxKey_Unknow ? kxOSWindowInput_keyCharacter(glfwKey) : -1;
}

kxKeyEvent* newKey(kxInt32 type, kxInt32 code, kxInt32 character) {
  kxKeyEvent* event = kxKeyEvent_ctor(nullptr, true);
  if (event) kxKeyEvent_keyEvent(event, type, 0, code, character);
  return event;
}

// Keeps typed[] indexing in bounds; a printable key outside the slots is not held back and goes
// out as a plain key event.
bool hasSlot(int glfwKey) { return glfwKey > 0 && glfwKey < kxOSWindowInput_keySlots; }

}  // namespace

// A linear scan of the special table comes first, so a key listed there never reaches the
// printable test.
kxInt32 kxOSWindowInput_mapKey(int glfwKey) {
  for (const KeyPair& k : kSpecialKeys) {
    if (k.glfw == glfwKey) return k.code;
  }
  return kxOSWindowInput_keyCharacter(glfwKey) >= 0 ? kxKey_Unknow : 0;
}

kxInt32 kxOSWindowInput_keyCharacter(int glfwKey) {
  // GLFW numbers letters in alphabetical order, so GLFW_KEY_C gives 'a' + 2 = 'c', lower case
  // whatever Shift does.
  if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) return 'a' + (glfwKey - GLFW_KEY_A);
  if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) return '0' + (glfwKey - GLFW_KEY_0);
  if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9) return '0' + (glfwKey - GLFW_KEY_KP_0);
  switch (glfwKey) {
    case GLFW_KEY_APOSTROPHE:
    case GLFW_KEY_COMMA:
    case GLFW_KEY_MINUS:
    case GLFW_KEY_PERIOD:
    case GLFW_KEY_SLASH:
    case GLFW_KEY_SEMICOLON:
    case GLFW_KEY_EQUAL:
    case GLFW_KEY_LEFT_BRACKET:
    case GLFW_KEY_BACKSLASH:
    case GLFW_KEY_RIGHT_BRACKET:
    case GLFW_KEY_GRAVE_ACCENT:
      return glfwKey;  // GLFW numbers these keys by their ASCII character
    case GLFW_KEY_KP_DECIMAL:
      return '.';
    case GLFW_KEY_KP_DIVIDE:
      return '/';
    case GLFW_KEY_KP_MULTIPLY:
      return '*';
    case GLFW_KEY_KP_SUBTRACT:
      return '-';
    case GLFW_KEY_KP_ADD:
      return '+';
    case GLFW_KEY_KP_EQUAL:
      return '=';
    default:
      return -1;
  }
}

kxKeyEvent* kxOSWindowInput_keyEvent(int glfwKey, int action) {
  kxInt32 code = kxOSWindowInput_mapKey(glfwKey);
  if (code == 0) return nullptr;
  // GLFW_REPEAT falls into the press branch, so auto-repeat sends further presses without
  // releases.
  kxInt32 type = action == GLFW_RELEASE ? kxEventType_KeyRelease : kxEventType_KeyPress;
  return newKey(type, code, characterOf(glfwKey, code));
}

kxKeyEvent* kxOSWindowInput_key(kxOSWindowInput* input, int glfwKey, int action, int mods) {
  bool printable = kxOSWindowInput_mapKey(glfwKey) == kxKey_Unknow && hasSlot(glfwKey);
  // A held-back press returns null; kxOSWindowInput_text or kxOSWindowInput_flush must follow to
  // emit it. With a modifier such as Control, Ctrl+C goes straight out as a press carrying 'c'.
  if (printable && action != GLFW_RELEASE && !(mods & (GLFW_MOD_CONTROL | GLFW_MOD_ALT | GLFW_MOD_SUPER))) {
    input->heldKey = glfwKey;
    return nullptr;
  }
  // A release that finds a typed character clears the slot and carries that character. For Shift+1
  // typing '!', the press and release both carry '!', not '1'.
  if (printable && action == GLFW_RELEASE && input->typed[glfwKey] != 0) {
    kxInt32 character = input->typed[glfwKey];
    input->typed[glfwKey] = 0;
    return newKey(kxEventType_KeyRelease, kxKey_Unknow, character);
  }
  return kxOSWindowInput_keyEvent(glfwKey, action);
}

// A control character is no text: the press keeps its key's own character.
kxKeyEvent* kxOSWindowInput_text(kxOSWindowInput* input, unsigned int codepoint) {
  // Control characters, DEL and values beyond Unicode do not pair with the held key; the held
  // press goes out unshifted instead.
  if (!input->heldKey || codepoint < 32 || codepoint == 127 || codepoint > 0x10FFFF) return kxOSWindowInput_flush(input);
  input->typed[input->heldKey] = static_cast<kxInt32>(codepoint);
  input->heldKey = 0;
  return newKey(kxEventType_KeyPress, kxKey_Unknow, static_cast<kxInt32>(codepoint));
}

kxKeyEvent* kxOSWindowInput_flush(kxOSWindowInput* input) {
  int key = input->heldKey;
  if (!key) return nullptr;
  input->heldKey = 0;
  input->typed[key] = 0;
  return kxOSWindowInput_keyEvent(key, GLFW_PRESS);
}

kxInt32 kxOSWindowInput_pressType(kxOSWindowInput* input, kxInt64 now, kxUInt32 button, kxInt32 x, kxInt32 y,
                                  kxInt64 interval) {
  if (button != kxMouseButton_Left) return kxEventType_MousePress;
  // The unsigned difference makes a clock that went backwards look very late, so it never counts
  // as quick. With interval 500000 and a last press at 1000000, a press at 1300000 on the same
  // pixel is double.
  bool quick = input->clickTime != 0 && static_cast<kxUInt64>(now - input->clickTime) < static_cast<kxUInt64>(interval);
  if (quick && x == input->clickX && y == input->clickY) {
    // Clearing the time makes a third quick press a single press again, which starts a new pair.
    input->clickTime = 0;
    return kxEventType_MouseDoublePress;
  }
  input->clickTime = now;
  input->clickX = x;
  input->clickY = y;
  return kxEventType_MousePress;
}

// Middle maps to the generic other-button bit; further GLFW buttons give 0.
kxUInt32 kxOSWindowInput_button(int glfwButton) {
  switch (glfwButton) {
    case GLFW_MOUSE_BUTTON_LEFT:
      return kxMouseButton_Left;
    case GLFW_MOUSE_BUTTON_RIGHT:
      return kxMouseButton_Right;
    case GLFW_MOUSE_BUTTON_MIDDLE:
      return kxMouseButton_Other;
    default:
      return 0;
  }
}
