/*
 * Keeps one tooltip widget for the whole class, reached only through a weak observer, and places,
 * fills and shows it on request. showText finds or makes the tip in the current main widget, puts
 * it at the requested point, sizes it to the text, pulls it back inside the window and raises it.
 * The palette, font and hide calls reach the tip only while the observer still points at it.
 */
#include "kxToolTip.h"

#include "kxGuiLink.h"
#include "kxMouseCursor.h"
#include "kxObserver.h"
#include "kxToolTipWidget.h"

KX_DEFINE_CLASS(kxToolTip)

namespace {

// Weak: the tip widget belongs to the widget tree of its window and dies with it.
kxObserver* tipwidget = nullptr;

// The tip widget in the main widget, made there when missing; null without a main widget.
kxToolTipWidget* tipIn(kxWidget* main) {
  kxToolTipWidget* tip = kxToolTip_getWidget();
  // A tip that lives under another parent is left there, and a new one is made for this main
  // widget.
  if (tip && kxWidget_parentWidget(tip) == main) return tip;
  // The observer is made once and reused; without it no tip is made, so there is never a tip that
  // getWidget cannot find.
  if (!tipwidget) tipwidget = kxObserver_ctor(nullptr, true);
  tip = tipwidget ? kxToolTipWidget_ctor(nullptr, true) : nullptr;
  if (!tip) return nullptr;
  kxTree_addChild(main, tip);
  kxObserver_setPtr(tipwidget, tip);
  return tip;
}

}  // namespace

kxToolTipWidget* kxToolTip_getWidget() {
  return tipwidget ? kxOOP_cast<kxToolTipWidget>(kxObserver_getPtr(tipwidget)) : nullptr;
}

void kxToolTip::showText(kxClassRecord*, const kxRect* rect, kxString* text) {
  kxWidget* main = kxGuiLink_getMainWidget();
  kxToolTipWidget* tip = main && rect ? tipIn(main) : nullptr;
  if (!tip) return;
  // The position is set first, keeping the current size, because setText sizes the widget where it
  // stands.
  kxRect at{rect->x, rect->y, kxWidget_getWidth(tip), kxWidget_getHeight(tip)};
  kxWidget_setRect(tip, &at);
  kxToolTipWidget_setText(tip, text);
  kxSize size = kxWidget_getSize(tip), window = kxWidget_getSize(main);
  kxPoint place{rect->x, rect->y};
  if (place.x + size.w > window.w) place.x = window.w - size.w;
  // Bottom overflow lifts the tip above the pointer: with a window height of 600, place.y of 590
  // and a tip 30 high, the overflow is 20, so the tip's top goes 20 above the pointer's y.
  if (place.y + size.h > window.h) place.y = kxMouseCursor_getPosY() - (place.y + size.h - window.h);
  kxWidget_setPos(tip, place);
  kxWidget_setVisible(tip, true);
  kxWidget_moveToTop(tip);
}

void kxToolTip::setPalette(kxClassRecord*, kxPalette* palette) {
  if (kxToolTipWidget* tip = kxToolTip_getWidget()) kxWidget_setPalette(tip, palette);
}

void kxToolTip::setFont(kxClassRecord*, kxFont* font) {
  if (kxToolTipWidget* tip = kxToolTip_getWidget()) kxWidget_setFont(tip, font);
}

void kxToolTip::hide(kxClassRecord*) {
  if (kxToolTipWidget* tip = kxToolTip_getWidget()) kxWidget_setVisible(tip, false);
}

// Only the observer is released here; the tip widget itself belongs to its window's widget tree.
void kxToolTip::classDestroy(kxClassRecord*) { kxOOP_releaseField(tipwidget); }
