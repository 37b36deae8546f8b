// kxPaintable: the base of every tree node that paints itself. It adds one operation, paint,
// which does nothing here; subclasses (the toolkit's widgets) draw through the painter given.
#pragma once

#include "kxTree.h"

struct kxPaintable;
struct kxPainter;

struct kxPaintable_VT : kxTree_VT {
  void (*paint)(kxPaintable* self, kxPainter* painter);
};

struct kxPaintable : kxTree {
  static void paint(kxPaintable* self, kxPainter* painter);
};

KX_CLASS(kxPaintable, kxTree, kxPaintable_VT, kxObject_CT)

// Draws the object with the painter; nothing here, nothing to own.
KX_VIRTUAL(kxPaintable, paint)
