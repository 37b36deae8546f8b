/*
 * Lays out a status bar as three horizontal boxes: the message label, the middle widgets and the
 * permanent widgets. They are separated by two stretches that push the middle box toward the
 * center and the permanent box to the right end. Widgets are only ever appended to the boxes.
 */
#include "kxStatusWidget.h"

#include "kxHBoxLayout.h"
#include "kxLabel.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxStatusWidget)

namespace {
// Null boxes or widgets are skipped, so a bar whose create failed ignores additions.
void append(kxHBoxLayout* box, kxWidget* widget) {
  if (box && widget) kxLayout_addWidget(box, widget);
}
}  // namespace

bool kxStatusWidget::create(kxStatusWidget* self) {
  if (!kxFields_create(self)) return false;
  // Horizontal size flag 1 lets the bar follow its parent's width.
  kxWidget_setSizeFlagH(self, 1);
  kxHBoxLayout* outer = kxHBoxLayout_ctor(nullptr, true);
  self->messageLabel = kxLabel_ctor(nullptr, true);
  self->messageBox = kxHBoxLayout_ctor(nullptr, true);
  self->widgetBox = kxHBoxLayout_ctor(nullptr, true);
  self->permanentBox = kxHBoxLayout_ctor(nullptr, true);
  kxLayout_addWidget(self->messageBox, self->messageLabel);
  kxLayout_addElement(outer, self->messageBox);
  kxBoxLayout_insertStretch(outer, -1, -1);
  kxLayout_addElement(outer, self->widgetBox);
  kxBoxLayout_insertStretch(outer, -1, -1);
  kxLayout_addElement(outer, self->permanentBox);
  kxWidget_setLayout(self, outer);
  return true;
}

void kxStatusWidget::addPermanentWidget(kxStatusWidget* self, kxWidget* widget) { append(self->permanentBox, widget); }

void kxStatusWidget::showMessage(kxStatusWidget* self, kxString* text) {
  if (text) kxLabel_setText(self->messageLabel, text);
}

// Clearing shows a new empty string instead of hiding the label, so the layout keeps its place.
void kxStatusWidget::clearMessage(kxStatusWidget* self) { kxStatusWidget_showMessage(self, kxString_newString("")); }

void kxStatusWidget::addWidget(kxStatusWidget* self, kxWidget* widget) { append(self->widgetBox, widget); }
