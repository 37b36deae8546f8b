#include "kxModel.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kxGhostNode.h"
#include "kxMapIterator.h"
#include "kxModelsBytes.h"
#include "kxModelsHeaders.h"
#include "kxModelsRecords.h"
#include "kxObjectStream.h"
#include "kxProgressHandler.h"
#include "kxPtrList.h"
#include "kxSelectionProxy.h"
#include "kxUidSelectionProxyMap.h"

KX_DEFINE_CLASS_VERSION(kxModel, 2)

namespace {

// Room made in a memory stream before each record, so that records go in without copying.
constexpr kxInt64 kxRecordSpare = 64 * 1024;
// The fewest bytes an object record takes: its size word and the smallest object.
constexpr kxInt64 kxMinRecordBytes = 4 + kxObjectStream_minObjectBytes;

// A progress handler for one read or write; it ends the progress when it goes.
class Progress {
 public:
  Progress(kxInt32 interval, kxInt32 count, const char* text) : handler_(kxProgressHandler_ctor(nullptr, true)) {
    if (!handler_) return;
    kxProgressInterface_setRefreshInterval(handler_, interval);
    kxProgressInterface_setRange(handler_, 0, count);
    kxProgressInterface_setInfoText(handler_, text);
    kxProgressInterface_begin(handler_);
  }
  ~Progress() { kxOOP_release(handler_); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  void at(kxInt32 value) {
    if (handler_) kxProgressInterface_setValue(handler_, value);
  }

 private:
  kxProgressHandler* handler_;
};

// The cube of the whole part of ln(count); 0 below 3 objects.
kxInt32 readInterval(kxInt32 count) {
  if (count < 3) return 0;
  auto t = static_cast<kxInt32>(std::log(static_cast<double>(count)));
  return t * t * t;
}

// One read object and the uid of the parent its record names.
struct ReadNode {
  kxModelNode* node;
  kxUid parentUid;
};

// The class name of the record at the stream's position; the stream is left where it was.
bool peekClassName(kxDataStream* stream, char (&name)[256]) {
  kxInt64 start = kxBaseStream_getPos(stream);
  kxInt32 size = 0;
  kxInt32 length = 0;
  bool peeked = kxDataStream_readInt(stream, &size) && kxDataStream_readInt(stream, &length) && length >= 1 &&
                length <= static_cast<kxInt32>(sizeof name) && kxModelsBytes_read(stream, name, length);
  if (peeked) name[length - 1] = '\0';
  return kxBaseStream_goToAbs(stream, start) && peeked;
}

// A ghost holding the record's size bytes, with the uid the record stores.
bool readGhost(kxDataStream* stream, kxInt32 size, ReadNode* out) {
  kxGhostNode* ghost = kxGhostNode_ctor(nullptr, true);
  kxUid uid = 0;
  kxUid parentUid = 0;
  if (!ghost || !kxGhostNode_readData(ghost, stream, size) || !kxGhostNode_storedUids(ghost, &uid, &parentUid)) {
    kxOOP_release(ghost);
    return false;
  }
  kxBaseClass_setUid(ghost, uid);
  *out = {ghost, parentUid};
  return true;
}

// A node or a ghost from what an object record read gave; false when it is neither.
bool acceptRecord(kxDataStream* stream, kxInt64 start, kxBaseClass* object, kxInt32 size, ReadNode* out) {
  if (object) {
    auto* node = kxOOP_cast<kxModelNode>(object);
    if (!node || kxModelsBytes_position(stream) != start + size) {
      kxOOP_release(object);
      return false;
    }
    *out = {node, node->parentUid};
    return true;
  }
  return size > 0 && readGhost(stream, size, out);
}

// The record read the general way, every class looked up by name.
bool readRecordByName(kxDataStream* stream, kxInt64 start, ReadNode* out) {
  char name[256];
  if (!peekClassName(stream, name)) return false;
  if (kxOOP_isClassRegistered(name) && !kxOOP_isClassOf(name, "kxModelNode")) return false;
  kxInt32 size = 0;
  kxBaseClass* object = kxBaseClass_classRead(stream, &size, nullptr);
  return acceptRecord(stream, start, object, size, out);
}

// One object record: a node of a registered node class, or a ghost for an unregistered class.
// Records of registered classes that are no model nodes are refused before anything is made, and
// a record must read exactly its stored size.
bool readRecord(kxDataStream* stream, ReadNode* out) {
  kxInt64 start = kxModelsBytes_position(stream);
  kxUid keptParentUid = 0;
  if (kxModelNode* kept = kxModelsRecords_take(stream, start, &keptParentUid)) {
    *out = {kept, keptParentUid};
    return true;
  }
  kxBaseClass* object = nullptr;
  kxInt32 size = 0;
  bool read = false;
  switch (kxModelsHeaders_readRecord(stream, kxClassDef<kxModelNode>::record(), &object, &size)) {
    case kxModelsRecordRead::Made:
    case kxModelsRecordRead::Unknown:
      read = acceptRecord(stream, start, object, size, out);
      break;
    case kxModelsRecordRead::Refused:
      return false;
    case kxModelsRecordRead::Unhandled:
      read = readRecordByName(stream, start, out);
      break;
  }
  if (read) kxModelsRecords_keep(stream, start, kxModelsBytes_position(stream), out->node, out->parentUid);
  return read;
}

// False when hanging node below parent would close a cycle or make a chain deeper than allowed.
bool placeable(kxTree* parent, kxTree* node) {
  kxInt32 depth = 0;
  for (kxTree* up = parent; up; up = up->parent) {
    if (up == node || ++depth > kxModel_MaxDepth) return false;
  }
  return true;
}

// False when a tree below root is deeper than allowed.
bool shallow(kxTree* root) {
  std::vector<std::pair<kxTree*, kxInt32>> pending{{root, 0}};
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    if (depth > kxModel_MaxDepth) return false;
    for (kxListItem* item = node->children ? node->children->first : nullptr; item; item = item->next) {
      pending.push_back({static_cast<kxTree*>(item->data), depth + 1});
    }
  }
  return true;
}

// Rebuilds the trees from the stored parent uids; the nodes whose parent is not among them are
// the orphans, in read order. False for a cycle, a tree too deep or a node its parent refuses (a
// sibling with the same uid). Of nodes sharing a uid, the first read is the one children find.
// A hash map: a tree map's item per node cost more than the rest of the linking.
bool linkParents(const std::vector<ReadNode>& read, std::vector<ReadNode>* orphans) {
  std::unordered_map<kxUid, kxModelNode*> pairs;
  pairs.reserve(read.size());
  for (const ReadNode& entry : read) pairs.emplace(kxBaseClass_getUid(entry.node), entry.node);
  bool linked = true;
  for (const ReadNode& entry : read) {
    auto found = entry.parentUid ? pairs.find(entry.parentUid) : pairs.end();
    kxModelNode* parent = found != pairs.end() ? found->second : nullptr;
    if (!parent) {
      orphans->push_back(entry);
      continue;
    }
    if (placeable(parent, entry.node)) kxTree_addChild(parent, entry.node);
    if (entry.node->parent != parent) {
      linked = false;
      break;
    }
  }
  for (const ReadNode& orphan : *orphans) linked = linked && shallow(orphan.node);
  return linked;
}

// False when an orphan shares its uid with another or with a child already under place, which
// would refuse it.
bool orphansFit(kxTree* place, const std::vector<ReadNode>& orphans) {
  std::unordered_set<kxUid> taken;
  for (kxListItem* item = place->children ? place->children->first : nullptr; item; item = item->next) {
    taken.insert(kxBaseClass_getUid(static_cast<kxTree*>(item->data)));
  }
  for (const ReadNode& orphan : orphans) {
    if (!taken.insert(kxBaseClass_getUid(orphan.node)).second) return false;
  }
  return true;
}

// A model read while empty takes back the uid its top node had when it was written: the parent uid
// its top-level records share or, without records, the uid of a current root that no record has.
// Written again, the model then gives the same bytes.
void adoptTopUid(kxModel* self, kxUid rootUid, bool rootFound, const std::vector<ReadNode>& orphans) {
  kxModelNode* top = kxBaseModel_getObjects(self);
  if (!top || self->currentRootObject != top || kxTree_getChildCount(top) > 0) return;
  kxUid stored = orphans.empty() && !rootFound ? rootUid : 0;
  for (const ReadNode& orphan : orphans) {
    if (stored != 0 && orphan.parentUid != stored) return;
    stored = orphan.parentUid;
  }
  if (stored != 0) kxBaseClass_setUid(top, stored);
}

// Releases what a failed read made: every read node that hangs below none, with its subtree.
void discard(const std::vector<ReadNode>& read) {
  std::vector<kxModelNode*> roots;
  for (const ReadNode& entry : read) {
    if (!entry.node->parent) roots.push_back(entry.node);
  }
  for (kxModelNode* root : roots) kxOOP_release(root);
}

}  // namespace

