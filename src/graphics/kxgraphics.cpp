/*
 * The module's classes are named once, in a single type list. Registration and freeing both walk
 * that same list, so a class added to it is both registered and freed. kxgraphicsMain does no work
 * of its own and returns 1.
 */
#include "kxgraphics.h"

#include "kx3dRender.h"
#include "kxClipRectStack.h"
#include "kxFont.h"
#include "kxGlyphData.h"
#include "kxIndexArray.h"
#include "kxModuleClasses.h"
#include "kxPaintable.h"
#include "kxPainter.h"
#include "kxPainterElementArray.h"
#include "kxPainterVertexArray.h"
#include "kxPointArray.h"
#include "kxRectArray.h"
#include "kxScreenSpecs.h"

namespace {
using kxgraphicsClasses =
    kxModuleClassList<kxScreenSpecs, kxPainter, kxPainterVertexArray, kxIndexArray, kxPainterElementArray, kxClipRectStack,
                kxGlyphData, kxPointArray, kx3dRender, kxRectArray, kxPaintable, kxFont>;
}  // namespace

// Registers every class in kxgraphicsClasses.
void kxgraphicsClassInit() { kxModuleClasses_register(kxgraphicsClasses{}); }

// Frees the same list that kxgraphicsClassInit registered.
void kxgraphicsClassFree() { kxModuleClasses_free(kxgraphicsClasses{}); }

int kxgraphicsMain() { return 1; }
