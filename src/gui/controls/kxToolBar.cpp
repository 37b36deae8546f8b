/*
 * Sets up a tool bar on a flow layout with margin 4 and spacing 2. It turns actions into tool
 * buttons, which go into that layout in order, just like plain widgets and separators.
 */
#include "kxToolBar.h"

#include "kxAction.h"
#include "kxControls.h"
#include "kxFlowLayout.h"
#include "kxPalette.h"
#include "kxSeparator.h"
#include "kxString.h"
#include "kxToolButton.h"

KX_DEFINE_CLASS(kxToolBar)

bool kxToolBar::create(kxToolBar* self) {
  if (!kxSuper<kxToolBar>()->create(self)) return false;
  kxFlowLayout* flow = kxFlowLayout_ctor(nullptr, true);
  kxLayout_setMargin(flow, 4);
  kxLayout_setSpacing(flow, 2);
  kxWidget_setLayout(self, flow);
  kxWidget_setSizeFlagH(self, 1);
  return true;
}

void kxToolBar::destroy(kxToolBar* self) { kxSuper<kxToolBar>()->destroy(self); }

void kxToolBar::paint(kxToolBar* self, kxPainter* painter) {
  kxControls_fillRole(self, painter, kxPaletteRole_Background);
}

void kxToolBar::addAction(kxToolBar* self, kxAction* action) {
  if (!action) return;
  kxSuper<kxToolBar>()->addAction(self, action);
  // The button gets no default action; only its "click" connection ties it to the action.
  kxToolButton* button = kxToolButton_ctor(nullptr, true);
  if (kxImage* image = kxBaseElement_getImage(action)) {
    kxBaseButton_setImage(button, image);
  } else {
    // Without an image, the button shows its text alone.
    kxToolButton_setType(button, kxToolButtonType_Text);
  }
  kxString* tip = kxAction_getToolTip(action);
  // A missing tooltip becomes an empty one.
  kxWidget_setToolTip(button, tip ? kxString_get(tip) : "");
  kxBaseButton_setText(button, kxBaseElement_getText(action));
  kxWidget_setVisible(button, kxBaseElement_getVisible(action));
  kxToolBar_addWidget(self, button);
  KX_CONNECT(button, "click", action, doAction);
}

void kxToolBar::addWidget(kxToolBar* self, kxWidget* widget) {
  kxLayout* layout = kxWidget_getLayout(self);
  // Without a layout, for example before create has run, the widget is not added.
  if (widget && layout) kxLayout_addWidget(layout, widget);
}

// Each call adds a new separator after the widgets already there.
void kxToolBar::addSeparator(kxToolBar* self) { kxToolBar_addWidget(self, kxSeparator_ctor(nullptr, true)); }
