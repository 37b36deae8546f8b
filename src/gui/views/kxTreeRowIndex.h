// kxTreeRowIndex: a tree view's index from model nodes to the rows showing them, neither owned.
// The entries lie in one block of (node, row) slots, found from the node's address by open
// addressing with linear probing: an entry costs its slot, not a block of its own, and a lookup
// reads neighbouring slots of one block. The block grows by doubling past four fifths full and
// shrinks when removals leave it mostly empty. A plain record: it starts zeroed, its owner
// clears it, and a byte copy must not outlive a clear of the original.
#pragma once

#include "kxTypes.h"

struct kxModelNode;
struct kxTreeWidgetElement;

struct kxTreeRowSlot {
  kxModelNode* node;
  kxTreeWidgetElement* row;
};

struct kxTreeRowIndex {
  // kxm block of capacity slots, a free slot with a null node; null while the index is empty.
  kxTreeRowSlot* slots;
  // 0 or a power of two.
  kxInt32 capacity;
  kxInt32 count;
};

// The row stored for node; null for a null node or one without an entry.
kxTreeWidgetElement* kxTreeRowIndex_find(const kxTreeRowIndex* index, const kxModelNode* node);
// Stores row for node; false, nothing changed, for a null node or row, a node that has an entry
// already, or when memory runs out.
bool kxTreeRowIndex_add(kxTreeRowIndex* index, kxModelNode* node, kxTreeWidgetElement* row);
// Takes node's entry out; false when it has none.
bool kxTreeRowIndex_remove(kxTreeRowIndex* index, const kxModelNode* node);
// Forgets every entry and frees the block.
void kxTreeRowIndex_clear(kxTreeRowIndex* index);
