// kxPropertyViewItemNodeSelector: the base of editors that pick a model node for a property whose
// value is a kxReference to it. A subclass names its property type (getHandledType) and says what
// the drop-down lists (getHandledModelAndClasses); picking a row writes a reference to its node
// (none for the blank row) to every target.
#pragma once

#include "kxPropertyViewItem.h"

struct kxBaseModel;
struct kxModelListViewSelector;
struct kxModelNode;
struct kxStringSet;

#define kxPropertyViewItemNodeSelector_METHODS(X, C)                                                \
  X(C, OVERRIDE, create)                                                                            \
  /* Follows the selector's "sigNodeActivated". */                                                  \
  X(C, OVERRIDE, initWidget)                                                                        \
  X(C, OVERRIDE, updateFromProperty)                                                                \
  /* The subclass fills the model (not referenced), the view, image handler and required node class \
     names and adds the class names the drop-down lists. */                                         \
  X(C, NEW_ABSTRACT, void, getHandledModelAndClasses, kxBaseModel** model, kxString* viewClass,     \
    kxString* imageHandlerClass, kxString* requiredNodeClass, kxStringSet* handledClasses)          \
  /* Slot of the selector's "sigNodeActivated". */                                                  \
  X(C, NEW, void, slotNodeActivated, kxModelNode* node)

#define kxPropertyViewItemNodeSelector_FIELDS(X, C) \
  /* A child of the editor. */                      \
  X(C, CHILD, kxModelListViewSelector, selector)
struct kxPropertyViewItemNodeSelector : kxPropertyViewItem {
  KX_MEMBERS(kxPropertyViewItemNodeSelector, kxPropertyViewItem)
  KX_FIELDS(kxPropertyViewItemNodeSelector)
};
KX_CLASS(kxPropertyViewItemNodeSelector)
