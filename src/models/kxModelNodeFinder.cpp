/*
 * Finds a node by uid through the current models manager, answering null when no manager exists.
 */
#include "kxModelNodeFinder.h"

#include "kxModelsManager.h"

KX_DEFINE_CLASS(kxModelNodeFinder)

kxModelNode* kxModelNodeFinder::findObjectByUniqueId(kxModelNodeFinder*, kxUid uid) {
  kxModelsManager* manager = kxModelsManager_getCurrentInstance();
  return manager ? kxModelsManager_findObjectByUniqueId(manager, uid) : nullptr;
}
