// kxVBoxLayout: a box layout that places its elements in a column.
#pragma once

#include "kxBoxLayout.h"

#define kxVBoxLayout_METHODS(X, C) X(C, OVERRIDE, create)

struct kxVBoxLayout : kxBoxLayout {
  KX_MEMBERS(kxVBoxLayout, kxBoxLayout)
};
KX_CLASS(kxVBoxLayout)
