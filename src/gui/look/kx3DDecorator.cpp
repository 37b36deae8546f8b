/*
 * Draws the bevelled style. Button panels get two shaded halves and a two-colour edge, scroll
 * buttons a flat face with that edge, title bars two shaded halves, and borders the edge alone.
 * Colours come from kxDecorator_roleColor, so most draws return early when no colour is found or
 * rect is null. Scroll faces and spin arrows come from kxDecorator's helpers, fed with this
 * class's own arrow set, which create loads and classDestroy releases.
 */
#include "kx3DDecorator.h"

#include "kxImage.h"
#include "kxPainter.h"
#include "kxPalette.h"

KX_DEFINE_CLASS(kx3DDecorator)

namespace {

// Class-wide arrows of this class, kept apart from kxDecorator's set; the first create fills them
// and classDestroy empties them.
kxDecoratorArrows bevelArrows{};

// Both flags give 80, either one 40, neither 10. drawButtonPanel adds 40 for the lighter half, so
// a highlighted panel is lightened by 80 on top and 40 below.
kxInt32 bevelAmount(bool highlighted, bool pressed) {
  if (highlighted || pressed) return highlighted && pressed ? 80 : 40;
  return 10;
}

void fillBevel(kxPainter* painter, kxByteColor color, kxRect area) {
  kxPainter_setColor(painter, &color);
  kxPainter_fillRect(painter, &area);
}

void line(kxPainter* painter, const kxByteColor& color, kxInt32 x1, kxInt32 y1, kxInt32 x2, kxInt32 y2) {
  kxPainter_setColor(painter, &color);
  kxPainter_drawLine(painter, x1, y1, x2, y2);
}

// Top and left in the first colour, right and bottom in the second, on (x, y, w, h): raised
// lights the top-left edges, sunken the bottom-right ones.
void bevel(kxPainter* painter, const kxByteColor& base, kxRect r, bool sunken) {
  kxByteColor light = kxByteColor_lighter(&base, 80);
  kxByteColor dark = kxByteColor_darker(&base, 20);
  const kxByteColor& first = sunken ? dark : light;
  const kxByteColor& second = sunken ? light : dark;
  // The top and left lines stop one pixel short, so the far corners take the second colour. For w
  // = 10 the top line ends at x + 8 and the right line owns x + 9.
  line(painter, first, r.x, r.y, r.x + r.w - 2, r.y);
  line(painter, first, r.x, r.y, r.x, r.y + r.h - 2);
  line(painter, second, r.x + r.w - 1, r.y, r.x + r.w - 1, r.y + r.h - 1);
  line(painter, second, r.x, r.y + r.h - 1, r.x + r.w - 1, r.y + r.h - 1);
}

}  // namespace

bool kx3DDecorator::create(kx3DDecorator* self) {
  if (!kxSuper<kx3DDecorator>()->create(self)) return false;
  kxDecorator_loadArrows(self, &bevelArrows);
  return true;
}

void kx3DDecorator::drawButtonPanel(kx3DDecorator*, kxPainter* painter, kxInt32 role, const kxRect* rect,
                                    kxInt32 orientation, bool highlighted, bool pressed) {
  const kxByteColor* base = kxDecorator_roleColor(role);
  if (!base || !rect) return;
  kxInt32 a1 = bevelAmount(highlighted, pressed);
  kxInt32 w = rect->w;
  kxInt32 h = rect->h;
  // Drawing below treats 0,0 as rect's corner inside the clip pushed here; the matching pop is at
  // the end.
  kxPainter_pushClipRect(painter, rect);
  if (orientation == 0) {
    // Each half is h / 2 tall. For h = 21 the halves cover rows 0 to 19, and the bevel's bottom
    // line draws row 20.
    fillBevel(painter, kxByteColor_lighter(base, a1 + 40), {0, 0, w, h / 2});
    fillBevel(painter, kxByteColor_lighter(base, a1), {0, h / 2, w, h / 2});
  } else {
    fillBevel(painter, kxByteColor_lighter(base, a1 + 40), {0, 0, w / 2, h});
    fillBevel(painter, kxByteColor_lighter(base, a1), {w / 2, 0, w / 2, h});
  }
  bevel(painter, *base, {0, 0, w, h}, pressed);
  kxPainter_popClipRect(painter);
}

void kx3DDecorator::drawScrollButton(kx3DDecorator*, kxPainter* painter, kxInt32 role, const kxRect* rect,
                                     kxInt32 direction, kxInt32 orientation, bool highlighted, bool pressed) {
  if (!kxDecorator_drawScrollFace(painter, role, rect, direction, orientation, highlighted, pressed, &bevelArrows)) {
    return;
  }
  // drawScrollFace answered true, so the role's colour exists and rect is not null. It left its
  // clip pushed, and that clip is popped after the edge.
  bevel(painter, *kxDecorator_roleColor(role), {0, 0, rect->w, rect->h}, pressed);
  kxPainter_popClipRect(painter);
}

void kx3DDecorator::drawSpinButton(kx3DDecorator* self, kxPainter* painter, kxInt32 role, const kxRect* rect,
                                   kxInt32 direction, bool highlighted, bool pressed) {
  // Orientation 0 splits the panel into top and bottom halves; the arrow is drawn over it
  // afterwards.
  kxBaseDecorator_drawButtonPanel(self, painter, role, rect, 0, highlighted, pressed);
  kxDecorator_drawSpinArrow(painter, rect, direction, &bevelArrows);
}

// The role passed is not used: the active and inactive title roles decide.
void kx3DDecorator::drawTitleBar(kx3DDecorator*, kxPainter* painter, kxInt32, const kxRect* rect, bool active) {
  const kxByteColor* title =
      kxDecorator_roleColor(active ? kxPaletteRole_TitleActive : kxPaletteRole_TitleInactive);
  if (!title || !rect) return;
  kxPainter_pushClipRect(painter, rect);
  fillBevel(painter, kxByteColor_lighter(title, 40), {0, 0, rect->w, rect->h / 2});
  fillBevel(painter, *title, {0, rect->h / 2, rect->w, rect->h / 2});
  kxPainter_popClipRect(painter);
}

void kx3DDecorator::drawBorder(kx3DDecorator*, kxPainter* painter, kxInt32 role, const kxRect* rect, bool pressed) {
  const kxByteColor* base = kxDecorator_roleColor(role);
  // Unlike the panels, no clip is pushed, so the edge lies at rect's own position.
  if (base && rect) bevel(painter, *base, *rect, pressed);
}

void kx3DDecorator::classDestroy(kxClassRecord*) { kxDecorator_releaseArrows(&bevelArrows); }
