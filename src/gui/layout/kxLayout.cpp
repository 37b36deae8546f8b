/*
 * Provides the layout behaviour shared by concrete layouts: default margin and spacing, a parent
 * widget that is set only once, setters that invalidate that widget, and wrapping of widgets into
 * elements. The element list comes from the abstract addElement, addElementAt, getElementAt and
 * getCount, which the methods here call. The parent widget is passed down the tree by
 * kxLayout_adopt and reparentLayouts, and each nested layout that takes it walks its own elements
 * in turn.
 */
#include "kxLayout.h"

#include "kxWidget.h"
#include "kxWidgetElement.h"

KX_DEFINE_CLASS(kxLayout)

namespace {
// Invalidation is skipped while no parent widget is set, so setters on a detached layout only
// store their values.
void invalidateParent(kxLayout* self) {
  if (self->parentWidget) kxWidget_invalidate(self->parentWidget);
}
}  // namespace

bool kxLayout::create(kxLayout* self) {
  if (!kxFields_create(self)) return false;
  // New layouts start with a margin and spacing of 2 and no content margins.
  self->margin = 2;
  self->spacing = 2;
  self->contentMargins = {0, 0, 0, 0};
  return true;
}

kxInt32 kxLayout::getType(kxLayout*) { return kxLayoutElementType_Layout; }

void kxLayout::setParentWidget(kxLayout* self, kxWidget* widget) {
  // The first non-null widget wins; passing null leaves the layout free to take a widget later.
  if (self->parentWidget) return;
  self->parentWidget = widget;
  invalidateParent(self);
}

kxWidget* kxLayout::getParentWidget(kxLayout* self) { return self->parentWidget; }

void kxLayout::setMargin(kxLayout* self, kxInt32 margin) {
  self->margin = margin;
  invalidateParent(self);
}

kxInt32 kxLayout::getMargin(kxLayout* self) { return self->margin; }

void kxLayout::setSpacing(kxLayout* self, kxInt32 spacing) {
  self->spacing = spacing;
  invalidateParent(self);
}

kxInt32 kxLayout::getSpacing(kxLayout* self) { return self->spacing; }

kxMargins kxLayout::getContentMargins(kxLayout* self) { return self->contentMargins; }

void kxLayout::setContentMargins(kxLayout* self, const kxMargins* margins) {
  // Unlike the other setters, this one does not invalidate the parent widget.
  if (margins) self->contentMargins = *margins;
}

void kxLayout::update(kxLayout* self) { invalidateParent(self); }

kxWidgetElement* kxLayout_wrapWidget(kxLayout* self, kxWidget* widget) {
  // No element is made for a null widget, and callers stop at the null result.
  kxWidgetElement* element = widget ? kxWidgetElement_ctor(nullptr, true) : nullptr;
  if (!element) return nullptr;
  kxWidgetElement_setWidget(element, widget);
  // The widget becomes a child of the layout's parent widget at once, before the caller adds the
  // element to the list.
  kxTree_setParent(widget, self->parentWidget);
  return element;
}

void kxLayout::addWidget(kxLayout* self, kxWidget* widget) {
  kxWidgetElement* element = kxLayout_wrapWidget(self, widget);
  if (!element) return;
  kxLayout_addElement(self, element);
  invalidateParent(self);
}

void kxLayout::addWidgetAt(kxLayout* self, kxWidget* widget, kxInt32 index) {
  kxWidgetElement* element = kxLayout_wrapWidget(self, widget);
  if (!element) return;
  kxLayout_addElementAt(self, element, index);
  invalidateParent(self);
}

void kxLayout_adopt(kxLayout* self, kxLayoutElement* element) {
  if (!self->parentWidget || !element) return;
  if (kxWidgetElement* wrapped = kxOOP_cast<kxWidgetElement>(element)) {
    kxWidget* widget = wrapped->widget;
    // A widget that already has a parent keeps it.
    if (widget && !kxTree_getParent(widget)) kxTree_setParent(widget, self->parentWidget);
  } else if (kxLayout* nested = kxOOP_cast<kxLayout>(element)) {
    // A nested layout that already has a parent widget is skipped, and so is its subtree.
    if (nested->parentWidget) return;
    // The field is written directly rather than through setParentWidget, so nothing is invalidated
    // here; the nested layout's own elements are then walked.
    nested->parentWidget = self->parentWidget;
    kxLayout_reparentLayouts(nested);
  }
}

void kxLayout::reparentLayouts(kxLayout* self) {
  if (!self->parentWidget) return;
  for (kxInt32 i = 0; i < kxLayout_getCount(self); ++i) kxLayout_adopt(self, kxLayout_getElementAt(self, i));
}
