/*
 * Sends the system clipboard's text operations through a table of function pointers, by default an
 * in-process store holding one heap string. setBackend swaps the table, and null restores the
 * in-process store; clear frees that store whichever backend is current.
 */
#include "kxSysClipboard.h"

#include <cstring>

#include "kxString.h"
#include "kxm.h"

namespace {

// The in-process store: null when it holds no text.
char* storedText = nullptr;

bool storeHasText() { return storedText != nullptr; }

bool storeGetText(kxString* out) {
  if (!storedText || !out) return false;
  kxString_set(out, storedText);
  return true;
}

void storeSetText(const char* text) {
  // Clearing first means a null or too-long text leaves the store empty, not holding the old text.
  kxSysClipboard_clear();
  if (!text) return;
  size_t length = std::strlen(text);
  // length + 1 must fit the kxInt32 size kxm_alloc takes.
  if (length >= static_cast<size_t>(INT32_MAX)) return;
  storedText = static_cast<char*>(kxm_alloc(static_cast<kxInt32>(length + 1)));
  if (storedText) std::memcpy(storedText, text, length + 1);
}

const kxSysClipboardBackend processStore = {&storeHasText, &storeGetText, &storeSetText};
const kxSysClipboardBackend* backend = &processStore;

}  // namespace

void kxSysClipboard_setBackend(const kxSysClipboardBackend* newBackend) {
  backend = newBackend ? newBackend : &processStore;
}

bool kxSysClipboard_hasText() { return backend->hasText(); }

bool kxSysClipboard_getText(kxString* out) { return out && backend->getText(out); }

void kxSysClipboard_setText(const char* text) { backend->setText(text); }

void kxSysClipboard_clear() {
  kxm_free(storedText);
  storedText = nullptr;
}
