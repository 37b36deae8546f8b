/*
 * Builds a ribbon group as a vertical box layout holding a grid container above a title bar, and
 * fills the grid with one tool button per action. getPreferredSize pairs the layout's own width
 * with a height shared across sibling groups, cached in sharedHeight and measured again only while
 * heightDirty is set, at creation and after each addAction. addWidget derives the next grid cell
 * from the count of occupied cells.
 */
#include "kxRibbonWidget.h"

#include <algorithm>

#include "kxAction.h"
#include "kxBaseDecorator.h"
#include "kxBoxLayout.h"
#include "kxControls.h"
#include "kxGridLayout.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxRibbonWidgetContainer.h"
#include "kxRibbonWidgetTitleBar.h"
#include "kxString.h"
#include "kxToolButton.h"

KX_DEFINE_CLASS(kxRibbonWidget)

namespace {

kxSize layoutSize(kxWidget* widget) {
  kxLayout* layout = kxWidget_getLayout(widget);
  // A widget without a layout counts as 0 x 0.
  return layout ? kxLayoutElement_getPreferredSize(layout) : kxSize{0, 0};
}

// The tallest layout among the ribbon groups under the parent, this one included.
kxInt32 tallestSibling(kxTree* parent) {
  kxInt32 tallest = 0;
  for (kxInt32 i = 0, n = kxTree_getChildCount(parent); i < n; ++i) {
    // Children that are not ribbon groups do not count towards the height.
    if (auto* group = kxOOP_cast<kxRibbonWidget>(kxTree_getChildAt(parent, i))) {
      tallest = std::max(tallest, layoutSize(group).h);
    }
  }
  return tallest;
}

kxInt32 occupiedCells(kxGridLayout* grid) {
  kxInt32 occupied = 0;
  // Counts only non-null entries.
  for (kxInt32 i = 0, n = kxLayout_getCount(grid); i < n; ++i) occupied += kxLayout_getElementAt(grid, i) ? 1 : 0;
  return occupied;
}

kxToolButton* buttonFor(kxAction* action) {
  kxToolButton* button = kxToolButton_ctor(nullptr, true);
  kxToolButton_setDefaultAction(button, action);
  kxBaseButton_setImage(button, kxBaseElement_getImage(action));
  kxBaseButton_setText(button, kxBaseElement_getText(action));
  kxToolButton_setMenu(button, kxAction_getMenu(action));
  kxString* tip = kxAction_getToolTip(action);
  // A null tooltip becomes the empty string.
  kxWidget_setToolTip(button, tip ? kxString_get(tip) : "");
  kxToolButton_setType(button, kxToolButtonType_ImageText);
  kxWidget_setSizeFlags(button, kxSizeFlag_Fixed, kxSizeFlag_Fixed);
  // A click on the button runs the action's doAction.
  KX_CONNECT(button, "click", action, doAction);
  return button;
}

}  // namespace

bool kxRibbonWidget::create(kxRibbonWidget* self) {
  if (!kxFields_create(self)) return false;
  self->layout = kxBoxLayout_ctor(nullptr, true);
  kxBoxLayout_setOrientation(self->layout, kxOrientation_Vertical);
  kxWidget_setLayout(self, self->layout);
  self->container = kxRibbonWidgetContainer_ctor(nullptr, true);
  self->titleBar = kxRibbonWidgetTitleBar_ctor(nullptr, true);
  // Gives the title bar its weak link to this group, so it can light while the pointer is over it.
  kxRibbonWidgetTitleBar_setRibbonWidget(self->titleBar, self);
  // The container goes in first, so the buttons sit above the title bar.
  kxLayout_addWidget(self->layout, self->container);
  kxLayout_setSpacing(self->layout, 2);
  kxLayout_setMargin(self->layout, 1);
  kxLayout_addWidget(self->layout, self->titleBar);
  kxWidget_setSizeFlagH(self, kxSizeFlag_Fixed);
  self->sharedHeight = 0;
  // The first getPreferredSize then measures the siblings; sharedHeight stays 0 until then.
  self->heightDirty = true;
  return true;
}

void kxRibbonWidget::paint(kxRibbonWidget* self, kxPainter* painter) {
  // When the face cannot be filled, the border is skipped as well.
  if (!kxControls_fillRole(self, painter, kxPaletteRole_ButtonFace)) return;
  if (kxBaseDecorator* decorator = kxWidget_getDecorator(self)) {
    kxRect all{0, 0, self->rect.w, self->rect.h};
    kxBaseDecorator_drawBorder(decorator, painter, kxPaletteRole_ButtonFace, &all, false);
  }
}

// The height is measured over the siblings only when asked for again, so a group laid out
// every frame does not walk its siblings every frame.
kxSize kxRibbonWidget::getPreferredSize(kxRibbonWidget* self) {
  kxSize own = layoutSize(self);
  if (self->heightDirty) {
    self->heightDirty = false;
    kxTree* parent = kxTree_getParent(self);
    // The measure uses each sibling's layout height, this group included, not their cached
    // heights; a group without a parent uses its own. A sibling's later growth is only taken in
    // once this group's flag is set again.
    self->sharedHeight = parent ? tallestSibling(parent) : own.h;
  }
  return {own.w, self->sharedHeight};
}

kxSize kxRibbonWidget::getPreferredMinimumSize(kxRibbonWidget* self) { return kxWidget_getPreferredSize(self); }

void kxRibbonWidget::addAction(kxRibbonWidget* self, kxAction* action) {
  if (!action) return;
  kxSuper<kxRibbonWidget>()->addAction(self, action);
  // Goes through the virtual addWidget, so a subclass's placement applies; the button is released
  // there if the grid refuses it.
  kxRibbonWidget_addWidget(self, buttonFor(action));
  self->heightDirty = true;
}

void kxRibbonWidget::addWidget(kxRibbonWidget* self, kxWidget* widget) {
  kxGridLayout* grid = self->container ? self->container->gridLayout : nullptr;
  if (!widget || !grid) return;
  kxInt32 k = occupiedCells(grid);
  // k % 2 picks the row and k / 2 the column: k = 0, 1, 2, 3 give (0, 0), (1, 0), (0, 1), (1, 1).
  if (!kxGridLayout_addCellWidget(grid, widget, k % 2, k / 2, 0, 0)) kxOOP_release(widget);
}

void kxRibbonWidget::setTitle(kxRibbonWidget* self, kxString* title) {
  kxRibbonWidgetTitleBar_setTitle(self->titleBar, title);
  // The title bar's new text shows on the next repaint.
  kxWidget_invalidate(self);
}

kxString* kxRibbonWidget::getTitle(kxRibbonWidget* self) { return kxRibbonWidgetTitleBar_getTitle(self->titleBar); }
