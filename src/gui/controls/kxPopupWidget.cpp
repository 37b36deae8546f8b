/*
 * Builds a floating panel inside the main window. create leaves it hidden with a placeholder title
 * label. setWidget replaces the layout's content with a header (close button and title label) and
 * one content widget. popUp parents the panel to the main window, pulls it inside, shows it, and
 * listens to the GUI manager's "dispatchEvent" so that a press outside closes it. A processed
 * close event runs slotClosed, which empties the layout and emits "sigClosed".
 */
#include "kxPopupWidget.h"

#include "kxBaseDecorator.h"
#include "kxControls.h"
#include "kxFrame.h"
#include "kxGuiLink.h"
#include "kxGuiManager.h"
#include "kxHBoxLayout.h"
#include "kxImage.h"
#include "kxLabel.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxToolButton.h"
#include "kxVBoxLayout.h"

KX_DEFINE_CLASS(kxPopupWidget)

namespace {

kxLabel* newLabel(kxString* text) {
  kxLabel* label = kxLabel_ctor(nullptr, true);
  kxLabel_setText(label, text);
  return label;
}

kxToolButton* closeButton(kxPopupWidget* self) {
  kxToolButton* button = kxToolButton_ctor(nullptr, true);
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  // Without a decorator, or without its cross image, the button has no image and no size cap.
  if (kxImage* cross = decorator ? kxBaseDecorator_getImage(decorator, "kx_closebut") : nullptr) {
    kxBaseButton_setImageSize(button, kxSize{16, 16});
    kxBaseClass_ref(cross);  // handed over: the button keeps the only hold
    kxBaseButton_setImage(button, cross);
    kxBaseClass_unRef(cross);
    kxWidget_setMaximumSize(button, kxSize{16, 16});
  }
  kxWidget* panel = self;
  KX_CONNECT(button, "click", panel, close);
  return button;
}

kxFrame* header(kxPopupWidget* self) {
  kxFrame* frame = kxFrame_ctor(nullptr, true);
  kxFrame_setShape(frame, 2);
  kxHBoxLayout* row = kxHBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(row, 2);
  kxLayout_setSpacing(row, 2);
  kxWidget_setLayout(frame, row);
  kxLayout_addWidget(row, closeButton(self));
  // The header label reads self->title at this moment, which is why setTitle only takes effect
  // with the next setWidget.
  self->titleLabel = newLabel(self->title);
  kxLayout_addWidget(row, self->titleLabel);
  return frame;
}

// The descendants of the panel, and the panel, are not outside it.
bool holds(kxPopupWidget* self, kxWidget* widget) {
  // Walks up the parent chain, starting with the widget itself, and stops at the root, where
  // parentWidget yields null.
  for (kxWidget* w = widget; w; w = kxWidget_parentWidget(w))
    if (w == self) return true;
  return false;
}

}  // namespace

bool kxPopupWidget::create(kxPopupWidget* self) {
  if (!kxFields_create(self)) return false;
  kxWidget_setOpaque(self, true);
  kxWidget_setVisible(self, false);
  kxWidget_setFocusable(self, true);
  kxVBoxLayout* column = kxVBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(column, 6);
  kxWidget_setLayout(self, column);
  // Placeholder label, removed by the first setWidget.
  self->titleLabel = newLabel(kxString_newString("No title"));
  kxLayout_addWidget(column, self->titleLabel);
  return true;
}

void kxPopupWidget::paint(kxPopupWidget* self, kxPainter* painter) {
  const kxByteColor* field = kxControls_color(self, kxPaletteRole_FieldBackground);
  if (!field) return;
  kxRect content = kxWidget_getContentRect(self);
  kxPainter_setColor(painter, field);
  kxPainter_fillRect(painter, &content);
}

void kxPopupWidget::processCloseEvent(kxPopupWidget* self, kxCloseEvent* event) {
  kxSuper<kxPopupWidget>()->processCloseEvent(self, event);
  kxPopupWidget_slotClosed(self);
}

void kxPopupWidget::popUp(kxPopupWidget* self, kxPoint pos) {
  kxWidget* main = kxGuiLink_getMainWidget();
  if (!main) return;
  if (kxGuiManager* manager = kxGuiManager_getInstance()) {
    KX_CONNECT(manager, "dispatchEvent", self, globalEventDispatch);
  }
  // Re-adding only when the parent differs keeps a repeated popUp from adding the panel to the
  // main window twice.
  if (kxWidget_parentWidget(self) != main) kxTree_addChild(main, self);
  kxWidget_moveToTop(self);
  kxWidget_setPos(self, pos);
  kxRect r = self->rect;
  kxInt32 W = kxWidget_getWidth(main), H = kxWidget_getHeight(main);
  // Only the right and bottom edges are pulled in. At pos (350, 10), a 100-wide panel in a
  // 400-wide main window moves to x = 300. A panel wider than the window gets a negative x.
  if (r.x + r.w > W) r.x = W - r.w;
  if (r.y + r.h > H) r.y = H - r.h;
  kxWidget_setRect(self, &r);
  kxWidget_setVisible(self, true);
  kxWidget_requestFocus(self);
}

void kxPopupWidget::setTitle(kxPopupWidget* self, kxString* text) {
  if (text && self->title) kxBaseClass_assign(self->title, text);
}

kxString* kxPopupWidget::getTitle(kxPopupWidget* self) { return self->title; }

void kxPopupWidget::setWidget(kxPopupWidget* self, kxWidget* widget) {
  kxLayout* column = kxWidget_getLayout(self);
  if (!column) return;
  while (kxLayout_getCount(column) > 0) kxOOP_release(kxLayout_removeElementAt(column, 0));
  // The label left with the layout's elements, so the pointer is cleared; a null widget then
  // leaves the panel empty, which slotClosed relies on.
  self->titleLabel = nullptr;
  if (!widget) return;
  // Header is added first, so it sits above the content in the column.
  kxLayout_addWidget(column, header(self));
  kxLayout_addWidget(column, widget);
  kxWidget_resizeToContent(self);
}

// The press's source is the widget under the pointer when the GUI manager names it; without it
// the pointer's window position decides.
void kxPopupWidget::globalEventDispatch(kxPopupWidget* self, kxEvent* event) {
  // Only presses on a visible panel count; other events, and presses while hidden, pass through.
  if (!event || !kxWidget_isVisible(self) || kxEvent_getType(event) != kxEventType_MousePress) return;
  auto* source = kxOOP_cast<kxWidget>(kxEvent_getSource(event));
  if (source && holds(self, source)) return;
  auto* mouse = kxOOP_cast<kxMouseEvent>(event);
  if (!mouse) return;
  // The panel's rect is relative to its parent, so it is rebuilt at the absolute position to
  // compare against window coordinates.
  kxPoint at = kxWidget_getAbsolutePos(self);
  kxRect placed{at.x, at.y, self->rect.w, self->rect.h};
  if (kxRect_pointInRect(&placed, mouse->windowX, mouse->windowY)) return;
  kxWidget_close(self);
}

void kxPopupWidget::slotClosed(kxPopupWidget* self) {
  // Emptying first means listeners of "sigClosed" see a panel with neither content nor title
  // label.
  kxPopupWidget_setWidget(self, nullptr);
  kxSigSlot_emit<"sigClosed">(self);
}
