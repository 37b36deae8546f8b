// kxToolBar: a strip of tool buttons, widgets and separators flowed left to right, wrapping onto
// further rows when the width runs out. Each action added becomes a tool button that triggers it.
#pragma once

#include "kxWidget.h"

#define kxToolBar_METHODS(X, C)                                                                   \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  /* The background colour over the whole bar. */                                                \
  X(C, OVERRIDE, paint)                                                                           \
  /* Joins the action list and adds a tool button with the action's image (or its text alone),   \
     tooltip and visibility, copied once; its "click" runs the action. Null adds nothing. */      \
  X(C, OVERRIDE, addAction)                                                                       \
  /* Adds the widget after the others; null adds nothing. */                                      \
  X(C, NEW, void, addWidget, kxWidget* widget)                                                    \
  X(C, NEW, void, addSeparator)

struct kxToolBar : kxWidget {
  KX_MEMBERS(kxToolBar, kxWidget)
};
KX_CLASS(kxToolBar)
