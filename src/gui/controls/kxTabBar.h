// kxTabBar: a row of tabs (text, optional image and tooltip), one of them current. Laid out on
// every resize in one line or, when they do not fit and the layout type is 1, in rows of equal
// width. A press on a tab makes it current and emits "currentTabChanged"(index).
#pragma once

#include "kxWidget.h"

struct kxTabBarItemList;

#define kxTabBar_METHODS(X, C)                                                               \
  X(C, OVERRIDE, create)                                                                     \
  /* The extent of the tabs' rects; 0 x 0 without tabs. */                                   \
  X(C, OVERRIDE, getPreferredSize)                                                           \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                    \
  /* The hovered tab's tooltip, owned by the bar; null without one. */                       \
  X(C, OVERRIDE, getToolTip)                                                                 \
  X(C, OVERRIDE, paint)                                                                      \
  /* Hover and presses on tabs. */                                                           \
  X(C, OVERRIDE, processMouseEvent)                                                          \
  /* A size event lays the tabs out. */                                                      \
  X(C, OVERRIDE, processWidgetEvent)                                                         \
  /* Appends a tab (text, image and tooltip stay the caller's); its index. */                \
  X(C, NEW, kxInt32, addTab, kxString* text, kxImage* image, kxString* toolTip)              \
  /* Removes the tab; the current tab stays current (a removed current tab passes to the one \
     before it) and "currentTabChanged" reports it. A bad index changes nothing. */          \
  X(C, NEW, void, removeTab, kxInt32 index)                                                  \
  /* Makes the tab current and emits "currentTabChanged", also when it was current; an index \
     that names no tab changes nothing. */                                                   \
  X(C, NEW, void, setCurrentTab, kxInt32 index)                                              \
  X(C, RESERVED, reserved1)                                                                  \
  X(C, NEW, void, setLayoutType, kxInt32 type)                                               \
  X(C, NEW, kxInt32, getLayoutType)                                                          \
  /* (index): the current tab changed. */                                                    \
  X(C, SIGNAL, "currentTabChanged", kxInt32)

#define kxTabBar_FIELDS(X, C) X(C, OWN, kxTabBarItemList, items)
struct kxTabBar : kxWidget {
  KX_MEMBERS(kxTabBar, kxWidget)
  KX_FIELDS(kxTabBar)
  kxInt32 currentTab;
  kxInt32 hoverTab;
  kxInt32 layoutType;
};
KX_CLASS(kxTabBar)

// The number of tabs.
kxInt32 kxTabBar_count(kxTabBar* bar);
// The tab's rectangle in the bar; empty for an index that names no tab.
kxRect kxTabBar_tabRect(kxTabBar* bar, kxInt32 index);
// Lays the tabs out for the bar's width, as a resize does.
void kxTabBar_layoutTabs(kxTabBar* bar);
