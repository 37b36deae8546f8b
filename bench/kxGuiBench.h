// What the toolkit benchmarks share: the toolkit started with the DejaVu fonts of the system and
// DejaVu Sans 14 as its default font, and a painter drawing into the bench window.
#pragma once

#include "kxFontManager.h"
#include "kxGuiDefaults.h"
#include "kxPainter.h"
#include "kxapp.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxgui.h"

// Starts the modules below the toolkit and the toolkit itself, then loads the fonts.
inline void kxGuiBench_start() {
  kxappClassInit();
  kxgraphicsClassInit();
  kxfontsClassInit();
  kxguiClassInit();
  kxFontManager_registerFontHandler("kxTTFFontHandler");
  kxFontManager_loadFonts(KX_DEJAVU_DIR);
  kxGuiDefaults_setFont(kxFontManager_getFont("DejaVu Sans", "14", "n"));
}

// A new painter of w x h for the current context, owned by the caller.
inline kxPainter* kxGuiBench_painter(int w, int h) {
  kxPainter* painter = kxPainter_ctor(nullptr, true);
  painter->width = painter->logicalWidth = w;
  painter->height = painter->logicalHeight = h;
  return painter;
}
