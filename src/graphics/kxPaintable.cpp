#include "kxPaintable.h"

KX_DEFINE_CLASS(kxPaintable)

void kxClassDef<kxPaintable>::ownTable(kxClassRecord* R) { KX_OVERRIDE_METHOD(R, paint); }

void kxPaintable::paint(kxPaintable*, kxPainter*) {}
