#include "kxgraphics.h"

#include "kxFont.h"
#include "kxGlyphData.h"
#include "kxModuleClasses.h"
#include "kxPaintable.h"
#include "kxPointArray.h"
#include "kxRectArray.h"
#include "kxScreenSpecs.h"

namespace {
using kxgraphicsClasses = kxClassList<kxScreenSpecs, kxGlyphData, kxPointArray, kxRectArray, kxPaintable, kxFont>;
}  // namespace

void kxgraphicsClassInit() { kxModuleClasses_register(kxgraphicsClasses{}); }

void kxgraphicsClassFree() { kxModuleClasses_free(kxgraphicsClasses{}); }

int kxgraphicsMain() { return 1; }
