// kxModelsRecords: the nodes one read of a models block made, kept by the place of their records,
// so that a second read of the very same bytes takes them instead of making them anew. An open
// reads its block twice (into a staging manager, to learn whether it reads at all, then into the
// open models), and making the nodes is most of what a read costs.
//
// One object lives for the two reads, on one thread. While it keeps, the record of every node read
// from its stream is noted (the node is not held: a failed read lets go of its nodes as ever).
// Once the first read has succeeded, hold() takes a hold on the noted nodes still in its models'
// trees; reuse(), after those models are gone, readies them for the second read, which takes each
// one by the position of its record. A taken node looks to the second read as if made from its
// record right then: no parent, no children, the stored flags and parent uid, and no one else
// holding it. A node that cannot be readied so is let go of, and its record is read again.
#pragma once

#include <vector>

#include "kxModelNode.h"

struct kxDataStream;

class kxModelsRecords {
 public:
  explicit kxModelsRecords(kxDataStream* stream);
  // Lets go of the nodes the second read did not take.
  ~kxModelsRecords();
  kxModelsRecords(const kxModelsRecords&) = delete;
  kxModelsRecords& operator=(const kxModelsRecords&) = delete;

  // Ends keeping and holds the noted nodes found among live, the nodes of the first read's models
  // (a noted node that went meanwhile is not among them); to be called when that read succeeded.
  void hold(const std::vector<kxModelNode*>& live);
  // Readies the held nodes for the second read; to be called once the first read's models are gone.
  void reuse();

 private:
  struct Kept {
    kxInt64 start;
    kxInt64 end;
    kxModelNode* node;
    // What the node was when its record was read: who it is, the parent uid the record names and
    // the node's own fields.
    kxUid uid;
    kxClassRecord* classRecord;
    kxUid readParentUid;
    kxUid parentUid;
    kxUInt32 flags;
  };
  friend void kxModelsRecords_keep(kxDataStream*, kxInt64, kxInt64, kxModelNode*, kxUid);
  friend kxModelNode* kxModelsRecords_take(kxDataStream*, kxInt64, kxUid*);

  kxDataStream* stream_;
  kxModelsRecords* outer_;
  enum class Stage { Keeping, Holding, Reusing };
  Stage stage_ = Stage::Keeping;
  std::vector<Kept> kept_;
};

// After a record of stream from start to end was read into node, whose record names parentUid:
// keeps the node when this thread's kxModelsRecords keeps records of that stream.
void kxModelsRecords_keep(kxDataStream* stream, kxInt64 start, kxInt64 end, kxModelNode* node, kxUid parentUid);
// The node kept for the record of stream at start, owned by the caller as a new node is, with
// the stream moved past the record and the stored parent uid in parentUid; null (the stream
// untouched) when none is kept for it.
kxModelNode* kxModelsRecords_take(kxDataStream* stream, kxInt64 start, kxUid* parentUid);
