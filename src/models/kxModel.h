// kxModel: the model that can be saved. Its block of the object stream holds the current root's
// uid, its stored objects as object records in pre-order (parents before children), the uids of
// the selection in selection order and, from class version 2, the selection proxies. Reading
// rebuilds the tree from the parent uids the records carry; records of classes that are not
// registered come back as kxGhostNode placeholders and are written out again byte for byte.
#pragma once

#include "kxBaseModel.h"

#define kxModel_METHODS(X, C)                                                                   \
  X(C, OVERRIDE, create)                                                                        \
  X(C, OVERRIDE, destroy)                                                                       \
  X(C, OVERRIDE, read)                                                                          \
  X(C, OVERRIDE, write)                                                                         \
  /* Reconnects the selection proxies by uid. */                                                \
  X(C, OVERRIDE, resolveLinks)                                                                  \
  /* Hook: the models are about to be saved into another directory. */                         \
  X(C, NEW, void, writePathChanged, kxString* directory)                                        \
  X(C, NEW, bool, isGhost)                                                                      \
  /* The count and uids of the selection, in selection order; false when a write fails. */      \
  X(C, NEW, bool, writeSelection, kxDataStream* stream)                                         \
  /* Selects the objects whose uids follow (unknown uids are skipped); false when a read fails  \
     or the count cannot be right. */                                                           \
  X(C, NEW, bool, readSelection, kxDataStream* stream)                                          \
  /* Around a read of the model. */                                                             \
  X(C, SIGNAL, "sigBeginRead")                                                                  \
  X(C, SIGNAL, "sigEndRead")

struct kxModel : kxBaseModel {
  KX_MEMBERS(kxModel, kxBaseModel)
};
KX_CLASS(kxModel)

// The deepest object tree a model accepts from a stream: deeper ones come from damaged or hostile
// files, and would exhaust the stack of the tree's own recursive clean-up.
inline constexpr kxInt32 kxModel_MaxDepth = 1024;
