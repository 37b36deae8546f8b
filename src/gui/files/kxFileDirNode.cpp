#include "kxFileDirNode.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxFileDirNode)

bool kxFileDirNode::create(kxFileDirNode* self) {
  self->path = nullptr;
  if (!kxSuper<kxFileDirNode>()->create(self)) return false;
  self->entryType = kxFileDirNode_File;
  self->path = kxString_ctor(nullptr, true);
  return self->path != nullptr;
}

kxBaseClass* kxFileDirNode::clone(kxFileDirNode* self, kxBaseClass* destination) {
  auto* copy = static_cast<kxFileDirNode*>(kxSuper<kxFileDirNode>()->clone(self, destination));
  if (!copy) return nullptr;
  copy->path = kxString_ctor(nullptr, true);
  if (copy->path && self->path) kxBaseClass_assign(copy->path, self->path);
  return copy;
}

void kxFileDirNode::destroy(kxFileDirNode* self) {
  kxOOP_release(self->path);
  self->path = nullptr;
  kxSuper<kxFileDirNode>()->destroy(self);
}

kxUInt8 kxFileDirNode::getType(kxFileDirNode* self) { return self->entryType; }

void kxFileDirNode::setType(kxFileDirNode* self, kxUInt8 type) { self->entryType = type; }

kxString* kxFileDirNode::getPath(kxFileDirNode* self) { return self->path; }

void kxFileDirNode::setPath(kxFileDirNode* self, kxString* path) {
  if (path && self->path) kxBaseClass_assign(self->path, path);
}
