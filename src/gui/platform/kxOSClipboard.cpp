/*
 * Connects the system clipboard to the desktop's clipboard through GLFW: attaching stores the
 * window and installs a backend of three functions, detaching clears both.
 */
#include "kxOSClipboard.h"

#include <GLFW/glfw3.h>

#include "kxString.h"
#include "kxSysClipboard.h"

namespace {

GLFWwindow* owner = nullptr;

// The desktop's text, UTF-8 as the other program gave it; null when it holds none.
const char* desktopText() { return owner ? glfwGetClipboardString(owner) : nullptr; }

bool desktopHasText() { return desktopText() != nullptr; }

bool desktopGetText(kxString* out) {
  const char* text = desktopText();
  if (!text) return false;
  kxString_set(out, text);
  return true;
}

// A null text clears the desktop clipboard to an empty string; nothing happens while detached.
void desktopSetText(const char* text) {
  if (owner) glfwSetClipboardString(owner, text ? text : "");
}

const kxSysClipboardBackend desktop = {&desktopHasText, &desktopGetText, &desktopSetText};

}  // namespace

void kxOSClipboard_attach(GLFWwindow* window) {
  owner = window;
  kxSysClipboard_setBackend(window ? &desktop : nullptr);
}

void kxOSClipboard_detach() { kxOSClipboard_attach(nullptr); }
