// The widget's side of the frame: painting the tree and the per-frame pulse, and the safe walk
// over a widget's children that both use.
#include <algorithm>

#include "kxPainter.h"
#include "kxPalette.h"
#include "kxWidgetShared.h"

namespace {

// Drawn over a disabled widget and its children.
constexpr kxByteColor kDisabledOverlay{100, 100, 100, 160};

// The widget's opacity capped by every ancestor's, read from the fields directly.
kxInt32 chainOpacity(kxWidget* self) {
  kxInt32 opacity = self->opacity;
  for (kxWidget* w = kxWidget_parentWidget(self); w; w = kxWidget_parentWidget(w))
    opacity = std::min(opacity, w->opacity);
  return opacity;
}

void fillWhole(kxWidget* self, kxPainter* painter, const kxByteColor* color) {
  kxPainter_setColor(painter, color);
  kxRect whole{0, 0, self->rect.w, self->rect.h};
  kxPainter_fillRect(painter, &whole);
}

}  // namespace

kxWidgetChildren::kxWidgetChildren(kxWidget* parent) : parent_(parent) {
  for (kxListItem* item = parent->children ? parent->children->first : nullptr; item; item = item->next) {
    if (auto* child = kxOOP_cast<kxWidget>(static_cast<kxBaseClass*>(item->data))) add(child);
  }
}

kxWidgetChildren::~kxWidgetChildren() {
  for (kxWidget* child : *this) kxSigSlot_endHold(child);
}

void kxWidgetChildren::add(kxWidget* child) {
  kxSigSlot_hold(child);
  if (count_ < kInline) {
    inline_[count_++] = child;
    return;
  }
  if (spill_.empty()) spill_.assign(inline_, inline_ + kInline);
  spill_.push_back(child);
  ++count_;
}

void kxWidget::paint(kxWidget* self, kxPainter* painter) {
  if (!kxWidget_isOpaque(self) || kxWidget_getOpacity(self) <= 0) return;
  if (const kxByteColor* background = kxPalette_getColor(kxWidget_getPalette(self), kxPaletteRole_Background)) {
    fillWhole(self, painter, background);
  }
}

// The widget stays alive until its subtree is painted, whatever the slots it runs release.
void kxWidget::dispatchPaint(kxWidget* self, kxPainter* painter) {
  if (!kxWidget_isVisible(self)) return;
  kxWidgetHold hold(self);
  if (self->mustRefit) kxWidget_validate(self);
  kxPainter_pushClipRect(painter, kxWidget_getRect(self));
  kxPainter_setFont(painter, kxWidget_getFont(self));
  kxInt32 opacity = chainOpacity(self);
  kxPainter_setOpacity(painter, opacity);
  kxPaintable_paint(self, painter);
  kxSigSlot_emit<"painted">(self, self, painter);
  kxWidget_paintChildren(self, painter);
  kxPainter_setOpacity(painter, opacity);
  kxWidget_postPaint(self, painter);
  if (!kxWidget_isEnabled(self)) fillWhole(self, painter, &kDisabledOverlay);
  kxPainter_popClipRect(painter);
}

void kxWidget::paintChildren(kxWidget* self, kxPainter* painter) {
  kxRect content = kxWidget_getContentRect(self);
  kxPainter_pushClipRect(painter, &content);
  kxWidgetChildren(self).forEach([&](kxWidget* child) { kxWidget_dispatchPaint(child, painter); });
  kxPainter_popClipRect(painter);
}

void kxWidget::postPaint(kxWidget*, kxPainter*) {}

void kxWidget::dispatchPulse(kxWidget* self) {
  if (!kxWidget_isVisible(self)) return;
  kxWidget_pulse(self);
  kxWidget_pulseChildren(self);
}

void kxWidget::pulseChildren(kxWidget* self) {
  kxWidgetChildren(self).forEach([](kxWidget* child) { kxWidget_dispatchPulse(child); });
}

void kxWidget::pulse(kxWidget*) {}

bool kxWidget::wantsEveryFrame(kxWidget* self) { return kxVT(self)->pulse != kxWidgetClass_VTable.pulse; }