bool kxModel::create(kxModel* self) { return kxSuper<kxModel>()->create(self); }

void kxModel::destroy(kxModel* self) { kxSuper<kxModel>()->destroy(self); }

bool kxModel::write(kxModel* self, kxDataStream* stream) {
  kxModelsHeaders headers;
  std::vector<kxModelNode*> nodes = kxBaseModel_nodes(self);
  auto count = static_cast<kxInt32>(nodes.size());
  kxModelNode* root = self->currentRootObject;
  if (!kxDataStream_writeUid(stream, root ? kxBaseClass_getUid(root) : 0)) return false;
  kxInt64 countAt = kxBaseStream_getPos(stream);
  if (!kxDataStream_writeInt(stream, 0)) return false;
  char text[1024];
  std::snprintf(text, sizeof text, "%s: Writing %d objects", self->classRecord->name, count);
  Progress progress(1, count, text);
  kxInt32 written = 0;
  for (kxInt32 i = 0; i < count; ++i) {
    kxModelNode* node = nodes[i];
    if (kxModelNode_isFlagSet(node, kxModelNode_Stored) && kxBaseModel_isOwned(self, node)) {
      auto* ghost = kxOOP_cast<kxGhostNode>(node);
      if (!kxModelsBytes_reserve(stream, ghost ? ghost->size : kxRecordSpare)) return false;
      if (!(ghost ? kxGhostNode_writeData(ghost, stream) : kxModelsHeaders_writeRecord(node, stream))) return false;
      ++written;
    }
    progress.at(i);
  }
  kxInt64 end = kxBaseStream_getPos(stream);
  return kxBaseStream_goToAbs(stream, countAt) && kxDataStream_writeInt(stream, written) &&
         kxBaseStream_goToAbs(stream, end) && kxModel_writeSelection(self, stream) &&
         kxBaseClass_writeObject(self->selectionProxies, stream);
}

