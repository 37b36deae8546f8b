#include "kxgraphics.h"

#include "kxFont.h"
#include "kxGlyphData.h"
#include "kxModuleClasses.h"
#include "kxPointArray.h"
#include "kxRectArray.h"
#include "kxScreenSpecs.h"

void kxgraphicsClassInit() {
  kxModuleClasses_register<kxScreenSpecs, kxGlyphData, kxPointArray, kxRectArray, kxFont>();
}

void kxgraphicsClassFree() { kxModuleClasses_free<kxScreenSpecs, kxGlyphData, kxPointArray, kxRectArray, kxFont>(); }

int kxgraphicsMain() { return 1; }
