// kxModelComboSelector: a one-line composite for one data model: a kxModelListViewSelector (the
// combo box that picks one object among the handled classes) on the left and a
// kxModelControlView (the tool bar that creates, duplicates and deletes objects) on the right.
#pragma once

#include "kxWidget.h"

struct kxBaseModel;
struct kxModelControlView;
struct kxModelListViewSelector;
struct kxStringSet;

#define kxModelComboSelector_METHODS(X, C)                                                                             \
  X(C, OVERRIDE, create)                                                                                               \
  /* Binds the control view to model, then hands all five arguments to the selector unchanged. */                      \
  X(C, NEW, void, setHandledModelAndClasses, kxBaseModel* model, const char* viewClass, const char* imageHandlerClass, \
    const char* requiredNodeClass, kxStringSet* handledClasses)

#define kxModelComboSelector_FIELDS(X, C)        \
  /* Children, owned through the widget tree. */ \
  X(C, CHILD, kxModelListViewSelector, selector) \
  X(C, CHILD, kxModelControlView, controlView)
struct kxModelComboSelector : kxWidget {
  KX_MEMBERS(kxModelComboSelector, kxWidget)
  KX_FIELDS(kxModelComboSelector)
};
KX_CLASS(kxModelComboSelector)