bool kxModel::read(kxModel* self, kxDataStream* stream, kxUInt32 version) {
  kxSigSlot_emit<"sigBeginRead">(self);
  kxModelsHeaders headers;
  kxUid rootUid = 0;
  kxInt32 count = 0;
  if (!kxDataStream_readUid(stream, &rootUid) || !kxDataStream_readInt(stream, &count)) return false;
  if (count > 0 && !kxObjectStream_countFits(stream, count, kxMinRecordBytes)) return false;
  char text[256];
  std::snprintf(text, sizeof text, "%s: Reading %d objects", self->classRecord->name, count);
  std::vector<ReadNode> read;
  kxModelNode* rootFound = nullptr;
  {
    Progress progress(readInterval(count), count, text);
    for (kxInt32 i = 0; i < count; ++i) {
      ReadNode entry{};
      if (!readRecord(stream, &entry)) {
        discard(read);
        return false;
      }
      read.push_back(entry);
      if (rootUid != 0 && kxBaseClass_getUid(entry.node) == rootUid) rootFound = entry.node;
      progress.at(i);
    }
  }
  std::vector<ReadNode> orphans;
  kxModelNode* place = self->currentRootObject;
  if (!linkParents(read, &orphans) || (!orphans.empty() && (!place || !orphansFit(place, orphans)))) {
    discard(read);
    return false;
  }
  adoptTopUid(self, rootUid, rootFound != nullptr, orphans);
  for (const ReadNode& orphan : orphans) kxBaseModel_addObject(self, orphan.node, true);
  if (rootFound) kxBaseModel_setCurrentRootObject(self, rootFound);
  if (!kxModel_readSelection(self, stream)) return false;
  if (version >= 2 && !kxBaseClass_readObject(self->selectionProxies, stream)) return false;
  kxSigSlot_emit<"sigEndRead">(self);
  return true;
}

void kxModel::resolveLinks(kxModel* self) {
  kxSuper<kxModel>()->resolveLinks(self);
  kxMapIterator* walk = kxMapIterator_ctor(nullptr, true);
  for (kxContainerItem* item = walk ? kxIterator_first(walk, self->selectionProxies) : nullptr; item;
       item = kxIterator_next(walk)) {
    auto* proxy = static_cast<kxSelectionProxy*>(static_cast<kxMapItem*>(item)->value);
    kxModelNode* source = kxBaseModel_findObjectByUniqueId(self, kxSelectionProxy_getSourceUid(proxy));
    kxModelNode* target = kxBaseModel_findObjectByUniqueId(self, kxSelectionProxy_getTargetUid(proxy));
    kxSelectionProxy_setSource(proxy, source);
    kxSelectionProxy_setTarget(proxy, target);
  }
  kxOOP_release(walk);
}

void kxModel::writePathChanged(kxModel*, kxString*) {}

bool kxModel::isGhost(kxModel*) { return false; }

bool kxModel::writeSelection(kxModel* self, kxDataStream* stream) {
  kxInt64 countAt = kxBaseStream_getPos(stream);
  if (!kxDataStream_writeInt(stream, 0)) return false;
  kxInt32 count = 0;
  for (kxListItem* item = self->selectionList->first; item; item = item->next, ++count) {
    if (!kxDataStream_writeUid(stream, kxBaseClass_getUid(static_cast<kxBaseClass*>(item->data)))) return false;
  }
  kxInt64 end = kxBaseStream_getPos(stream);
  return kxBaseStream_goToAbs(stream, countAt) && kxDataStream_writeInt(stream, count) &&
         kxBaseStream_goToAbs(stream, end);
}

bool kxModel::readSelection(kxModel* self, kxDataStream* stream) {
  kxInt32 count = 0;
  if (!kxDataStream_readInt(stream, &count) || (count > 0 && !kxObjectStream_countFits(stream, count, 4))) {
    return false;
  }
  for (kxInt32 i = 0; i < count; ++i) {
    kxUid uid = 0;
    if (!kxDataStream_readUid(stream, &uid)) return false;
    kxBaseModel_addObjectSelection(self, kxBaseModel_findObjectByUniqueId(self, uid));
  }
  return true;
}
