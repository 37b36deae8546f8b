#include "kxModelsRecords.h"

#include <algorithm>
#include <unordered_set>

#include "kxDataStream.h"

namespace {

thread_local kxModelsRecords* active = nullptr;

}  // namespace

kxModelsRecords::kxModelsRecords(kxDataStream* stream) : stream_(stream), outer_(active) { active = this; }

kxModelsRecords::~kxModelsRecords() {
  active = outer_;
  if (stage_ == Stage::Keeping) return;
  for (const Kept& kept : kept_) kxOOP_release(kept.node);
}

// A node that went during the first read may have left its address to another: only a live node
// of the same uid and class counts as the one noted.
void kxModelsRecords::hold(const std::vector<kxModelNode*>& live) {
  if (stage_ != Stage::Keeping) return;
  stage_ = Stage::Holding;
  std::unordered_set<kxModelNode*> alive(live.begin(), live.end());
  for (Kept& kept : kept_) {
    if (alive.count(kept.node) && kxBaseClass_getUid(kept.node) == kept.uid &&
        kept.node->classRecord == kept.classRecord) {
      kxBaseClass_ref(kept.node);
    } else {
      kept.node = nullptr;
    }
  }
}

// The first read's trees let go of the nodes when its models went, save for the links among
// the nodes themselves, which go here. A node someone else still holds, or that still hangs
// below something, is not as a new node would be: its record is read again.
void kxModelsRecords::reuse() {
  if (stage_ != Stage::Holding) return;
  stage_ = Stage::Reusing;
  for (const Kept& kept : kept_) {
    if (kept.node) kxTree_deleteAllChild(kept.node);
  }
  for (Kept& kept : kept_) {
    if (!kept.node) continue;
    if (kept.node->parent || kept.node->refCount != 1) {
      kxOOP_releaseField(kept.node);
      continue;
    }
    kept.node->parentUid = kept.parentUid;
    kept.node->flags = kept.flags;
  }
}

void kxModelsRecords_keep(kxDataStream* stream, kxInt64 start, kxInt64 end, kxModelNode* node, kxUid parentUid) {
  if (!active || active->stage_ != kxModelsRecords::Stage::Keeping || active->stream_ != stream || !node) return;
  // Records come in the order of their places; anything else is not kept, so the places stay sorted.
  if (!active->kept_.empty() && active->kept_.back().start >= start) return;
  active->kept_.push_back(
      {start, end, node, kxBaseClass_getUid(node), node->classRecord, parentUid, node->parentUid, node->flags});
}

kxModelNode* kxModelsRecords_take(kxDataStream* stream, kxInt64 start, kxUid* parentUid) {
  if (!active || active->stage_ != kxModelsRecords::Stage::Reusing || active->stream_ != stream) return nullptr;
  auto& kept = active->kept_;
  auto found = std::lower_bound(kept.begin(), kept.end(), start,
                                [](const auto& entry, kxInt64 at) { return entry.start < at; });
  if (found == kept.end() || found->start != start || !found->node || !kxBaseStream_goToAbs(stream, found->end)) {
    return nullptr;
  }
  kxModelNode* node = found->node;
  found->node = nullptr;
  // The hold taken when the node was kept passes to the caller, who gets it as a new node's maker
  // does: held by no one yet.
  node->refCount = 0;
  *parentUid = found->readParentUid;
  return node;
}
