// kxClassFilterWidget: lets the user choose the classes of objects a view shows: a title, one
// checkable button per class found among given objects (rows of five) and the buttons "All" and
// "None". Its result is the set of active class names, in the form kxBaseView::setClassFilter
// takes, announced on every change with "sigActiveFilterChanged"(kxStringSet* active).
#pragma once

#include "kxWidget.h"

struct kxGridLayout;
struct kxLabel;
struct kxPtrArray;
struct kxReferenceArray;
struct kxStringSet;

#define kxClassFilterWidget_METHODS(X, C)                                                        \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE, destroy)                                                                        \
  /* The live set of active class names, owned by the widget. */                                 \
  X(C, NEW, kxStringSet*, getActiveFilters)                                                      \
  /* Slot of every item's "toggled": the set becomes the checked items' classes; announced. */   \
  X(C, NEW, void, slotItemClicked, bool checked)                                                 \
  /* Check or uncheck every item, then announce the final set. */                                \
  X(C, NEW, void, slotActivateAll)                                                               \
  X(C, NEW, void, slotDeactivateAll)                                                             \
  X(C, NEW, void, setTitle, kxString* title)                                                     \
  /* The title label's own text. */                                                              \
  X(C, NEW, kxString*, getTitle)                                                                 \
  /* One item per class first seen among objects in this call, checked when active names it; the \
     active set itself is untouched until the first click. Null arguments count as empty. */     \
  X(C, NEW, void, populate, kxStringSet* active, kxReferenceArray* objects)                      \
  /* (): the set of active filters changed. */                                                   \
  X(C, SIGNAL, "sigActiveFilterChanged", kxStringSet*)

#define kxClassFilterWidget_FIELDS(X, C)                                                                           \
  /* The items in the order they were made, each with one reference of the panel's own, so they outlive the grid's \
   * relayouts. */                                                                                                 \
  X(C, FRESH, kxPtrArray, items)                                                                                   \
  X(C, OWN, kxStringSet, activeFilters)                                                                            \
  X(C, CHILD, kxLabel, titleLabel)                                                                                 \
  X(C, LINK, kxGridLayout, grid)
struct kxClassFilterWidget : kxWidget {
  KX_MEMBERS(kxClassFilterWidget, kxWidget)
  KX_FIELDS(kxClassFilterWidget)
};
KX_CLASS(kxClassFilterWidget)
