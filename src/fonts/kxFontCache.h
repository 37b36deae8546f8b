// kxFontCache: the font caches of the handlers, maps from a font key to a kxObserver of the font
// made for it (kxStringImageFontObserverMap, kxStringTTFontObserverMap). A handler holds one
// reference on every font it caches, so that fonts handed to widgets and documents without a
// reference of their own stay alive; the references are given back when the handler's class
// goes at module end.
#pragma once

#include "kxMap.h"

struct kxFont;

// The living font cached under key, owned by the cache's handler; null when there is none. The
// entry of a font that died anyway is dropped, so that the font can be made again.
kxFont* kxFontCache_find(kxMap* cache, const char* key);
// Caches font under key and takes the handler's reference on it; false, nothing taken, when the
// entry cannot be stored.
bool kxFontCache_add(kxMap* cache, const char* key, kxFont* font);
// Drops the entry of key; nothing when there is none.
void kxFontCache_forget(kxMap* cache, const char* key);
// Calls letGo(font) on every living cached font and gives back the handler's reference on it,
// then releases the cache. Nothing for a null cache; letGo may be null.
void kxFontCache_release(kxMap* cache, void (*letGo)(kxFont* font));
