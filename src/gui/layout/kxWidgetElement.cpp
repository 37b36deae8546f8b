/*
 * Adapts a widget to the layout element interface. Size queries read the widget's own limits,
 * while setRect and getRect pass straight to the widget. The widget's destroyed signal clears the
 * pointer, so every method checks for null first. The sizes build on one another: preferred is the
 * minimum capped by the maximum, and a Fixed axis uses the preferred value as its maximum.
 */
#include "kxWidgetElement.h"

#include <algorithm>

#include "kxWidget.h"

KX_DEFINE_CLASS(kxWidgetElement)

namespace {
// A hidden widget, like a missing one, takes no room.
bool takesRoom(kxWidgetElement* self) { return self->widget && kxWidget_isVisible(self->widget); }
}  // namespace

void kxWidgetElement::destroy(kxWidgetElement* self) {
  // Detaches the widget from its parent widget before the field teardown drops the reference.
  if (self->widget) kxTree_setParent(self->widget, nullptr);
  kxFields_destroy(self);
}

void kxWidgetElement::setWidget(kxWidgetElement* self, kxWidget* widget) {
  // A null widget leaves any earlier widget in place.
  if (!widget) return;
  self->widget = widget;
  kxBaseClass_ref(widget);
  KX_CONNECT(widget, "destroyed", self, widgetDestroyed);
}

kxWidget* kxWidgetElement::getWidget(kxWidgetElement* self) { return self->widget; }

void kxWidgetElement::widgetDestroyed(kxWidgetElement* self, kxBaseClass* dying) {
  // Only the element's own widget is forgotten; destroyed signals from any other object are
  // ignored.
  if (dying == self->widget) self->widget = nullptr;
}

kxSize kxWidgetElement::getMinimumSize(kxWidgetElement* self) {
  if (!takesRoom(self)) return {0, 0};
  kxSize stored = kxWidget_getMinimumSize(self->widget);
  kxSize preferred = kxWidget_getPreferredMinimumSize(self->widget);
  // A stored minimum of 0 or less falls back to the widget's preferred minimum. For example,
  // stored {0, 30} with preferred {80, 20} gives {80, 30}.
  return {stored.w > 0 ? stored.w : preferred.w, stored.h > 0 ? stored.h : preferred.h};
}

kxSize kxWidgetElement::getPreferredSize(kxWidgetElement* self) {
  if (!takesRoom(self)) return {0, 0};
  kxSize minimum = kxLayoutElement_getMinimumSize(self);
  kxSize maximum = kxWidget_getMaximumSize(self->widget);
  // For example, minimum {80, 30} and maximum {60, 100} give {60, 30}.
  return {std::min(minimum.w, maximum.w), std::min(minimum.h, maximum.h)};
}

kxSize kxWidgetElement::getMaximumSize(kxWidgetElement* self) {
  if (!takesRoom(self)) return {0, 0};
  kxSize maximum = kxWidget_getMaximumSize(self->widget);
  bool fixedW = kxWidget_getSizeFlagW(self->widget) == kxSizeFlag_Fixed;
  bool fixedH = kxWidget_getSizeFlagH(self->widget) == kxSizeFlag_Fixed;
  if (!fixedW && !fixedH) return maximum;
  kxSize preferred = kxLayoutElement_getPreferredSize(self);
  // A Fixed axis cannot grow past its preferred size. For example, a fixed width with preferred 60
  // and maximum 65535 yields 60.
  return {fixedW ? preferred.w : maximum.w, fixedH ? preferred.h : maximum.h};
}

void kxWidgetElement::setRect(kxWidgetElement* self, const kxRect* rect) {
  if (self->widget) kxWidget_setRect(self->widget, rect);
}

kxRect kxWidgetElement::getRect(kxWidgetElement* self) {
  return self->widget ? *kxWidget_getRect(self->widget) : kxRect{0, 0, 0, 0};
}

kxInt32 kxWidgetElement::getType(kxWidgetElement*) { return kxLayoutElementType_Widget; }

kxSize kxWidgetElement::getContentOffset(kxWidgetElement* self) {
  if (!self->widget) return {0, 0};
  const kxRect* rect = kxWidget_getRect(self->widget);
  kxRect content = kxWidget_getContentRect(self->widget);
  // A content rectangle larger than the rectangle yields 0, never a negative frame.
  return {std::max(rect->w - content.w, 0), std::max(rect->h - content.h, 0)};
}
