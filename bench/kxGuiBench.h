// What the toolkit benchmarks share: the toolkit started with the DejaVu fonts of the system and
// DejaVu Sans 14 as its default font, and a painter drawing into the bench window.
#pragma once

#include "kxBaseDecorator.h"
#include "kxFontManager.h"
#include "kxGuiDefaults.h"
#include "kxPainter.h"
#include "kxWidget.h"
#include "kxapp.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxgui.h"

// Starts the modules below the toolkit and the toolkit itself, then loads the fonts; with a
// decorator name, widgets are drawn by that decorator.
inline void kxGuiBench_start(const char* decorator = nullptr) {
  kxappClassInit();
  kxgraphicsClassInit();
  kxfontsClassInit();
  kxguiClassInit();
  kxFontManager_registerFontHandler("kxTTFFontHandler");
  kxFontManager_loadFonts(KX_DEJAVU_DIR);
  kxGuiDefaults_setFont(kxFontManager_getFont("DejaVu Sans", "14", "n"));
  if (decorator) kxGuiDefaults_setDecorator(kxBaseDecorator_newDecoratorFromName(decorator));
}

// A new painter of w x h for the current context, owned by the caller.
inline kxPainter* kxGuiBench_painter(int w, int h) {
  kxPainter* painter = kxPainter_ctor(nullptr, true);
  painter->width = painter->logicalWidth = w;
  painter->height = painter->logicalHeight = h;
  return painter;
}

// A new root widget covering w x h, owned by the caller.
inline kxWidget* kxGuiBench_root(int w, int h) {
  kxWidget* root = kxClassEngine<kxWidget>::construct(nullptr, true);
  kxRect all{0, 0, w, h};
  kxWidget_setRect(root, &all);
  return root;
}
