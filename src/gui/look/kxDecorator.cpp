/*
 * Draws the flat style and holds helpers shared with kx3DDecorator: loading and releasing a
 * class's arrow set, looking up a role colour in the default palette, and drawing a scroll face or
 * spin arrow. create loads the class's arrows through getImage, the draw operations read them, and
 * classDestroy releases them. Panels and scroll faces use the role colour lightened by amounts
 * chosen from the highlighted and pressed flags. Title bars and borders use that colour with
 * little or no change.
 */
#include "kxDecorator.h"

#include <cstdio>

#include "kxGuiDefaults.h"
#include "kxImage.h"
#include "kxPainter.h"
#include "kxPalette.h"

KX_DEFINE_CLASS(kxDecorator)

namespace {

constexpr const char* kImageFolder = "@/images/kxdecorator";

// Class-wide and shared by every kxDecorator; kx3DDecorator keeps a set of its own.
kxDecoratorArrows flatArrows{};

// Both flags give 80, highlighted alone 20, pressed alone 40, and neither 0, so an idle panel is
// the role's colour unchanged.
kxInt32 panelAmount(bool highlighted, bool pressed) {
  if (highlighted && pressed) return 80;
  if (highlighted) return 20;
  return pressed ? 40 : 0;
}

// Pressed alone gets no more than the idle face: 10. Highlighted gets 40, and both flags get 80.
kxInt32 scrollAmount(bool highlighted, bool pressed) {
  if (highlighted && pressed) return 80;
  return highlighted ? 40 : 10;
}

void fill(kxPainter* painter, kxByteColor color, kxRect area) {
  kxPainter_setColor(painter, &color);
  kxPainter_fillRect(painter, &area);
}

kxImage* loadFrom(const char* folder, const char* name) {
  char path[256];
  int length = std::snprintf(path, sizeof path, "%s/%s.png", folder, name);
  if (length < 0 || length >= static_cast<int>(sizeof path)) return nullptr;
  return kxImage_loadImage(path);
}

}  // namespace

void kxDecorator_loadArrows(kxDecorator* decorator, kxDecoratorArrows* arrows) {
  // loaded is set even when images are missing, so a missing image is not looked up again.
  if (arrows->loaded) return;
  arrows->left = kxBaseDecorator_getImage(decorator, "kx_arrowleft");
  arrows->right = kxBaseDecorator_getImage(decorator, "kx_arrowright");
  arrows->up = kxBaseDecorator_getImage(decorator, "kx_arrowup");
  arrows->down = kxBaseDecorator_getImage(decorator, "kx_arrowdown");
  arrows->loaded = true;
}

void kxDecorator_releaseArrows(kxDecoratorArrows* arrows) {
  // The reset after the loop clears loaded too, so a later create loads the arrows anew.
  for (kxImage* image : {arrows->left, arrows->right, arrows->up, arrows->down}) kxOOP_release(image);
  *arrows = {};
}

const kxByteColor* kxDecorator_roleColor(kxInt32 role) {
  kxPalette* palette = kxGuiDefaults_getPalette();
  return palette ? kxPalette_getColor(palette, role) : nullptr;
}

bool kxDecorator_drawScrollFace(kxPainter* painter, kxInt32 role, const kxRect* rect, kxInt32 direction,
                                kxInt32 orientation, bool highlighted, bool pressed, const kxDecoratorArrows* arrows) {
  const kxByteColor* base = kxDecorator_roleColor(role);
  // Returns before pushing, so a false answer needs no pop.
  if (!base || !rect) return false;
  kxPainter_pushClipRect(painter, rect);
  fill(painter, kxByteColor_lighter(base, scrollAmount(highlighted, pressed)), {0, 0, rect->w, rect->h});
  kxImage* arrow = orientation == 0 ? (direction == 0 ? arrows->left : arrows->right)
                                    : (direction == 0 ? arrows->up : arrows->down);
  if (arrow) {
    // Pressed moves the arrow one pixel right and down. A 7-pixel arrow in a 16-pixel button sits
    // at 8 - 3 = 5, or at 6 when pressed.
    kxInt32 shift = pressed ? 1 : 0;
    kxPainter_drawImageAt(painter, arrow, shift + rect->w / 2 - kxImage_getWidth(arrow) / 2,
                          shift + rect->h / 2 - kxImage_getHeight(arrow) / 2);
  }
  return true;
}

