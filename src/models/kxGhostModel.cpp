/*
 * Registers kxGhostModel and reports every instance as a ghost.
 */
#include "kxGhostModel.h"

KX_DEFINE_CLASS(kxGhostModel)

bool kxGhostModel::isGhost(kxGhostModel*) { return true; }
