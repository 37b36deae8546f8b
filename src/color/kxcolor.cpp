#include "kxcolor.h"

#include "kxFloatColorArray.h"
#include "kxModuleClasses.h"

void kxcolorClassInit() { kxModuleClasses_register<kxFloatColorArray>(); }

void kxcolorClassFree() { kxModuleClasses_free<kxFloatColorArray>(); }

bool kxcolorMain() { return true; }
