/*
 * Registers and frees the colour module's classes through one fixed class list; start-up has no
 * work to do.
 */
#include "kxcolor.h"

#include "kxByteColorPropertyType.h"
#include "kxFloatColorArray.h"
#include "kxFloatColorPropertyType.h"
#include "kxModuleClasses.h"

namespace {
using kxcolorClasses = kxModuleClassList<kxFloatColorArray, kxFloatColorPropertyType, kxByteColorPropertyType>;
}  // namespace

void kxcolorClassInit() { kxModuleClasses_register(kxcolorClasses{}); }

void kxcolorClassFree() { kxModuleClasses_free(kxcolorClasses{}); }

bool kxcolorMain() { return true; }
