// kxOSWindowInput: how the window layer turns the desktop's raw input into the toolkit's events:
// key codes, the character a key gives, and whether a left press is a double press. Kept apart
// from the window itself so that it can be driven with any clock.
#pragma once

#include "kxm.h"

struct kxKeyEvent;
struct kxMouseEvent;

// What the layer remembers between presses: the time (µs) of the last left press that counted
// as a single press; 0 after a double press.
struct kxOSWindowInput {
  kxInt64 clickTime;
};

// The toolkit key code of a GLFW key: a special key's own code, kxKey_Unknow (-1024) for a key
// that gives a printable character, 0 for a key the toolkit ignores (Caps Lock, F13 and above).
kxInt32 kxOSWindowInput_mapKey(int glfwKey);
// The printable ASCII character of the key without modifiers ('a' for A, '1' for 1), or -1.
kxInt32 kxOSWindowInput_keyCharacter(int glfwKey);
// A new key event (press for GLFW_PRESS and GLFW_REPEAT, release for GLFW_RELEASE) owned by the
// caller, or null when the key gives nothing.
kxKeyEvent* kxOSWindowInput_keyEvent(int glfwKey, int action);
// The type of a mouse press at the device position (x, y): a double press (7) when the left
// button is pressed again within interval µs of the last single press at the previous position,
// else a press (6). Right and middle presses are never double.
kxInt32 kxOSWindowInput_pressType(kxOSWindowInput* input, kxInt64 now, kxUInt32 button, kxInt32 x, kxInt32 y,
                                  kxInt32 previousX, kxInt32 previousY, kxInt64 interval);
// The toolkit button bit of a GLFW button (left 0x20, right 0x80, middle 0x40), 0 for others.
kxUInt32 kxOSWindowInput_button(int glfwButton);
