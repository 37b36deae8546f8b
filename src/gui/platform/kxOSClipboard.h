// kxOSClipboard: the desktop's clipboard as the system clipboard's text while a window exists, so
// that text moves between this program and other applications. Main thread only.
#pragma once

struct GLFWwindow;

// Makes the desktop's clipboard, reached through the window, the system clipboard's text.
void kxOSClipboard_attach(GLFWwindow* window);
// Gives the system clipboard back to the in-process store; the window is about to close.
void kxOSClipboard_detach();
