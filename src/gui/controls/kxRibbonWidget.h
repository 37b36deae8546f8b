// kxRibbonWidget: a ribbon group. Each action added becomes a tool button (image with its text
// beside it) that runs the action; buttons fill a grid of two rows column by column, above a
// title bar lit while the pointer is over the group. Groups under one parent are as tall as the
// tallest of them: a group measures its siblings when it first lays out and again after each
// action added to it.
#pragma once

#include "kxWidget.h"

struct kxBoxLayout;
struct kxRibbonWidgetContainer;
struct kxRibbonWidgetTitleBar;

#define kxRibbonWidget_METHODS(X, C)                                                             \
  X(C, OVERRIDE, create)                                                                         \
  /* Button face with the decorator's border. */                                                 \
  X(C, OVERRIDE, paint)                                                                          \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                        \
  /* The layout's width by the shared height. */                                                 \
  X(C, OVERRIDE, getPreferredSize)                                                               \
  /* Joins the action list and adds a tool button bound to the action, its look copied once;     \
     the height is measured again. Null adds nothing. */                                         \
  X(C, OVERRIDE, addAction)                                                                      \
  /* Puts the widget into the next free grid place (top row, then bottom, then the next column); \
     the container takes it over (a widget past the grid's size limit is released). Null adds    \
     nothing. */                                                                                 \
  X(C, NEW, void, addWidget, kxWidget* widget)                                                   \
  /* Copies the title's characters into the title bar; null changes nothing. */                  \
  X(C, NEW, void, setTitle, kxString* title)                                                     \
  /* The title bar's own title; owned by it. */                                                  \
  X(C, NEW, kxString*, getTitle)

#define kxRibbonWidget_FIELDS(X, C)                   \
  /* Children through the layout. */                  \
  X(C, CHILD, kxRibbonWidgetContainer, container)     \
  X(C, CHILD, kxRibbonWidgetTitleBar, titleBar)       \
  /* The group's layout, owned through the widget. */ \
  X(C, LINK, kxBoxLayout, layout)
struct kxRibbonWidget : kxWidget {
  KX_MEMBERS(kxRibbonWidget, kxWidget)
  KX_FIELDS(kxRibbonWidget)
  kxInt32 sharedHeight;
  bool heightDirty;
};
KX_CLASS(kxRibbonWidget)
