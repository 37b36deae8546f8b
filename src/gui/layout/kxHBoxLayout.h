// kxHBoxLayout: a box layout that places its elements in a row.
#pragma once

#include "kxBoxLayout.h"

#define kxHBoxLayout_METHODS(X, C) X(C, OVERRIDE, create)

struct kxHBoxLayout : kxBoxLayout {
  KX_MEMBERS(kxHBoxLayout, kxBoxLayout)
};
KX_CLASS(kxHBoxLayout)
