/*
 * Paints a tool button and handles its mouse input. The button shows an image, text or both, and
 * takes the text and image from its default action when it has one. The action and the menu are
 * read and written through reference fields; without such a field the setters do nothing and the
 * getters return null. processMouseEvent picks one path per event: a release on the button runs
 * the default action, a press in the menu area pops the menu up, and anything else goes to the
 * base button. The drop-down arrow image is fetched once and shared by every button until
 * classDestroy.
 */
#include "kxToolButton.h"

#include "kxAction.h"
#include "kxBaseDecorator.h"
#include "kxByteColor.h"
#include "kxControls.h"
#include "kxEvent.h"
#include "kxGeometry.h"
#include "kxImage.h"
#include "kxMenu.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxReference.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxToolButton)

kxImage* kxToolButton::arrd = nullptr;

namespace {

// Side of the square the arrow is scaled into at the bottom-right corner.
constexpr kxInt32 kArrowDrawn = 10;

kxString* shownText(kxToolButton* self) {
  kxAction* action = kxToolButton_getDefaultAction(self);
  // With a default action, the action's text replaces the button's own.
  return action ? kxBaseElement_getText(action) : kxBaseButton_getText(self);
}

kxImage* shownImage(kxToolButton* self) {
  kxAction* action = kxToolButton_getDefaultAction(self);
  return action ? kxBaseElement_getImage(action) : kxBaseButton_getImage(self);
}

bool textShown(kxToolButton* self) {
  kxString* text = shownText(self);
  // An image-only button never shows text, and neither does a button with null or empty text.
  return self->type != kxToolButtonType_Image && text && kxString_length(text) > 0;
}

// The size the image is drawn at: the button's image size, or the image's own when that is not
// valid.
kxSize drawnSize(kxToolButton* self, kxImage* image) {
  kxSize size = kxBaseButton_getImageSize(self);
  // create sets 20x20, so that size is used unless it is later made invalid.
  return kxSize_isValid(&size) ? size : kxControls_imageSize(image);
}

void fillFace(kxPainter* painter, const kxByteColor& color, kxInt32 w, kxInt32 h) {
  kxRect all{0, 0, w, h};
  kxPainter_setColor(painter, &color);
  kxPainter_fillRect(painter, &all);
}

// The release of a click on a button with a default action: the action runs instead of "click".
// A receiver may replace the button's action (releasing it), so the action is held meanwhile.
void activate(kxToolButton* self, kxAction* action, kxMouseEvent* event) {
  kxSigSlot_hold(action);
  kxSigSlot_emit<"activated">(action, action);
  kxEvent_consume(event);
  kxBaseButton_setPressed(self, false);
  if (kxBaseButton_isCheckable(self)) {
    // An auto-exclusive button always ends up checked; any other checkable button flips.
    kxBaseButton_setChecked(self, kxBaseButton_isAutoExclusive(self) || !kxBaseButton_isChecked(self));
  }
  // The action then takes the button's checked state.
  kxBaseElement_setChecked(action, kxBaseButton_isChecked(self));
  kxSigSlot_endHold(action);
}

// A menu with items opens on any press without a default action, else only in the arrow strip
// at the right edge.
bool menuHit(kxToolButton* self, kxMouseEvent* event) {
  kxMenu* menu = kxToolButton_getMenu(self);
  // A missing menu, or a menu with no actions, never opens.
  if (!menu || kxWidget_getNumActions(menu) <= 0) return false;
  if (!kxToolButton_getDefaultAction(self)) return true;
  // Without the arrow image there is no strip to hit.
  if (!kxToolButton::arrd) return false;
  kxInt32 aw = kxControls_imageSize(kxToolButton::arrd).w;
  // For example, a button 40 wide with an arrow 10 wide gives a strip from x 30 to 40, the full
  // height of the button.
  kxRect strip{self->rect.w - aw, 0, aw, self->rect.h};
  return kxRect_pointInRect(&strip, event->x, event->y);
}

// The menu's top-left corner at the button's bottom-left corner.
void popUpMenu(kxToolButton* self, kxMouseEvent* event) {
  kxEvent_consume(event);
  kxBaseButton_setPressed(self, false);
  kxPoint at = kxWidget_getAbsolutePos(self);
  kxMenu_popupAt(kxToolButton_getMenu(self), at.x, at.y + self->rect.h);
}

}  // namespace

void kxToolButton::classDestroy(kxClassRecord*) { kxOOP_releaseField(arrd); }

bool kxToolButton::create(kxToolButton* self) {
  if (!kxFields_create(self)) return false;
  self->type = kxToolButtonType_Image;
  kxBaseButton_setImageSize(self, kxSize{20, 20});
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  // The shared arrow is fetched only by the first button that has a decorator.
  if (!arrd && decorator) arrd = kxBaseDecorator_getImage(decorator, "kx_arrowdown");
  return true;
}

void kxToolButton::setType(kxToolButton* self, kxInt32 type) { self->type = type; }

kxInt32 kxToolButton::getType(kxToolButton* self) { return self->type; }

void kxToolButton::setMenu(kxToolButton* self, kxMenu* menu) {
  if (self->menu) kxReference_setPtr(self->menu, menu);
}

kxMenu* kxToolButton::getMenu(kxToolButton* self) {
  return self->menu ? static_cast<kxMenu*>(kxReference_getPtr(self->menu)) : nullptr;
}

