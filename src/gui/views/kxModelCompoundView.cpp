/*
 * Builds a vertical panel whose layout holds three elements in order: the count label, the control
 * view, and at index 2 an inner view, which starts as an empty kxBaseView placeholder.
 * setViewModel binds the panel and control view and follows the model's group signal to refresh
 * the count. setView swaps the element at index 2, and innerView reads it back from the layout.
 * The count uses the translated format only if that format still holds a single %d.
 */
#include "kxModelCompoundView.h"

#include <cstdio>
#include <cstring>

#include "kxBaseModel.h"
#include "kxControls.h"
#include "kxLabel.h"
#include "kxModelControlView.h"
#include "kxString.h"
#include "kxVBoxLayout.h"
#include "kxWidgetElement.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxModelCompoundView)

namespace {

// Index of the inner view in the layout; the label and the control view sit at 0 and 1.
constexpr kxInt32 kInnerViewIndex = 2;
constexpr const char* kCountFormat = "Number of objects: %d";

// True when format's only conversion is one "%d": a translation that asks for anything else
// would read arguments that are not there.
bool oneIntConversion(const char* format) {
  int ints = 0;
  // Each step starts searching two characters past the last %, so "%%" counts as a literal. For
  // example, "Objects: %d" finds one %d and passes, while "%s: %d" fails at its first %.
  for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p + 2, '%')) {
    if (p[1] == '%') continue;
    if (p[1] != 'd') return false;
    ++ints;
  }
  return ints == 1;
}

const char* countFormat() {
  const char* translated = kxi18n_translate(kCountFormat);
  return oneIntConversion(translated) ? translated : kCountFormat;
}

}  // namespace

kxBaseView* kxModelCompoundView_innerView(kxModelCompoundView* panel) {
  kxLayout* layout = panel ? kxWidget_getLayout(panel) : nullptr;
  auto* element = layout ? kxOOP_cast<kxWidgetElement>(kxLayout_getElementAt(layout, kInnerViewIndex)) : nullptr;
  return element ? kxOOP_cast<kxBaseView>(kxWidgetElement_getWidget(element)) : nullptr;
}

bool kxModelCompoundView::create(kxModelCompoundView* self) {
  if (!kxFields_create(self)) return false;
  kxVBoxLayout* layout = kxVBoxLayout_ctor(nullptr, true);
  self->countLabel = kxLabel_ctor(nullptr, true);
  self->controlView = kxModelControlView_ctor(nullptr, true);
  kxBaseView* placeholder = kxBaseView_ctor(nullptr, true);
  if (!kxControls_allMade({layout, self->countLabel, self->controlView, placeholder})) return false;
  kxWidget_setLayout(self, layout);
  kxWidget_setSizeFlagH(self->countLabel, kxSizeFlag_Fixed);
  kxLabel_setText(self->countLabel, kxString_newString(kxi18n_translate("Number of objects: 0")));
  kxLayout_addWidget(layout, self->countLabel);
  kxWidget_setSizeFlagH(self->controlView, kxSizeFlag_Fixed);
  kxLayout_addWidget(layout, self->controlView);
  kxLayout_addWidget(layout, placeholder);
  return true;
}

void kxModelCompoundView::setViewModel(kxModelCompoundView* self, kxBaseModel* model) {
  // The old model's group signal is disconnected first, so only the current model updates the
  // label.
  if (kxBaseModel* old = kxBaseView_getViewModel(self))
    kxSigSlot_disconnectReceiver(old, "sigObjectsGroupChanged", self);
  kxSuper<kxModelCompoundView>()->setViewModel(self, model);
  kxBaseView_setViewModel(self->controlView, model);
  if (!model) return;
  // Fills in the label straight away instead of waiting for the model's first signal.
  kxBaseView_slotObjectsGroupChanged(self);
  KX_CONNECT(model, "sigObjectsGroupChanged", self, slotObjectsGroupChanged);
}

void kxModelCompoundView::slotObjectsGroupChanged(kxModelCompoundView* self) {
  kxBaseModel* model = kxBaseView_getViewModel(self);
  if (!model) return;
  char text[256];
  // snprintf cuts the text to 255 characters plus the terminator if the translation is longer.
  std::snprintf(text, sizeof text, countFormat(), kxBaseModel_getObjectsCount(model));
  kxLabel_setText(self->countLabel, kxString_newString(text));
}

void kxModelCompoundView::setView(kxModelCompoundView* self, kxBaseView* view) {
  kxLayout* layout = kxWidget_getLayout(self);
  if (!layout || view == static_cast<kxBaseView*>(self) || view == static_cast<kxBaseView*>(self->controlView)) return;
  // Held across the swap: the view may be the inner view whose element goes now.
  if (view) kxBaseClass_ref(view);
  // Only a layout with more than two elements has an inner view to remove and release.
  if (kxLayout_getCount(layout) > kInnerViewIndex) kxOOP_release(kxLayout_removeElementAt(layout, kInnerViewIndex));
  if (view) {
    kxLayout_addWidget(layout, view);
    kxBaseView_setViewModel(view, kxBaseView_getViewModel(self));
    kxOOP_release(view);
  }
  kxWidget_invalidate(self);
}
