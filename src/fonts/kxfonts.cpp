/*
 * Registers and frees the fonts module's seven classes through one shared type list, so
 * initialisation and release always name the same classes in the same order.
 */
#include "kxfonts.h"

#include "kxBaseFontHandler.h"
#include "kxFontManager.h"
#include "kxImageFont.h"
#include "kxImageFontHandler.h"
#include "kxIntGlyphDataHashTable.h"
#include "kxModuleClasses.h"
#include "kxTTFFont.h"
#include "kxTTFFontHandler.h"

using kxfontsClasses = kxModuleClassList<kxTTFFontHandler, kxFontManager, kxImageFontHandler, kxTTFFont,
                                   kxIntGlyphDataHashTable, kxBaseFontHandler, kxImageFont>;

void kxfontsClassInit() { kxModuleClasses_register(kxfontsClasses{}); }

void kxfontsClassFree() { kxModuleClasses_free(kxfontsClasses{}); }

int kxfontsMain() { return 1; }
