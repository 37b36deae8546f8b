/*
 * Keeps a highlighted flag for the title strip, set from every mouse move the GUI manager
 * dispatches: globalEventDispatch tests the pointer's window position against the group's absolute
 * rectangle, and light flips the flag, copies the group's tooltip and asks for an update. paint
 * reads the flag through lit, which also needs the weakly watched group to be there. The group is
 * named with setRibbonWidget after creation; until then no event lights the bar.
 */
#include "kxRibbonWidgetTitleBar.h"

#include "kxControls.h"
#include "kxGuiManager.h"
#include "kxMouseEvent.h"
#include "kxObserver.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxRibbonWidget.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxRibbonWidgetTitleBar)

namespace {

kxRibbonWidget* group(kxRibbonWidgetTitleBar* self) {
  // Null when the observer field is missing or holds no group.
  return self->ribbonWidget ? static_cast<kxRibbonWidget*>(kxObserver_getPtr(self->ribbonWidget)) : nullptr;
}

// A set flag alone is not enough: without a group the bar paints unlit.
bool lit(kxRibbonWidgetTitleBar* self) { return self->highlighted && group(self); }

// The group's tooltip follows onto the bar each time the pointer comes over the group, so the
// bar tells what its group tells, also after the group's tooltip changed.
void light(kxRibbonWidgetTitleBar* self, kxRibbonWidget* ribbon, bool on) {
  // An unchanged state asks for no update, so moves inside the group do not repaint every time.
  if (on == self->highlighted) return;
  // Only lighting copies the tooltip; dimming keeps the last one.
  if (on) kxWidget_setToolTip(self, kxString_get(kxWidget_getToolTip(ribbon)));
  self->highlighted = on;
  kxTree_update(self);
}

}  // namespace

bool kxRibbonWidgetTitleBar::create(kxRibbonWidgetTitleBar* self) {
  if (!kxFields_create(self)) return false;
  self->highlighted = false;
  kxWidget_setSizeFlagH(self, 1);
  if (kxGuiManager* manager = kxGuiManager_getInstance()) {
    // The connection is made once here, so the slot runs for every event the manager dispatches
    // for the bar's whole life.
    KX_CONNECT(manager, "dispatchEvent", self, globalEventDispatch);
  }
  return true;
}

void kxRibbonWidgetTitleBar::setTitle(kxRibbonWidgetTitleBar* self, kxString* title) {
  // Writes into the bar's own string rather than keeping the caller's.
  if (title && self->title) kxBaseClass_assign(self->title, title);
}

kxString* kxRibbonWidgetTitleBar::getTitle(kxRibbonWidgetTitleBar* self) { return self->title; }

void kxRibbonWidgetTitleBar::setRibbonWidget(kxRibbonWidgetTitleBar* self, kxRibbonWidget* ribbon) {
  // Without an observer field the group is never stored.
  if (self->ribbonWidget) kxObserver_setPtr(self->ribbonWidget, ribbon);
}

kxSize kxRibbonWidgetTitleBar::getPreferredSize(kxRibbonWidgetTitleBar* self) {
  kxFont* font = kxWidget_getFont(self);
  // E.g. a 60-pixel title in a 14-pixel font gives 84 x 18.
  return {kxControls_textWidth(font, self->title) + 24, kxControls_fontHeight(font) + 4};
}

kxSize kxRibbonWidgetTitleBar::getPreferredMinimumSize(kxRibbonWidgetTitleBar* self) {
  return kxWidget_getPreferredSize(self);
}

void kxRibbonWidgetTitleBar::paint(kxRibbonWidgetTitleBar* self, kxPainter* painter) {
  // One lit check picks both colours, so background and text never mix lit and unlit roles.
  bool on = lit(self);
  const kxByteColor* back = kxControls_color(self, on ? kxPaletteRole_Selection : kxPaletteRole_Background);
  const kxByteColor* ink = kxControls_color(self, on ? kxPaletteRole_SelectionText : kxPaletteRole_Foreground);
  if (!back || !ink) return;
  kxInt32 w = self->rect.w, h = self->rect.h;
  kxRect all{0, 0, w, h};
  kxPainter_setColor(painter, back);
  kxPainter_fillRect(painter, &all);
  kxFont* font = kxWidget_getFont(self);
  // Centres the text; e.g. h = 18 with a 14-pixel font gives y = 9 - 7 = 2. Without a font the
  // text starts at the top in the painter's current font.
  kxInt32 y = font ? h / 2 - kxControls_fontHeight(font) / 2 : 0;
  if (font) kxPainter_setFont(painter, font);
  kxPainter_setColor(painter, ink);
  kxPainter_drawText(painter, self->title, w / 2, y, kxTextAlign_Center);
}

// Only looks: the event goes on to its receiver whatever happens here.
void kxRibbonWidgetTitleBar::globalEventDispatch(kxRibbonWidgetTitleBar* self, kxEvent* event) {
  kxRibbonWidget* ribbon = group(self);
  // Checks the cheap conditions first; the event's type is only looked at once bar and group are
  // both shown.
  if (!event || !kxWidget_isVisible(self) || !kxEvent_getSource(event) || !ribbon || !kxWidget_isVisible(ribbon))
    return;
  if (kxEvent_getType(event) != kxEventType_MouseMove) return;
  auto* mouse = kxOOP_cast<kxMouseEvent>(event);
  if (!mouse) return;
  kxPoint at = kxWidget_getAbsolutePos(ribbon);
  // The group's rectangle in the same window coordinates as windowX and windowY.
  kxRect area{at.x, at.y, kxWidget_getWidth(ribbon), kxWidget_getHeight(ribbon)};
  light(self, ribbon, kxRect_pointInRect(&area, mouse->windowX, mouse->windowY));
}
