// kxGhostNode: the placeholder for an object whose class is not registered when a model is read.
// It keeps the object's serialized record as raw bytes, so the model writes it back unchanged; its
// own level of the object stream writes and reads nothing.
#pragma once

#include "kxModelNode.h"

#define kxGhostNode_METHODS(X, C)                                                               \
  X(C, OVERRIDE, create)                                                                        \
  X(C, OVERRIDE, clone)                                                                         \
  X(C, OVERRIDE, destroy)                                                                       \
  X(C, OVERRIDE, isGhost)                                                                       \
  /* Writes the kept bytes as they stand; false when not all of them were written. */           \
  X(C, NEW, bool, writeData, kxDataStream* stream)                                              \
  /* Replaces the kept bytes by the next count bytes of the stream. False, keeping no bytes,    \
     for a negative count, more bytes than the stream has left, or a short read. */             \
  X(C, NEW, bool, readData, kxDataStream* stream, kxInt32 count)                                \
  X(C, NEW, kxInt32, getDataSize)

struct kxGhostNode : kxModelNode {
  KX_MEMBERS(kxGhostNode, kxModelNode)
  kxByte* data;
  kxInt32 size;
};
KX_CLASS(kxGhostNode)

// The uid and the parent uid stored in the kept bytes, read as an object record (size word, class
// name, class chain, block sizes, blocks). False when the bytes are not such a record or its
// chain lacks kxBaseClass or kxTree; the outputs are then untouched.
bool kxGhostNode_storedUids(kxGhostNode* ghost, kxUid* uid, kxUid* parentUid);