void kxToolButton::setDefaultAction(kxToolButton* self, kxAction* action) {
  if (!self->defaultAction) return;
  kxReference_setPtr(self->defaultAction, action);
  if (!action) return;
  // Copies the action's checkable state, checked state and tooltip now; "toggled" keeps the
  // checked state in step later.
  kxBaseButton_setCheckable(self, kxBaseElement_getCheckable(action));
  kxBaseButton_setChecked(self, kxBaseElement_getChecked(action));
  kxString* tip = kxAction_getToolTip(action);
  kxWidget_setToolTip(self, tip ? kxString_get(tip) : "");
  KX_CONNECT(action, "toggled", self, slotActionToggled);
}

kxAction* kxToolButton::getDefaultAction(kxToolButton* self) {
  return self->defaultAction ? static_cast<kxAction*>(kxReference_getPtr(self->defaultAction)) : nullptr;
}

// A replaced action keeps its connection; its "toggled" is told apart by the sender.
void kxToolButton::slotActionToggled(kxToolButton* self, bool checked) {
  kxSigSlot* sender = kxSigSlot_getSender(self);
  // A null sender is a direct call and is accepted.
  if (sender && sender != kxToolButton_getDefaultAction(self)) return;
  if (kxBaseButton_isCheckable(self)) kxBaseButton_setChecked(self, checked);
}

kxSize kxToolButton::getPreferredSize(kxToolButton* self) {
  kxSize size{0, 0};
  kxImage* image = shownImage(self);
  if (image && self->type != kxToolButtonType_Text) size = drawnSize(self, image);
  kxFont* font = kxWidget_getFont(self);
  if (font && self->type != kxToolButtonType_Image) {
    // Text adds its width plus 4, and the height is at least the font height plus 4. For example,
    // a 20x20 image with text 30 wide in a 12-high font gives 54x20.
    size.w += kxControls_textWidth(font, shownText(self)) + 4;
    kxInt32 h = kxControls_fontHeight(font) + 4;
    if (h > size.h) size.h = h;
    // The arrow's width is added only on buttons that are not image-only.
    if (kxToolButton_getMenu(self) && arrd) size.w += kxControls_imageSize(arrd).w;
  }
  return size;
}

kxSize kxToolButton::getPreferredMinimumSize(kxToolButton* self) { return kxWidget_getPreferredSize(self); }

void kxToolButton::paint(kxToolButton* self, kxPainter* painter) {
  kxSuper<kxToolButton>()->paint(self, painter);
  bool checked = kxBaseButton_isChecked(self);
  // Pressed or checked shifts the image and the text one pixel right and down.
  kxInt32 down = kxBaseButton_isPressed(self) || checked ? 1 : 0;
  kxInt32 w = self->rect.w, h = self->rect.h;
  const kxByteColor* selection = kxControls_color(self, kxPaletteRole_Selection);
  if (checked && selection) fillFace(painter, *selection, w, h);
  const kxByteColor* under = checked ? selection : kxControls_color(self, kxPaletteRole_Background);
  // Hovering lightens the selection colour on a checked button and the background colour on any
  // other.
  if (kxWidget_haveMouseFocus(self) && under) fillFace(painter, kxByteColor_lighter(under, 20), w, h);
  bool text = textShown(self);
  kxImage* image = shownImage(self);
  kxInt32 dw = 0;
  if (image && self->type != kxToolButtonType_Text) {
    kxSize is = kxControls_imageSize(image), ds = drawnSize(self, image);
    // Without text the image is centred horizontally; with text it sits at the left.
    kxInt32 x = down + (text ? 0 : w / 2 - ds.w / 2);
    // Draws the whole source image, scaled to the drawn size and centred vertically.
    kxPainter_drawImage(painter, image, 0, 0, x, down + h / 2 - ds.h / 2, is.w, is.h, ds.w, ds.h);
    dw = ds.w;
  }
  kxFont* font = kxWidget_getFont(self);
  if (font && text) {
    kxPainter_setFont(painter, font);
    const kxByteColor* ink = kxControls_color(self, checked ? kxPaletteRole_SelectionText : kxPaletteRole_Foreground);
    if (ink) kxPainter_setColor(painter, ink);
    kxInt32 y = down + h / 2 - kxControls_fontHeight(font) / 2;
    // Text starts 2 pixels after the image; for example, x is 23 for a 20-wide image on a pressed
    // button.
    kxPainter_drawText(painter, shownText(self), down + dw + 2, y, kxTextAlign_Left);
  }
  if (kxToolButton_getMenu(self) && arrd) {
    kxSize as = kxControls_imageSize(arrd);
    // The arrow is scaled to 10x10 in the bottom-right corner, whatever its own size.
    kxPainter_drawImage(painter, arrd, 0, 0, w - kArrowDrawn, h - kArrowDrawn, as.w, as.h, kArrowDrawn, kArrowDrawn);
  }
}

// Only a release that ends a press on this button, inside it, triggers the default action.
void kxToolButton::processMouseEvent(kxToolButton* self, kxMouseEvent* event) {
  kxAction* action = kxToolButton_getDefaultAction(self);
  kxInt32 type = kxEvent_getType(event);
  bool hit = menuHit(self, event);
  // The press must have started on this button and the release must fall inside it.
  bool ownPress = kxBaseButton_pressedButton() == self && kxWidget_pointIn(self, event->x, event->y);
  // A release in the arrow strip does not run the action.
  if (action && type == kxEventType_MouseRelease && !hit && ownPress) {
    activate(self, action, event);
  } else if (type == kxEventType_MousePress && hit) {
    popUpMenu(self, event);
  } else {
    // Everything else goes to the base button, including releases on a button without a default
    // action.
    kxSuper<kxToolButton>()->processMouseEvent(self, event);
  }
}
