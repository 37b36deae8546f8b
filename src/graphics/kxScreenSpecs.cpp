#include "kxScreenSpecs.h"

#include "kxScreen.h"

KX_DEFINE_CLASS(kxScreenSpecs)

void kxClassDef<kxScreenSpecs>::ownTable(kxClassRecord*) { KX_CLASS_FUNCTION(getPixelScale); }

double kxScreenSpecs::getPixelScale(kxClassRecord*) { return kxScreen_getPixelScale(); }

double kxScreenSpecs_getPixelScale() {
  kxClassEngine<kxScreenSpecs>::ensureRegistered();
  return kxCT<kxScreenSpecs>()->getPixelScale(kxScreenSpecsClass_Instance());
}
