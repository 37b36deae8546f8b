/*
 * The class function ignores its class record and answers kxScreen's cached display scale, which
 * is always at least 1.
 */
#include "kxScreenSpecs.h"

#include "kxScreen.h"

KX_DEFINE_CLASS(kxScreenSpecs)

double kxScreenSpecs::getPixelScale(kxClassRecord*) { return kxScreen_getPixelScale(); }
