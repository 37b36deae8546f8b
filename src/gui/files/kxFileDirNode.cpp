/*
 * Keeps a directory entry's type, which starts as File, and its full path, which setPath copies in
 * only when both the given string and the node's own string exist.
 */
#include "kxFileDirNode.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxFileDirNode)

bool kxFileDirNode::create(kxFileDirNode* self) {
  if (!kxFields_create(self)) return false;
  self->entryType = kxFileDirNode_File;
  return true;
}

kxUInt8 kxFileDirNode::getType(kxFileDirNode* self) { return self->entryType; }

void kxFileDirNode::setType(kxFileDirNode* self, kxUInt8 type) { self->entryType = type; }

kxString* kxFileDirNode::getPath(kxFileDirNode* self) { return self->path; }

void kxFileDirNode::setPath(kxFileDirNode* self, kxString* path) {
  if (path && self->path) kxBaseClass_assign(self->path, path);
}
