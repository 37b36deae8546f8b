/*
 * Defines kxPaintable; its paint draws nothing, for subclasses to replace.
 */
#include "kxPaintable.h"

KX_DEFINE_CLASS(kxPaintable)

void kxPaintable::paint(kxPaintable*, kxPainter*) {}
