// kxModelsRecords: the nodes one read of a models block made, kept by the place of their records,
// so that a second read of the very same bytes takes them instead of making them anew. An open
// reads its block twice (into a staging manager, to learn whether it reads at all, then into the
// open models), and making the nodes is most of what a read costs.
//
// One object lives for the two reads, on one thread: while it keeps, every record read from its
// stream is kept with a hold on its node; reuse() then readies the kept nodes for the second read,
// which takes each one by the position of its record. A kept node looks to the second read as if
// made from its record right then: no parent, no children, the stored flags and parent uid, and
// no one else holding it; a node that cannot be readied so is dropped and its record read again.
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

  // Ends keeping and readies the kept nodes; to be called once the first read's models are gone.
  void reuse();

 private:
  struct Kept {
    kxInt64 start;
    kxInt64 end;
    kxModelNode* node;
    // The parent uid the record names, and the node's own fields as the record left them.
    kxUid readParentUid;
    kxUid parentUid;
    kxUInt32 flags;
  };
  friend void kxModelsRecords_keep(kxDataStream*, kxInt64, kxInt64, kxModelNode*, kxUid);
  friend kxModelNode* kxModelsRecords_take(kxDataStream*, kxInt64, kxUid*);

  kxDataStream* stream_;
  kxModelsRecords* outer_;
  bool keeping_ = true;
  std::vector<Kept> kept_;
};

// After a record of stream from start to end was read into node, whose record names parentUid:
// keeps the node when this thread's kxModelsRecords keeps records of that stream.
void kxModelsRecords_keep(kxDataStream* stream, kxInt64 start, kxInt64 end, kxModelNode* node, kxUid parentUid);
// The node kept for the record of stream at start, owned by the caller as a new node is, with
// the stream moved past the record and the stored parent uid in parentUid; null (the stream
// untouched) when none is kept for it.
kxModelNode* kxModelsRecords_take(kxDataStream* stream, kxInt64 start, kxUid* parentUid);
