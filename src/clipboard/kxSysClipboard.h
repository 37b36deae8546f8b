// kxSysClipboard: the system clipboard's text. Without a window the text lives in a store of this
// process; the window layer puts in its own backend (the desktop's clipboard) once a window
// exists. Main thread only, like the window layer.
#pragma once

struct kxString;

// A system clipboard: whether it holds text, its text into out (false, out untouched, when it
// holds none), and replacing its content with a text.
struct kxSysClipboardBackend {
  bool (*hasText)();
  bool (*getText)(kxString* out);
  void (*setText)(const char* text);
};

// Makes backend the system clipboard (null restores the in-process store); the backend stays
// the caller's and must outlive its use.
void kxSysClipboard_setBackend(const kxSysClipboardBackend* backend);
// True when the clipboard holds text.
bool kxSysClipboard_hasText();
// Sets out to the clipboard's text; false, out untouched, when it holds none or out is null.
bool kxSysClipboard_getText(kxString* out);
// Replaces the clipboard's content with the text (null empties it).
void kxSysClipboard_setText(const char* text);
// Empties the in-process store and frees its memory.
void kxSysClipboard_clear();
