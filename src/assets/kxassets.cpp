/*
 * Registers and frees the assets module's two classes, manager first, through one type list;
 * start-up does nothing.
 */
#include "kxassets.h"

#include "kxAsset.h"
#include "kxAssetsManager.h"
#include "kxModuleClasses.h"

using kxassetsClasses = kxModuleClassList<kxAssetsManager, kxAsset>;

void kxassetsClassInit() { kxModuleClasses_register(kxassetsClasses{}); }

void kxassetsClassFree() { kxModuleClasses_free(kxassetsClasses{}); }

int kxassetsMain() { return 1; }
