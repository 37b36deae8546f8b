// kxModelListViewSelector: picks one object of a data model in a combo box whose drop-down is the
// list of a model view made by class name (normally a kxListView), restricted to the handled
// classes; a blank first row stands for no choice. The view never changes the model's selection.
//
// Signals, each with the chosen kxModelNode (null for the blank row or an object outside the
// required class): "sigCurrentNodeChanged" when the current row changes, "sigNodeActivated" when
// the user picks a row.
#pragma once

#include "kxWidget.h"

struct kxBaseModel;
struct kxBaseView;
struct kxComboBox;
struct kxListWidget;
struct kxModelNode;
struct kxReference;
struct kxStringSet;

#define kxModelListViewSelector_METHODS(X, C)                                                                          \
  X(C, OVERRIDE, create)                                                                                               \
  X(C, OVERRIDE, destroy)                                                                                              \
  /* Holds the model, copies the names (null texts count as empty) and the handled classes (null                       \
     keeps them), then updateWidgets. */                                                                               \
  X(C, NEW, void, setHandledModelAndClasses, kxBaseModel* model, const char* viewClass, const char* imageHandlerClass, \
    const char* requiredNodeClass, kxStringSet* handledClasses)                                                        \
  /* The selector's combo box (its child). */                                                                          \
  X(C, NEW, kxComboBox*, getComboBox)                                                                                  \
  /* Makes a new view of the view class for the model and gives its list to the combo box;                             \
     nothing without a model or with a view class that is not a kxBaseView. */                                         \
  X(C, NEW, void, updateWidgets)                                                                                       \
  /* Makes node's row current without a signal; -1 when it has none. */                                                \
  X(C, NEW, void, setCurrentNode, kxModelNode* node)                                                                   \
  /* The current row's object, or null. */                                                                             \
  X(C, NEW, kxModelNode*, getCurrentNode)                                                                              \
  /* The object of drop-down row index, or null (blank row, no such row, outside the required                          \
     class); the model's. */                                                                                           \
  X(C, NEW, kxModelNode*, getNodeAt, kxInt32 index)                                                                    \
  X(C, NEW, void, slotCurrendIndexChanged, kxInt32 index)                                                              \
  X(C, NEW, void, slotActivated, kxInt32 index)                                                                        \
  /* (node): the current node changed; a node was activated. */                                                        \
  X(C, SIGNAL, "sigCurrentNodeChanged", kxModelNode*)                                                                  \
  X(C, SIGNAL, "sigNodeActivated", kxModelNode*)

// Released in list order: the model goes before the view made for it.
#define kxModelListViewSelector_FIELDS(X, C)                \
  /* Holders of one reference: the model, the view made. */ \
  X(C, OWN, kxReference, modelHolder)                       \
  X(C, OWN, kxString, viewClassName)                        \
  X(C, OWN, kxString, imageHandlerClassName)                \
  X(C, OWN, kxString, requiredNodeClass)                    \
  X(C, OWN, kxReference, viewHolder)                        \
  X(C, OWN, kxStringSet, handledClasses)                    \
  X(C, CHILD, kxComboBox, comboBox)
struct kxModelListViewSelector : kxWidget {
  KX_MEMBERS(kxModelListViewSelector, kxWidget)
  KX_FIELDS(kxModelListViewSelector)
};
KX_CLASS(kxModelListViewSelector)
