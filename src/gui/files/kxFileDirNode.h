// kxFileDirNode: the model node of one directory entry found by the directory scanner. The entry's
// name is the node's object name; the node adds the entry's type and full path. Neither is stored
// with a saved model.
#pragma once

#include "kxModelNode.h"

enum kxFileDirNodeType : kxUInt8 { kxFileDirNode_Directory = 0, kxFileDirNode_File = 1 };

#define kxFileDirNode_METHODS(X, C)                                         \
  X(C, OVERRIDE, create)                                                    \
  /* The entry type, a kxFileDirNodeType. */                                \
  X(C, NEW, kxUInt8, getType)                                               \
  X(C, NEW, void, setType, kxUInt8 type)                                    \
  /* The node's own path string (not a copy: the caller never releases). */ \
  X(C, NEW, kxString*, getPath)                                             \
  /* Copies the text of path; null changes nothing. */                      \
  X(C, NEW, void, setPath, kxString* path)

#define kxFileDirNode_FIELDS(X, C) X(C, OWN, kxString, path)
struct kxFileDirNode : kxModelNode {
  KX_MEMBERS(kxFileDirNode, kxModelNode)
  KX_FIELDS(kxFileDirNode)
  kxUInt8 entryType;
};
KX_CLASS(kxFileDirNode)
