/*
 * Places a model selector combo and a model control tool bar side by side in a horizontal layout
 * with no margin, both with fixed width, and points them at the same model.
 */
#include "kxModelComboSelector.h"

#include "kxControls.h"
#include "kxHBoxLayout.h"
#include "kxModelControlView.h"
#include "kxModelListViewSelector.h"

KX_DEFINE_CLASS(kxModelComboSelector)

bool kxModelComboSelector::create(kxModelComboSelector* self) {
  if (!kxFields_create(self)) return false;
  kxHBoxLayout* layout = kxHBoxLayout_ctor(nullptr, true);
  self->selector = kxModelListViewSelector_ctor(nullptr, true);
  self->controlView = kxModelControlView_ctor(nullptr, true);
  // If any of the three parts failed to build, create fails before anything is laid out.
  if (!kxControls_allMade({layout, self->selector, self->controlView})) return false;
  kxLayout_setMargin(layout, 0);
  kxWidget_setLayout(self, layout);
  for (kxWidget* part : std::initializer_list<kxWidget*>{self->selector, self->controlView}) {
    kxWidget_setSizeFlagH(part, kxSizeFlag_Fixed);
    kxLayout_addWidget(layout, part);
  }
  return true;
}

void kxModelComboSelector::setHandledModelAndClasses(kxModelComboSelector* self, kxBaseModel* model,
                                                     const char* viewClass, const char* imageHandlerClass,
                                                     const char* requiredNodeClass, kxStringSet* handledClasses) {
  // The control view is bound first; the selector then rebuilds its widgets from the same model.
  kxBaseView_setViewModel(self->controlView, model);
  kxModelListViewSelector_setHandledModelAndClasses(self->selector, model, viewClass, imageHandlerClass,
                                                    requiredNodeClass, handledClasses);
}
