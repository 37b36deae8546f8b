// The faces the toolkit's tests measure and draw texts in: Debian's DejaVu, loaded once per
// program through the TrueType handler.
#pragma once

#include "kxFont.h"
#include "kxFontManager.h"
#include "kxfonts.h"
#include "kxgraphics.h"

// Starts the graphics and font modules and loads the DejaVu faces (once per program).
inline void kxTestFonts_load() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  kxgraphicsClassInit();
  kxfontsClassInit();
  kxFontManager_registerFontHandler("kxTTFFontHandler");
  kxFontManager_loadFonts(KX_DEJAVU_DIR);
}

// DejaVu Sans 14, owned by the font manager; null before kxTestFonts_load.
inline kxFont* kxTestFonts_sans14() { return kxFontManager_getFont("DejaVu Sans", "14", "n"); }
