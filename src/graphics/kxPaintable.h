// kxPaintable: the base of every tree node that paints itself. It adds one operation, paint,
// which does nothing here; subclasses (the toolkit's widgets) draw through the painter given.
#pragma once

#include "kxTree.h"

struct kxPainter;

#define kxPaintable_METHODS(X, C)                                        \
  /* Draws the object with the painter; nothing here, nothing to own. */ \
  X(C, NEW, void, paint, kxPainter* painter)

struct kxPaintable : kxTree {
  KX_MEMBERS(kxPaintable, kxTree)
};

KX_CLASS(kxPaintable)
