#include "kxDeviceSpecs.h"

#include "kxScreenSpecs.h"

KX_DEFINE_CLASS(kxDeviceSpecs)

bool kxds_hasKeyboard() { return true; }
bool kxds_hasMouse() { return true; }
bool kxds_hasTouch() { return false; }

bool kxDeviceSpecs::hasKeyboard(kxClassRecord*) { return kxds_hasKeyboard(); }
bool kxDeviceSpecs::hasMouse(kxClassRecord*) { return kxds_hasMouse(); }
bool kxDeviceSpecs::hasTouch(kxClassRecord*) { return kxds_hasTouch(); }
double kxDeviceSpecs::getPixelScale(kxClassRecord*) { return kxScreenSpecs_getPixelScale(); }
