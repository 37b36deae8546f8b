#include "kxModelNode.h"

#include "kxDataStream.h"
#include "kxModelsHeaders.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxModelNode)

namespace {

// The first node of the subtree with that uid, pre-order; skip's subtree is left out.
kxModelNode* searchSubtree(kxTree* top, kxUid uid, kxTree* skip) {
  kxModelNode* found = nullptr;
  kxModelNode_walk(top, [&](kxTree* node) {
    if (node == skip) return kxWalkStep::SkipChildren;
    if (kxBaseClass_getUid(node) == uid) found = kxOOP_cast<kxModelNode>(node);
    return found ? kxWalkStep::Stop : kxWalkStep::Next;
  });
  return found;
}

}  // namespace

bool kxModelNode::create(kxModelNode* self) {
  bool made = kxFields_create(self);
  self->flags = 0xFFFFFFFF;
  return made;
}

bool kxModelNode::write(kxModelNode* self, kxDataStream* stream) {
  return kxDataStream_writeUInt32(stream, self->flags) && self->modelId &&
         kxModelsHeaders_writeObject(self->modelId, stream);
}

bool kxModelNode::read(kxModelNode* self, kxDataStream* stream, kxUInt32) {
  return kxDataStream_readUInt32(stream, &self->flags) && self->modelId &&
         kxModelsHeaders_readObject(self->modelId, stream);
}

void kxModelNode::initProperties(kxClassRecord*) {}

void kxModelNode::setModelId(kxModelNode* self, const char* text) {
  if (self->modelId) kxString_set(self->modelId, text);
}

void kxModelNode::getModelId(kxModelNode* self, kxString* out) {
  if (out && self->modelId) kxBaseClass_assign(out, self->modelId);
}

// Each ancestor's subtree is searched without the branch searched before it: the answer is the
// same as searching it whole, at the cost of one pass over the tree.
kxModelNode* kxModelNode::findObjectByUniqueId(kxModelNode* self, kxUid uid) {
  kxModelNode* found = searchSubtree(self, uid, nullptr);
  for (kxTree* searched = self; !found && searched->parent; searched = searched->parent) {
    found = searchSubtree(searched->parent, uid, searched);
  }
  return found;
}

void kxModelNode::setFlag(kxModelNode* self, kxUInt32 mask, bool on) {
  self->flags = on ? (self->flags | mask) : (self->flags & ~mask);
}

void kxModelNode::setFlags(kxModelNode* self, kxUInt32 value) { self->flags = value; }

kxUInt32 kxModelNode::getFlags(kxModelNode* self) { return self->flags; }

kxUInt8 kxModelNode::isFlagSet(kxModelNode* self, kxUInt32 mask) { return static_cast<kxUInt8>(self->flags & mask); }

void kxModelNode::resolveLinks(kxModelNode*) {}

void kxModelNode::linkedUidChanged(kxModelNode*, kxModelNode*, kxUid, kxUid) {}

bool kxModelNode::isGhost(kxModelNode*) { return false; }
