// kxOSWindowInput: how the window layer turns the desktop's raw input into the toolkit's events:
// key codes, the character a key types, and whether a left press is a double press. Kept apart
// from the window itself so that it can be driven with any clock.
#pragma once

#include "kxm.h"

struct kxKeyEvent;
struct kxMouseEvent;

// Key numbers below this have a slot for the text their last press typed.
inline constexpr int kxOSWindowInput_keySlots = 512;

// What the layer remembers between events: the time (µs) and place of the last left press that
// counted as a single press (time 0 after a double press); the printable key whose press waits
// for the text it types (0: none); for each key, the character its last press typed (0: none).
struct kxOSWindowInput {
  kxInt64 clickTime;
  kxInt32 clickX, clickY;
  int heldKey;
  kxInt32 typed[kxOSWindowInput_keySlots];
};

// The toolkit key code of a GLFW key: a special key's own code (Super is Meta), kxKey_Unknow
// (-1024) for a key that gives a printable character, 0 for a key the toolkit ignores (Caps Lock,
// the function keys, Page Up and Down, Insert, the keypad's Enter).
kxInt32 kxOSWindowInput_mapKey(int glfwKey);
// The printable ASCII character of the key without modifiers ('a' for A, '1' for 1, '+' for the
// keypad's +), or -1.
kxInt32 kxOSWindowInput_keyCharacter(int glfwKey);
// A new key event (press for GLFW_PRESS and GLFW_REPEAT, release for GLFW_RELEASE) owned by the
// caller, or null when the key gives nothing. Its character is the key's unmodified one when
// printable (32 for Space), kxKey_Unknow for Shift, Control, Alt and Meta, else -1.
kxKeyEvent* kxOSWindowInput_keyEvent(int glfwKey, int action);
// The event for a key the desktop reports (GLFW action and modifier bits), owned by the caller,
// or null. A printable key pressed without Control, Alt or Super gives null: its press waits for
// the text it types (kxOSWindowInput_text), which follows with Shift and the keyboard layout
// applied. A release carries the character its press typed.
kxKeyEvent* kxOSWindowInput_key(kxOSWindowInput* input, int glfwKey, int action, int mods);
// The waiting key press, owned by the caller, carrying the typed character (a code point); null
// when no press waits.
kxKeyEvent* kxOSWindowInput_text(kxOSWindowInput* input, unsigned int codepoint);
// The waiting key press with its unshifted character when no text came for it (a dead key, an
// input method that kept it), owned by the caller; null when no press waits.
kxKeyEvent* kxOSWindowInput_flush(kxOSWindowInput* input);
// The type of a mouse press at (x, y): a double press (7) when the left button is pressed again
// within interval µs of the last single press and at its place, else a press (6). Right and
// middle presses are never double. Quick clicks on two places stay two presses, however the
// pointer moved between them.
kxInt32 kxOSWindowInput_pressType(kxOSWindowInput* input, kxInt64 now, kxUInt32 button, kxInt32 x, kxInt32 y,
                                  kxInt64 interval);
// The toolkit button bit of a GLFW button (left 0x20, right 0x80, middle 0x40), 0 for others.
kxUInt32 kxOSWindowInput_button(int glfwButton);
