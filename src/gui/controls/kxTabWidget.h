// kxTabWidget: a tab bar above one page at a time, one page per tab. The current tab's page is
// the only page in the layout and among the widget's children; the others are hidden and held
// in the page list. Forwards the bar's "currentTabChanged"(index).
#pragma once

#include "kxWidget.h"

struct kxBoxLayout;
struct kxPtrList;
struct kxTabBar;

#define kxTabWidget_METHODS(X, C)                                                                \
  X(C, OVERRIDE, create)                                                                         \
  /* Releases every page, shown or not. */                                                       \
  X(C, OVERRIDE, destroy)                                                                        \
  X(C, RESERVED, reserved1)                                                                      \
  /* Adds a tab for the page, which the widget takes over, hidden; the first page is shown.      \
     The tab's index, -1 for a null page. */                                                     \
  X(C, NEW, kxInt32, addTab, kxWidget* page, kxString* text, kxImage* image, kxString* toolTip)  \
  /* Removes the tab and releases its page; the current page stays shown (a removed current page \
     passes to the one before it). A bad index changes nothing. */                               \
  X(C, NEW, void, removeTab, kxInt32 index)                                                      \
  /* Shows the page, keeps the bar in step and emits "currentTabChanged"; an index that names no \
     page changes nothing. */                                                                    \
  X(C, NEW, void, setCurrentTab, kxInt32 index)                                                  \
  /* The page at index or null; owned by the tab widget. */                                      \
  X(C, NEW, kxWidget*, getWidget, kxInt32 index)                                                 \
  /* The shown page or null; owned by the tab widget. */                                         \
  X(C, NEW, kxWidget*, getCurrentWidget)                                                         \
  X(C, NEW, kxInt32, getCount)                                                                   \
  /* (index): the current tab changed. */                                                        \
  X(C, SIGNAL, "currentTabChanged", kxInt32)

#define kxTabWidget_FIELDS(X, C)                                   \
  /* Child, through the layout. */                                 \
  X(C, CHILD, kxTabBar, tabBar)                                    \
  /* The widget's layout: the bar, then the shown page. */         \
  X(C, LINK, kxBoxLayout, tabLayout)                               \
  /* The pages in tab order, each held once by the list; owned. */ \
  X(C, FRESH, kxPtrList, pages)
struct kxTabWidget : kxWidget {
  KX_MEMBERS(kxTabWidget, kxWidget)
  KX_FIELDS(kxTabWidget)
  kxInt32 currentTab;
};
KX_CLASS(kxTabWidget)
