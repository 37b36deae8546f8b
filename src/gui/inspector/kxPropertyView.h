// kxPropertyView: the object inspector. A model-bound view showing the properties of the objects
// selected in its model, one row per property (a name label and an editor chosen by the property's
// type), grouped by category under collapsible headers, in a scroll area. A header bar above
// shows the class image of the selection on a button whose menu narrows a mixed selection to one
// class, and a line counting the objects shown and naming their class.
//
// What it can show: the model nodes (kxModelNode) selected in its model, and nothing else; a
// widget or any other object outside a model is never inspected. Their rows are the static
// properties of their common class and its ancestors, root first, and, for a single node, its
// dynamic properties.
//
// It follows five model signals only: the selection signals rebuild (the rows stay while the
// selection's common class stays), "sigModelChanged" refreshes the values. Row records hear their
// property's "sigChanged" and ask the model for one deferred update, so a burst of changes costs
// one refresh at the model's next loop.
// Signals: "sigBeginPropertyChanged"(property) and "sigEndPropertyChanged"(property) around every
// write of an editor.
#pragma once

#include "kxBaseView.h"

struct kxAction;
struct kxClassRecord;
struct kxFrame;
struct kxGridLayout;
struct kxLabel;
struct kxPropertyViewItemContainerArray;
struct kxPropertyViewItemGroup;
struct kxScrollWidget;
struct kxString;
struct kxStringSet;
struct kxToolButton;
struct kxTreePtrArray;
struct kxVBoxLayout;

#define kxPropertyView_METHODS(X, C)                                                                      \
  X(C, OVERRIDE, create)                                                                                  \
  X(C, OVERRIDE, destroy)                                                                                 \
  /* Binds the model through the five signals the inspector follows, then builds; the bound model         \
     changes nothing, null empties the view. */                                                           \
  X(C, OVERRIDE, setViewModel)                                                                            \
  /* buildOrUpdate(true). */                                                                              \
  X(C, OVERRIDE, slotModelChanged)                                                                        \
  /* Turns the model's selection into rows; update re-reads the values of rows that stay. */              \
  X(C, NEW, void, buildOrUpdate, bool update)                                                             \
  /* Deletes every row and header and forgets the containers. */                                          \
  X(C, NEW, void, removeAll)                                                                              \
  /* buildOrUpdate(false) with the filter as it is, then clears the class filter and rebuilds the         \
     class menu. */                                                                                       \
  X(C, NEW, void, slotModelSelectionChanged)                                                              \
  /* True when object is one of the targets (by address). */                                              \
  X(C, NEW, bool, isInTargets, kxObject* object)                                                          \
  X(C, NEW, void, slotGroupExpandedChanged, kxPropertyViewItemGroup* group)                               \
  /* Fills the header bar: class image and "Property of %d %s of type: %s", or "No object selected"       \
     when nothing is shown. */                                                                            \
  X(C, NEW, void, updateInfo, kxInt32 count, bool sameClass)                                              \
  /* The class button's menu: "All" and one entry per class shown; none for fewer than 2 classes. */      \
  X(C, NEW, void, updateSelectionFilterMenu)                                                              \
  /* Narrows the view to the class the action names ("_singleclassfilter"), then builds. */               \
  X(C, NEW, void, slotSelectionFilterActivated, kxAction* action)                                         \
  /* False unless both names are registered classes; the pair is kept once. */                            \
  X(C, CLASS_FN, bool, registerPropertyViewItemCallback, const char* className, const char* callbackName) \
  X(C, CLASS_HOOK, classInit)                                                                             \
  X(C, CLASS_HOOK, classDestroy)                                                                          \
  /* (property): around every change an editor makes to the shown objects. */                             \
  X(C, SIGNAL, "sigBeginPropertyChanged", kxProperty*)                                                    \
  X(C, SIGNAL, "sigEndPropertyChanged", kxProperty*)

#define kxPropertyView_FIELDS(X, C)                            \
  /* Children of the view. */                                  \
  X(C, CHILD, kxScrollWidget, scrollArea)                      \
  X(C, CHILD, kxFrame, contentsFrame)                          \
  X(C, LINK, kxVBoxLayout, mainLayout)                         \
  X(C, LINK, kxGridLayout, grid)                               \
  X(C, CHILD, kxToolButton, classButton)                       \
  X(C, CHILD, kxLabel, infoLabel)                              \
  /* Owned. Every editor holds a pointer to this one array. */ \
  X(C, OWN, kxTreePtrArray, targets)                           \
  X(C, OWN, kxStringSet, classNames)                           \
  X(C, OWN, kxPropertyViewItemContainerArray, containers)      \
  X(C, OWN, kxString, classFilter)
struct kxPropertyView : kxBaseView {
  KX_MEMBERS(kxPropertyView, kxBaseView)
  KX_FIELDS(kxPropertyView)
  // Not owned; null while nothing is shown.
  kxClassRecord* commonClass;
};
KX_CLASS(kxPropertyView)

// Makes the rows of one list of properties (a kxPropertyPtrArray): an editor per property whose type
// has one and whose information does not hide it, filed into the container of its category.
// singleObject is the one target whose dynamic properties are listed (both classes null then).
// Returns the number of properties in the list.
kxInt32 kxPropertyView_fillProperties(kxPropertyView* view, kxBaseModel* model, kxClassRecord* commonClass,
                                      kxClassRecord* chainClass, kxBaseClass* properties, kxObject* singleObject);
