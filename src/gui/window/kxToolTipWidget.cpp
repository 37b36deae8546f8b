/*
 * Shows tooltip text through an owned text document and hides the tooltip on mouse clicks. create
 * gives the document the widget's text colour and font, and connects to the GUI manager's
 * "dispatchEvent" only when a manager exists. setText refills the document and resizes the widget
 * to the content plus margins, and paint fills the background, draws the document and frames it.
 */
#include "kxToolTipWidget.h"

#include "kxEvent.h"
#include "kxGuiManager.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxSigSlot.h"
#include "kxTextDocument.h"
#include "kxToolTip.h"

KX_DEFINE_CLASS(kxToolTipWidget)

namespace {

constexpr kxInt32 kMargin = 4;

// A null palette gives a null colour: paint then skips the background fill.
const kxByteColor* tipColor(kxPalette* palette, kxInt32 role) {
  return palette ? kxPalette_getColor(palette, role) : nullptr;
}

}  // namespace

bool kxToolTipWidget::create(kxToolTipWidget* self) {
  if (!kxFields_create(self)) return false;
  kxTextDocument_setFgColor(self->document, tipColor(kxWidget_getPalette(self), kxPaletteRole_TipText));
  kxTextDocument_setFont(self->document, kxWidget_getFont(self));
  if (kxGuiManager* manager = kxGuiManager_getInstance()) {
    KX_CONNECT(manager, "dispatchEvent", self, globalEventDispatch);
  }
  return true;
}

void kxToolTipWidget::paint(kxToolTipWidget* self, kxPainter* painter) {
  kxInt32 w = kxWidget_getWidth(self), h = kxWidget_getHeight(self);
  if (const kxByteColor* background = tipColor(kxWidget_getPalette(self), kxPaletteRole_TipBackground)) {
    kxPainter_setColor(painter, background);
    kxRect box{0, 0, w, h};
    kxPainter_fillRect(painter, &box);
  }
  // The document is painted through a viewport that reaches kMargin past every side of the widget.
  kxRect viewport{-kMargin, -kMargin, w + 2 * kMargin, h + 2 * kMargin};
  kxTextDocument_paint(self->document, painter, &viewport);
  kxByteColor black{0, 0, 0, 255};
  kxPainter_setColor(painter, &black);
  // An outline covers its rectangle's far edges too, hence the 1 off the width and height.
  kxRect frame{0, 0, w - 1, h - 1};
  kxPainter_drawRect(painter, &frame);
}

void kxToolTipWidget::setPalette(kxToolTipWidget* self, kxPalette* palette) {
  kxSuper<kxToolTipWidget>()->setPalette(self, palette);
  // The document's text colour follows the new palette, not the one the widget was created with.
  kxTextDocument_setFgColor(self->document, tipColor(palette, kxPaletteRole_TipText));
}

void kxToolTipWidget::setText(kxToolTipWidget* self, kxString* text) {
  kxTextDocument_setText(self->document, text);
  kxSize content = kxTextDocument_getContentSize(self->document);
  const kxRect* at = kxWidget_getRect(self);
  // For example, content of 100 x 14 gives a widget of 108 x 22 at the same x and y.
  kxRect sized{at->x, at->y, content.w + 2 * kMargin, content.h + 2 * kMargin};
  kxWidget_setRect(self, &sized);
}

void kxToolTipWidget::globalEventDispatch(kxToolTipWidget* self, kxEvent* event) {
  // A null event becomes type -1, which matches neither press nor release; the event is never
  // consumed, so other widgets still get it.
  kxInt32 type = event ? kxEvent_getType(event) : -1;
  if (kxWidget_isVisible(self) && (type == kxEventType_MousePress || type == kxEventType_MouseRelease))
    kxToolTip_hide();
}
