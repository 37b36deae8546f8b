// kxViewNavigationContainer: a ready-made page of the view stack: a header row with a back
// button, a centred title and an optional right button; a content area the application fills;
// an optional row of buttons at the bottom. Loading the page shows its name as the title and
// the previous page's name on the back button, which hides on the root page.
#pragma once

#include "kxViewContainer.h"

struct kxHBoxLayout;
struct kxLabel;
struct kxLayoutElement;
struct kxToolButton;
struct kxVBoxLayout;

#define kxViewNavigationContainer_METHODS(X, C)                                                \
  X(C, OVERRIDE, create)                                                                       \
  /* The title becomes the page's name; the back button shows the previous page's name, hidden \
     on the root page. */                                                                      \
  X(C, OVERRIDE, viewLoad)                                                                     \
  /* The header row. */                                                                        \
  X(C, NEW, void, setStatusBarVisible, bool visible)                                           \
  X(C, NEW, bool, getStatusBarVisible)                                                         \
  /* The bottom row. */                                                                        \
  X(C, NEW, void, setToolBarVisible, bool visible)                                             \
  X(C, NEW, bool, getToolBarVisible)                                                           \
  /* Slides back to the previous page; nothing without a view manager. */                      \
  X(C, NEW, void, goToPreviewView)                                                             \
  /* Slides on to the next page; nothing without a view manager. */                            \
  X(C, NEW, void, goToNextView)                                                                \
  X(C, NEW, void, addContainerWidget, kxWidget* widget)                                        \
  X(C, NEW, void, addContainerElement, kxLayoutElement* element)                               \
  X(C, NEW, void, setLeftButtonVisible, bool visible)                                          \
  X(C, NEW, bool, getLeftButtonVisible)                                                        \
  X(C, NEW, void, setRightButtonVisible, bool visible)                                         \
  X(C, NEW, bool, getRightButtonVisible)                                                       \
  /* The back button, owned by the page. */                                                    \
  X(C, NEW, kxToolButton*, getLeftButton)                                                      \
  /* The right button, owned by the page. */                                                   \
  X(C, NEW, kxToolButton*, getRightButton)                                                     \
  /* Inserts the widget into the bottom row: at index 1 for position 2, else at index 0. */    \
  X(C, NEW, void, addToolBarButton, kxWidget* widget, kxInt32 position)

#define kxViewNavigationContainer_FIELDS(X, C)                             \
  /* The page's layout; the others are held by the layouts they are in. */ \
  X(C, LINK, kxVBoxLayout, mainLayout)                                     \
  X(C, LINK, kxHBoxLayout, headerLayout)                                   \
  X(C, CHILD, kxWidget, header)                                            \
  X(C, CHILD, kxToolButton, leftButton)                                    \
  X(C, CHILD, kxLabel, titleLabel)                                         \
  X(C, CHILD, kxToolButton, rightButton)                                   \
  X(C, LINK, kxVBoxLayout, containerLayout)                                \
  X(C, CHILD, kxWidget, container)                                         \
  X(C, LINK, kxHBoxLayout, toolBarLayout)                                  \
  X(C, CHILD, kxWidget, toolBar)
struct kxViewNavigationContainer : kxViewContainer {
  KX_MEMBERS(kxViewNavigationContainer, kxViewContainer)
  KX_FIELDS(kxViewNavigationContainer)
};
KX_CLASS(kxViewNavigationContainer)
