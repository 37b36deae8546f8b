/*
 * Registers and frees the kxmodels module's classes through one type list, so init and free always
 * cover the same classes. The main entry does no work.
 */
#include "kxmodels.h"

#include "kxGhostModel.h"
#include "kxGhostNode.h"
#include "kxModelNodeFinder.h"
#include "kxModelSearchOptimizer.h"
#include "kxModelsInstanceMap.h"
#include "kxModelsManager.h"
#include "kxModelsMap.h"
#include "kxModuleClasses.h"
#include "kxOptimizerMap.h"
#include "kxProgressHandler.h"
#include "kxSelectionProxy.h"
#include "kxUidSelectionProxyMap.h"
#include "kxUndoRedoItem.h"
#include "kxUndoRedoManager.h"

namespace {

// The module's classes in registration order; kxModelNodePair registers itself when first made.
using kxmodelsClasses =
    kxModuleClassList<kxModelNodeFinder, kxModelNode, kxGhostNode, kxProgressHandler, kxModelSearchOptimizer, kxOptimizerMap,
                kxUndoRedoItem, kxUndoRedoState, kxModelsManager, kxModelsInstanceMap, kxModelsMap,
                kxProgressInterface, kxUndoRedoManager, kxBaseModel, kxUidSelectionProxyMap, kxGhostModel,
                kxSelectionProxy, kxModel>;

}  // namespace

// The list is passed as a default-made object of kxmodelsClasses, so the classes to register come
// from that alias.
void kxmodelsClassInit() { kxModuleClasses_register(kxmodelsClasses{}); }

// Frees the classes of the same alias that kxmodelsClassInit registers, so a class added to
// kxmodelsClasses is covered by both calls.
void kxmodelsClassFree() { kxModuleClasses_free(kxmodelsClasses{}); }

int kxmodelsMain() { return 1; }
