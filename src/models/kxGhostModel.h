// kxGhostModel: the placeholder a models manager makes for a model id of a file that none of its
// models carries. It holds one kxGhostNode with the model's data as it stood in the file, which
// the manager writes back unchanged; its own level of the object stream is empty.
#pragma once

#include "kxModel.h"

#define kxGhostModel_METHODS(X, C) X(C, OVERRIDE, isGhost)

struct kxGhostModel : kxModel {
  KX_MEMBERS(kxGhostModel, kxModel)
};
KX_CLASS(kxGhostModel)
