// kxPropertyViewItem: the base of the inspector's editors, one class per property type. An editor
// is bound to one property of a list of targets (the inspector's own list, shared by all its
// editors, or a table cell's). It shows the value of the last target through a dynamic property of
// its own, writes a user's change to every target with the property's "sigPropertyChanged" blocked
// so that no editor hears the echo, refreshes itself when a target changes elsewhere and compares
// the targets' values so that the inspector can mark disagreement.
//
// Every programmatic refresh runs with the editor blocked: controls report values set from code
// too, and a blocked editor writes nothing back.
#pragma once

#include "kxWidget.h"

struct kxBaseModel;
struct kxProperty;
struct kxPropertyView;
struct kxString;
struct kxTreePtrArray;

#define kxPropertyViewItem_METHODS(X, C)                                                              \
  X(C, OVERRIDE, create)                                                                              \
  X(C, OVERRIDE, destroy)                                                                             \
  /* The property type name the editor handles ("kxInt", ...); every concrete editor supplies it. */  \
  X(C, NEW_ABSTRACT, const char*, getHandledType)                                                     \
  /* True when the edited property's value on object differs from target index's; false without       \
     targets or for an index outside them. */                                                         \
  X(C, NEW, bool, compareProperty, kxObject* object, kxInt32 index)                                   \
  /* Writes the shown value into out in the property type's form. */                                  \
  X(C, NEW, void, getValue, void* out)                                                                \
  /* Writes value (in the type's set form) to every target, unless the write is refused. */           \
  X(C, NEW, void, setAll, const void* value)                                                          \
  /* Writes the shown value to the first target only, even when it is equal. */                       \
  X(C, NEW, void, notifySingleChange)                                                                 \
  /* Binds the editor: follows the property's changes, shows the last target's value. */              \
  X(C, NEW, void, setItemProperty, kxProperty* property, kxTreePtrArray* targets)                     \
  /* Builds or configures the control for the unit type name (possibly empty). */                     \
  X(C, NEW_ABSTRACT, void, initWidget, kxString* unitType)                                            \
  /* The control takes the unit type; nothing here. */                                                \
  X(C, NEW, void, updateUnitType, kxString* unitType)                                                 \
  /* The control shows the current value. */                                                          \
  X(C, NEW_ABSTRACT, void, updateFromProperty)                                                        \
  X(C, NEW, void, setViewModel, kxBaseModel* model)                                                   \
  X(C, NEW, kxBaseModel*, getViewModel)                                                               \
  X(C, NEW, void, setView, kxPropertyView* view)                                                      \
  /* Stores the flag, then handleConflict. */                                                         \
  X(C, NEW, void, setConflict, bool conflict)                                                         \
  X(C, NEW, bool, getConflict)                                                                        \
  /* Removes every connection of the property's "sigChanged", whoever the receiver. */                \
  X(C, NEW, void, disconnectAll)                                                                      \
  X(C, NEW, void, setBlocked, bool blocked)                                                           \
  X(C, NEW, bool, getBlocked)                                                                         \
  /* Stores the array (not owned). */                                                                 \
  X(C, NEW, void, setTargets, kxTreePtrArray* targets)                                                \
  X(C, NEW, kxTreePtrArray*, getTargets)                                                              \
  /* initValue, then updateFromProperty. */                                                           \
  X(C, NEW, void, forceUpdateFromProperty)                                                            \
  /* Slot of the property's "sigPropertyChanged": a target changed elsewhere refreshes the editor. */ \
  X(C, NEW, void, slotPropertyChanged, kxObject* object, kxProperty* property)                        \
  /* After the binding; nothing here. */                                                              \
  X(C, NEW, void, postInit)                                                                           \
  /* Copies the last target's value into the editor's own value. */                                   \
  X(C, NEW, void, initValue)                                                                          \
  /* Overrides the unit type of the property information; null changes nothing. */                    \
  X(C, NEW, void, setPropertyUnitType, kxString* unitType)                                            \
  /* Fills out (not null) with the unit type name; true when it is not empty. */                      \
  X(C, NEW, bool, getPropertyUnitType, kxString* out)                                                 \
  /* Opens a write: false (nothing to write) without a model, while blocked or while the model is     \
     locked (the control then shows the stored value again). With a view the property's               \
     "sigPropertyChanged" is blocked (its previous state into saved) and the view emits               \
     "sigBeginPropertyChanged". */                                                                    \
  X(C, NEW, bool, beginSet, bool* saved)                                                              \
  /* Closes a write: re-reads the value; with a view emits "sigEndPropertyChanged" and restores the   \
     signal's state. */                                                                               \
  X(C, NEW, void, endSet, bool saved)                                                                 \
  /* Sets the edited property of target to value through the property (its change signals run). */    \
  X(C, NEW, void, setToTarget, kxObject* target, const void* value)                                   \
  /* The conflict state changed; nothing here. */                                                     \
  X(C, NEW, void, handleConflict)

#define kxPropertyViewItem_FIELDS(X, C)                                     \
  /* The inspector's or the table cell's list. */                           \
  X(C, LINK, kxTreePtrArray, targets)                                       \
  /* The editor's own dynamic property holding the shown value. */          \
  X(C, LINK, kxProperty, valueProperty)                                     \
  X(C, LINK, kxProperty, property)                                          \
  X(C, LINK, kxBaseModel, viewModel)                                        \
  X(C, LINK, kxPropertyView, view)                                          \
  /* Overrides the unit type of the property information when not empty. */ \
  X(C, OWN, kxString, unitType)
struct kxPropertyViewItem : kxWidget {
  KX_MEMBERS(kxPropertyViewItem, kxWidget)
  KX_FIELDS(kxPropertyViewItem)
  kxUInt8 conflict;
  kxUInt8 blocked;
};
KX_CLASS(kxPropertyViewItem)

// Writes "<format with className and typeName>" into buffer (size bytes, cut short and always
// terminated); the name of an editor class's value property.
void kxPropertyViewItem_generateUniqueId(char* buffer, kxInt32 size, const char* format, const char* className,
                                         const char* typeName);
// The target at index as an object, or null outside the array.
kxObject* kxPropertyViewItem_targetAt(kxTreePtrArray* targets, kxInt32 index);
// The number of targets; 0 for null.
kxInt32 kxPropertyViewItem_targetCount(kxTreePtrArray* targets);
// Runs refresh() with the editor blocked, then puts the previous blocked flag back.
template <class F>
void kxPropertyViewItem_blockedDo(kxPropertyViewItem* editor, F&& refresh) {
  bool was = editor->blocked;
  editor->blocked = true;
  refresh();
  editor->blocked = was;
}
struct kxLayout;
// Gives the editor layout (margin 0) holding widget, the editor's control; false when one is
// missing (what exists is released).
bool kxPropertyViewItem_placeWidget(kxPropertyViewItem* editor, kxWidget* widget, kxLayout* layout);
