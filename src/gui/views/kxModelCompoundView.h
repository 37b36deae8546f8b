// kxModelCompoundView: a ready-made panel for one model: a label with the number of its objects,
// a kxModelControlView to create, duplicate and delete objects, and an inner view the application
// supplies (a list or a tree view, say), one above the other. The inner view keeps whatever model
// it has when the panel's model changes.
#pragma once

#include "kxBaseView.h"

struct kxLabel;
struct kxModelControlView;

#define kxModelCompoundView_METHODS(X, C)                                                           \
  X(C, OVERRIDE, create)                                                                            \
  /* Binds the panel and its control view (not the inner view) and shows the model's count. */      \
  X(C, OVERRIDE, setViewModel)                                                                      \
  /* Shows the model's object count; without a model the label keeps its text. */                   \
  X(C, OVERRIDE, slotObjectsGroupChanged)                                                           \
  /* Replaces the inner view by view (null leaves none) and gives it the panel's model; the old one \
     leaves the panel and dies unless held elsewhere. The panel itself or its control view is       \
     refused. */                                                                                    \
  X(C, NEW, void, setView, kxBaseView* view)

#define kxModelCompoundView_FIELDS(X, C)         \
  /* Children, owned through the widget tree. */ \
  X(C, CHILD, kxLabel, countLabel)               \
  X(C, CHILD, kxModelControlView, controlView)
struct kxModelCompoundView : kxBaseView {
  KX_MEMBERS(kxModelCompoundView, kxBaseView)
  KX_FIELDS(kxModelCompoundView)
};
KX_CLASS(kxModelCompoundView)

// The inner view (a child of the panel), or null when there is none.
kxBaseView* kxModelCompoundView_innerView(kxModelCompoundView* panel);
