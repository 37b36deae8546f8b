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

// The shared empty id: without bytes, or holding only the terminator. Null when it cannot be made.
kxString* emptyId(bool terminated) {
  static kxString* const shared[2] = {kxString_newKeptForever(nullptr), kxString_newKeptForever("")};
  return shared[terminated ? 1 : 0];
}

// Points the node at a shared empty id; false when the text is not one.
bool shareEmptyId(kxModelNode* self, const char* text) {
  kxString* shared = emptyId(text != nullptr);
  if ((text && *text) || !shared) return false;
  kxOOP_release(self->modelId);
  self->modelId = shared;
  return true;
}

// The node's own id string, made in place of a shared one; null when it cannot be made.
kxString* ownId(kxModelNode* self) {
  if (!kxOOP_isKeptForever(self->modelId)) return self->modelId;
  kxString* own = kxString_ctor(nullptr, true);
  if (own) self->modelId = own;
  return own;
}

}  // namespace

bool kxModelNode::create(kxModelNode* self) {
  bool made = kxFields_create(self);
  self->modelId = emptyId(false);
  self->flags = 0xFFFFFFFF;
  return made && self->modelId;
}

kxBaseClass* kxModelNode::clone(kxModelNode* self, kxModelNode* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  if (kxOOP_isKeptForever(self->modelId)) {
    kxOOP_release(destination->modelId);
    destination->modelId = self->modelId;
  }
  return destination;
}

bool kxModelNode::write(kxModelNode* self, kxDataStream* stream) {
  return kxDataStream_writeUInt32(stream, self->flags) && self->modelId &&
         kxModelsHeaders_writeObject(self->modelId, stream);
}

// An empty id read goes back to the shared one.
bool kxModelNode::read(kxModelNode* self, kxDataStream* stream, kxUInt32) {
  if (!kxDataStream_readUInt32(stream, &self->flags) || !self->modelId) return false;
  kxString* own = ownId(self);
  if (!own || !kxModelsHeaders_readObject(own, stream)) return false;
  if (kxString_length(own) == 0) shareEmptyId(self, kxBaseClass_isEqual(own, emptyId(false)) ? nullptr : "");
  return true;
}

void kxModelNode::initProperties(kxClassRecord*) {}

void kxModelNode::setModelId(kxModelNode* self, const char* text) {
  if (!self->modelId || shareEmptyId(self, text)) return;
  if (kxString* own = ownId(self)) kxString_set(own, text);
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
