#include "kxTreeRowIndex.h"

#include <cstdint>

#include "kxm.h"

namespace {

constexpr kxInt32 kMinCapacity = 16;
// A block this large would pass the heap's size limit.
constexpr kxInt32 kMaxCapacity = (kxInt32{1} << 30) / static_cast<kxInt32>(sizeof(kxTreeRowSlot));

// Nodes lie at aligned addresses: a multiplicative hash spreads their high bits over the mask.
kxInt32 homeOf(const kxTreeRowIndex* index, const kxModelNode* node) {
  auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node)) * 0x9E3779B97F4A7C15ull;
  return static_cast<kxInt32>(bits >> 32) & (index->capacity - 1);
}

// The slot holding node, or the free slot where its probe ends; -1 in an index without a block.
kxInt32 probe(const kxTreeRowIndex* index, const kxModelNode* node) {
  if (!index->slots) return -1;
  kxInt32 mask = index->capacity - 1;
  kxInt32 i = homeOf(index, node);
  while (index->slots[i].node && index->slots[i].node != node) i = (i + 1) & mask;
  return i;
}

// Moves every entry into a fresh block of capacity slots; false, nothing changed, when memory
// runs out.
bool rehash(kxTreeRowIndex* index, kxInt32 capacity) {
  auto* slots = static_cast<kxTreeRowSlot*>(kxm_calloc(static_cast<kxInt32>(sizeof(kxTreeRowSlot)), capacity));
  if (!slots) return false;
  kxTreeRowIndex fresh{slots, capacity, index->count};
  for (kxInt32 i = 0; i < index->capacity; ++i) {
    if (index->slots[i].node) fresh.slots[probe(&fresh, index->slots[i].node)] = index->slots[i];
  }
  kxm_free(index->slots);
  *index = fresh;
  return true;
}

// Whether a slot homed at home, found at at, may fill the hole: whether home lies cyclically
// outside (hole, at].
bool mayFill(kxInt32 hole, kxInt32 at, kxInt32 home) {
  return hole <= at ? home <= hole || home > at : home <= hole && home > at;
}

// Empties slot hole and moves back the entries after it whose probe passed it, so that every
// probe still reaches its entry without markers of removed ones.
void closeHole(kxTreeRowIndex* index, kxInt32 hole) {
  kxInt32 mask = index->capacity - 1;
  for (kxInt32 at = (hole + 1) & mask; index->slots[at].node; at = (at + 1) & mask) {
    if (!mayFill(hole, at, homeOf(index, index->slots[at].node))) continue;
    index->slots[hole] = index->slots[at];
    hole = at;
  }
  index->slots[hole] = {nullptr, nullptr};
}

}  // namespace

kxTreeWidgetElement* kxTreeRowIndex_find(const kxTreeRowIndex* index, const kxModelNode* node) {
  kxInt32 i = node ? probe(index, node) : -1;
  return i >= 0 ? index->slots[i].row : nullptr;
}

bool kxTreeRowIndex_add(kxTreeRowIndex* index, kxModelNode* node, kxTreeWidgetElement* row) {
  if (!node || !row || kxTreeRowIndex_find(index, node)) return false;
  if ((index->count + 1) * 5 > index->capacity * 4) {
    kxInt32 capacity = index->capacity ? index->capacity * 2 : kMinCapacity;
    if (capacity > kMaxCapacity || !rehash(index, capacity)) return false;
  }
  index->slots[probe(index, node)] = {node, row};
  ++index->count;
  return true;
}

bool kxTreeRowIndex_remove(kxTreeRowIndex* index, const kxModelNode* node) {
  kxInt32 i = node ? probe(index, node) : -1;
  if (i < 0 || !index->slots[i].node) return false;
  closeHole(index, i);
  --index->count;
  if (index->count == 0) {
    kxTreeRowIndex_clear(index);
  } else if (index->capacity > kMinCapacity && index->count * 8 < index->capacity) {
    // At most half full afterwards; when memory runs out the larger block stays.
    rehash(index, index->capacity / 4 < kMinCapacity ? kMinCapacity : index->capacity / 4);
  }
  return true;
}

void kxTreeRowIndex_clear(kxTreeRowIndex* index) {
  kxm_free(index->slots);
  *index = {nullptr, 0, 0};
}