void kxDecorator_drawSpinArrow(kxPainter* painter, const kxRect* rect, kxInt32 direction,
                               const kxDecoratorArrows* arrows) {
  kxImage* arrow = direction == 0 ? arrows->up : arrows->down;
  if (!arrow || !rect) return;
  kxPainter_pushClipRect(painter, rect);
  // The arrow sits 2 pixels from the right edge: a 7-pixel arrow in a 20-pixel-wide rect starts at
  // x = 11.
  kxPainter_drawImageAt(painter, arrow, rect->w - kxImage_getWidth(arrow) - 2,
                        rect->h / 2 - kxImage_getHeight(arrow) / 2);
  kxPainter_popClipRect(painter);
}

bool kxDecorator::create(kxDecorator* self) {
  if (!kxSuper<kxDecorator>()->create(self)) return false;
  kxDecorator_loadArrows(self, &flatArrows);
  return true;
}

// No outline: the colour is left set for the caller's text or mark on the panel.
void kxDecorator::drawButtonPanel(kxDecorator*, kxPainter* painter, kxInt32 role, const kxRect* rect, kxInt32,
                                  bool highlighted, bool pressed) {
  const kxByteColor* base = kxDecorator_roleColor(role);
  if (!base || !rect) return;
  kxPainter_pushClipRect(painter, rect);
  fill(painter, kxByteColor_lighter(base, panelAmount(highlighted, pressed)), {0, 0, rect->w, rect->h});
  kxByteColor ink = pressed ? kxByteColor_darker(base, 20) : kxByteColor_lighter(base, 80);
  kxPainter_setColor(painter, &ink);
  kxPainter_popClipRect(painter);
}

void kxDecorator::drawScrollButton(kxDecorator*, kxPainter* painter, kxInt32 role, const kxRect* rect,
                                   kxInt32 direction, kxInt32 orientation, bool highlighted, bool pressed) {
  if (kxDecorator_drawScrollFace(painter, role, rect, direction, orientation, highlighted, pressed, &flatArrows)) {
    // The clip is popped only when drawScrollFace pushed it.
    kxPainter_popClipRect(painter);
  }
}

void kxDecorator::drawSpinButton(kxDecorator* self, kxPainter* painter, kxInt32 role, const kxRect* rect,
                                 kxInt32 direction, bool highlighted, bool pressed) {
  kxBaseDecorator_drawButtonPanel(self, painter, role, rect, 0, highlighted, pressed);
  kxDecorator_drawSpinArrow(painter, rect, direction, &flatArrows);
}

void kxDecorator::drawTitleBar(kxDecorator*, kxPainter* painter, kxInt32 role, const kxRect* rect, bool active) {
  // Active uses the role passed; inactive always uses the inactive title role.
  const kxByteColor* title = kxDecorator_roleColor(active ? role : kxPaletteRole_TitleInactive);
  if (!title || !rect) return;
  kxPainter_pushClipRect(painter, rect);
  fill(painter, *title, {0, 0, rect->w, rect->h});
  kxPainter_popClipRect(painter);
}

void kxDecorator::drawBorder(kxDecorator*, kxPainter* painter, kxInt32 role, const kxRect* rect, bool pressed) {
  const kxByteColor* base = kxDecorator_roleColor(role);
  if (!base || !rect) return;
  // No clip is pushed, so the outline lies at rect's own position in the painter's current
  // coordinates.
  kxByteColor ink = kxByteColor_lighter(base, pressed ? 40 : 15);
  kxPainter_setColor(painter, &ink);
  kxRect outline{rect->x, rect->y, rect->w - 1, rect->h - 1};
  kxPainter_drawRect(painter, &outline);
}

kxImage* kxDecorator::getImage(kxDecorator* self, const char* name) {
  if (!name) return nullptr;
  const char* folder = kxBaseDecorator_getImagePath(self);
  // A subclass's folder is tried first and the built-in folder second; a null folder becomes "".
  kxImage* image = loadFrom(folder ? folder : "", name);
  return image ? image : loadFrom(kImageFolder, name);
}

const char* kxDecorator::getImagePath(kxDecorator*) { return kImageFolder; }

void kxDecorator::classDestroy(kxClassRecord*) { kxDecorator_releaseArrows(&flatArrows); }
