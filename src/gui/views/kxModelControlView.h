// kxModelControlView: the small tool bar that edits a data model from outside its item views: a
// button that creates an object of one of the model's instantiable classes (a plain button for one
// class, a drop-down menu for several, hidden for none) and two actions that duplicate and delete
// the model's selection. It follows the model's new instantiable classes and shows no objects.
//
// Signals, each with the display alias of the class being instantiated (a text):
// "sigNewObjectBeingAdded" before the object is made, "sigNewObjectAdded" after the attempt,
// whether or not an object was made.
#pragma once

#include "kxBaseView.h"

struct kxAction;
struct kxToolBar;
struct kxToolButton;

#define kxModelControlView_METHODS(X, C)                                                          \
  X(C, OVERRIDE, create)                                                                          \
  /* Joins the view's action list and the tool bar, so that an application can extend the bar. */ \
  X(C, OVERRIDE, addAction)                                                                       \
  /* Binds the view and, for a model, follows its instantiable classes from now on (the previous  \
     model's no longer); null leaves the new-object button as it is. */                           \
  X(C, OVERRIDE, setViewModel)                                                                    \
  /* The model's removeSelectedObjects; nothing without a model. */                               \
  X(C, NEW, void, slotDeleteSelectedObjects)                                                      \
  /* Clones the model's selection into the model with new names and uids, the clones selected in  \
     place of their sources; nothing without a model. */                                          \
  X(C, NEW, void, slotDuplicateSelectedObjects)                                                   \
  /* Rebuilds the new-object button from the model's instantiable classes. */                     \
  X(C, NEW, void, slotUpdateNewObjectsMenu)                                                       \
  /* Adds a new object of the action's class ("_newobjectclass") below the model's top node and   \
     makes it the sole selection; nothing without a model or that property. */                    \
  X(C, NEW, void, slotNewObjectActivated, kxAction* action)                                       \
  /* (class name): before and after a new object is added. */                                     \
  X(C, SIGNAL, "sigNewObjectBeingAdded", const char*)                                             \
  X(C, SIGNAL, "sigNewObjectAdded", const char*)

#define kxModelControlView_FIELDS(X, C)                               \
  /* Owned through the widget tree and the tool bar's action list. */ \
  X(C, CHILD, kxToolBar, toolBar)                                     \
  X(C, CHILD, kxToolButton, newObjectButton)                          \
  X(C, LINK, kxAction, duplicateAction)                               \
  X(C, LINK, kxAction, deleteAction)
struct kxModelControlView : kxBaseView {
  KX_MEMBERS(kxModelControlView, kxBaseView)
  KX_FIELDS(kxModelControlView)
};
KX_CLASS(kxModelControlView)
