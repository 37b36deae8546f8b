/*
 * Keeps one object's signals, their connections and its partner set in a single block laid out as
 * a header, then the signal array, then the connection array. Each change of the connections
 * either edits the block in place or, while an emission may be reading it (`walked`), copies the
 * block and chains the old one behind `previous`. The copy shares the old block's `extras`: the
 * handles and the hashed partner table that take over once the two partner places in the header
 * are full. `changes` grows with each change, so walkers can tell when the block they read is
 * stale.
 */
#include "kxSignalStore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "kxSignal.h"
#include "kxm.h"

// Made when a signal gets a handle or the store a third partner.
struct kxSignalStoreExtras {
  // Indexed by signal and sized up to the signal capacity in kxSignalStore_keepHandle; the store
  // holds a reference to each handle and releases it in kxSignalStore_free.
  kxSignal** handles;
  kxInt32 handleCapacity;
  // The partners in open addressing, once they outgrow the store's own places: null marks a free
  // place, kxRemovedPartner one whose partner went.
  kxSigSlot** table;
  // A power of two, eight at least, so a place is found by masking; tableUsed counts live partners
  // and tableRemoved counts the places marked removed.
  kxInt32 tableCapacity;
  kxInt32 tableUsed;
  kxInt32 tableRemoved;
};

namespace {

// A marker distinct from null: probes go on past it, while a null place ends the search.
kxSigSlot* const kxRemovedPartner = reinterpret_cast<kxSigSlot*>(std::uintptr_t{1});

// Compares the addresses as integers, which gives the ordering of receivers within a group that
// std::lower_bound and std::upper_bound need.
bool lessAddress(const void* a, const void* b) {
  return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
}

// Frees the given block and every older block chained behind it; never the extras, which the
// newest block keeps.
void freeBlocks(kxSignalStore* block) {
  while (block) {
    kxSignalStore* previous = block->previous;
    kxm_free(block);
    block = previous;
  }
}

// Outside any emission, the blocks replaced during emissions go.
void dropPrevious(kxSignalStore* store, bool walked) {
  // While walked, an emission may still read an older block, so the chain stays.
  if (walked || !store || !store->previous) return;
  freeBlocks(store->previous);
  store->previous = nullptr;
}

// Moves the store into a new block with these capacities; the old block is freed, or kept while
// emissions may walk it. False, the store unchanged, when memory runs out.
bool reshape(kxSignalStore** store, kxInt32 signalCapacity, kxInt32 capacity, bool walked) {
  kxSignalStore* old = *store;
  // One allocation holds the header, signalCapacity stored signals and capacity connections.
  size_t size = sizeof(kxSignalStore) + size_t(signalCapacity) * sizeof(kxStoredSignal) +
                size_t(capacity) * sizeof(kxConnection);
  // signalCapacity must fit the header's 16-bit field, and the size must fit the kxInt32 that
  // kxm_alloc takes.
  if (signalCapacity > UINT16_MAX || size > size_t(INT32_MAX)) return false;
  auto* made = static_cast<kxSignalStore*>(kxm_alloc(kxInt32(size)));
  if (!made) return false;
  if (old) {
    *made = *old;
    std::memcpy(made->signals(), old->signals(), size_t(old->signalCount) * sizeof(kxStoredSignal));
  } else {
    *made = kxSignalStore{};
  }
  made->signalCapacity = kxUInt16(signalCapacity);
  made->capacity = capacity;
  // Copied separately because connections() begins after signalCapacity signals, so the array
  // moves whenever that capacity changes.
  if (old) std::memcpy(made->connections(), old->connections(), size_t(old->count) * sizeof(kxConnection));
  *store = made;
  if (walked) {
    // The old block is kept only for its arrays: freeBlocks never touches extras, so sharing the
    // pointer frees nothing twice.
    made->previous = old;  // its extras are the new block's now
  } else {
    made->previous = nullptr;
    if (old) freeBlocks(old);
  }
  return true;
}

// Small stores grow one place at a time, so that an object pays for what it holds.
kxInt32 grown(kxInt32 capacity) { return capacity < 2 ? capacity + 1 : capacity + capacity / 2; }

// The store, in a block no emission walks, ready for a change of its connections.
bool owned(kxSignalStore** store, bool walked) {
  kxSignalStore* s = *store;
  dropPrevious(s, walked);
  // When walked, a copy at unchanged capacities gives a block that no emission reads, and the
  // caller edits that one.
  return !walked || reshape(store, s->signalCapacity, s->capacity, walked);
}

// The receiver's connections on the signal: [*first, *last).
void receiverRange(const kxSignalStore* store, kxInt32 signal, const kxSigSlot* receiver, kxInt32* first,
                   kxInt32* last) {
  const kxConnection* all = store->connections();
  const kxConnection* begin = all + store->begin(signal);
  const kxConnection* end = all + store->signals()[signal].end;
  // A group is sorted by receiver address, so lower_bound finds the receiver's first connection
  // and upper_bound the place just after its last.
  const kxConnection* from = std::lower_bound(
      begin, end, receiver, [](const kxConnection& c, const kxSigSlot* r) { return lessAddress(c.receiver, r); });
  const kxConnection* to = std::upper_bound(
      from, end, receiver, [](const kxSigSlot* r, const kxConnection& c) { return lessAddress(r, c.receiver); });
  *first = kxInt32(from - all);
  *last = kxInt32(to - all);
}

// Removes the connections first..last of the signal.
void erase(kxSignalStore* store, kxInt32 signal, kxInt32 first, kxInt32 last) {
  kxConnection* all = store->connections();
  // Shifts the tail down; the end of this signal and of each later one then drops by the number
  // removed.
  std::memmove(all + first, all + last, size_t(store->count - last) * sizeof(kxConnection));
  store->count -= last - first;
  for (kxInt32 j = signal; j < store->signalCount; ++j) store->signals()[j].end -= last - first;
}

kxSignalStoreExtras* extrasOf(kxSignalStore* store) {
  if (!store->extras) {
    // Zeroed memory: no handles, no table. Null when memory runs out, which callers check.
    store->extras = static_cast<kxSignalStoreExtras*>(kxm_calloc(sizeof(kxSignalStoreExtras), 1));
  }
  return store->extras;
}

kxInt32 placeOf(const kxSigSlot* partner, kxInt32 capacity) {
  auto at = reinterpret_cast<std::uintptr_t>(partner);
  // Drops the low four address bits, multiplies by a fixed odd constant and masks the bits above
  // 32 to the capacity; correct only because the capacity is a power of two.
  return kxInt32(((at >> 4) * 0x9E3779B97F4A7C15ull >> 32) & std::uintptr_t(capacity - 1));
}

// The place holding the partner, else -1.
kxInt32 tablePlace(const kxSignalStoreExtras* extras, const kxSigSlot* partner) {
  kxInt32 mask = extras->tableCapacity - 1;
  // Linear probing stops at the first null place; tableRoom keeps at least a quarter of the places
  // null, so the loop ends.
  for (kxInt32 i = placeOf(partner, extras->tableCapacity);; i = (i + 1) & mask) {
    if (extras->table[i] == partner) return i;
    if (!extras->table[i]) return -1;
  }
}

void tablePut(kxSignalStoreExtras* extras, kxSigSlot* partner) {
  kxInt32 mask = extras->tableCapacity - 1;
  kxInt32 i = placeOf(partner, extras->tableCapacity);
  while (extras->table[i] && extras->table[i] != kxRemovedPartner) i = (i + 1) & mask;
  if (extras->table[i] == kxRemovedPartner) --extras->tableRemoved;
  extras->table[i] = partner;
  ++extras->tableUsed;
}

// Keeps the table at most three quarters taken, removed places included; false when memory runs
// out.
bool tableRoom(kxSignalStoreExtras* extras) {
  // Example: capacity 8 with 5 used and 1 removed gives 4·7 = 28 > 24, so the table is rebuilt;
  // the loop picks 16, since 4·6 = 24 > 16 but not > 32.
  if (extras->table && 4 * (extras->tableUsed + extras->tableRemoved + 1) <= 3 * extras->tableCapacity) return true;
  kxInt32 capacity = 8;
  while (4 * (extras->tableUsed + 1) > 2 * capacity) capacity *= 2;
  auto* table = static_cast<kxSigSlot**>(kxm_calloc(sizeof(kxSigSlot*), capacity));
  if (!table) return false;
  kxSigSlot** old = extras->table;
  kxInt32 oldCapacity = extras->tableCapacity;
  extras->table = table;
  extras->tableCapacity = capacity;
  extras->tableUsed = 0;
  extras->tableRemoved = 0;
  // The rebuild drops the removed places, since only live partners are put again.
  for (kxInt32 i = 0; i < oldCapacity; ++i) {
    if (old[i] && old[i] != kxRemovedPartner) tablePut(extras, old[i]);
  }
  kxm_free(old);
  return true;
}

bool hasTable(const kxSignalStore* store) { return store->extras && store->extras->table; }

// The store's own partners move into a table, with the new one.
bool addToTable(kxSignalStore* store, kxSigSlot* partner) {
  kxSignalStoreExtras* extras = extrasOf(store);
  if (!extras || !tableRoom(extras)) return false;
  // Both header places empty out, so hasTable routes every later lookup to the table alone.
  for (kxSigSlot*& own : store->partners) {
    if (own) tablePut(extras, own);
    own = nullptr;
  }
  tablePut(extras, partner);
  return true;
}

}  // namespace

// Matches by content when the address lookup in kxSignalStore_find misses.
kxInt32 kxSignalStore_findByText(const kxSignalStore* store, const char* name) {
  const kxStoredSignal* signals = store->signals();
  for (kxInt32 i = 0; i < store->signalCount; ++i) {
    if (std::strcmp(signals[i].name, name) == 0) return i;
  }
  return -1;
}

kxInt32 kxSignalStore_addSignal(kxSignalStore** store, const char* name, bool walked) {
  kxInt32 found = kxSignalStore_find(*store, name);
  if (found >= 0) return found;
  kxSignalStore* s = *store;
  dropPrevious(s, walked);
  // A null store is made with room for one signal and no connections.
  bool full = !s || s->signalCount == s->signalCapacity;
  if (full && !reshape(store, s ? grown(s->signalCapacity) : 1, s ? s->capacity : 0, walked)) return -1;
  s = *store;
  kxInt32 index = s->signalCount;
  // begin(index) is the end of the last signal's group, so the new signal starts with an empty
  // group there and is not blocked.
  s->signals()[index] = {name, s->begin(index), 0};
  ++s->signalCount;
  return index;
}

kxInt32 kxSignalStore_findConnection(const kxSignalStore* store, kxInt32 signal, const kxSigSlot* receiver,
                                     kxFuncPtr function) {
  if (!store || signal < 0 || signal >= store->signalCount) return -1;
  kxInt32 first = 0, last = 0;
  receiverRange(store, signal, receiver, &first, &last);
  for (kxInt32 i = first; i < last; ++i) {
    if (store->connections()[i].function == function) return i;
  }
  return -1;
}

bool kxSignalStore_connect(kxSignalStore** store, kxInt32 signal, kxSigSlot* receiver, const char* slotName,
                           kxSlotFunction function, bool walked) {
  // A duplicate is judged by receiver and function alone; the tag is not compared.
  if (kxSignalStore_findConnection(*store, signal, receiver, function.function) >= 0) return false;
  kxSignalStore* s = *store;
  dropPrevious(s, walked);
  kxInt32 capacity = s->count == s->capacity ? grown(s->capacity) : s->capacity;
  // While walked, the block is copied even when it has room, so the insertion never shifts
  // connections an emission is reading.
  if ((walked || capacity != s->capacity) && !reshape(store, s->signalCapacity, capacity, walked)) return false;
  s = *store;
  kxInt32 first = 0, at = 0;
  receiverRange(s, signal, receiver, &first, &at);
  kxConnection* all = s->connections();
  // Inserting at the receiver's upper bound places the new connection after the receiver's earlier
  // ones, keeping connection order per receiver.
  std::memmove(all + at + 1, all + at, size_t(s->count - at) * sizeof(kxConnection));
  all[at] = {receiver, function.function, function.invoke, function.tag, slotName};
  ++s->count;
  // This signal's end and each later one move up by one, and later groups shift with the memmove.
  for (kxInt32 j = signal; j < s->signalCount; ++j) ++s->signals()[j].end;
  ++s->changes;
  return true;
}

bool kxSignalStore_disconnect(kxSignalStore** store, kxInt32 signal, const kxSigSlot* receiver, bool walked) {
  if (!*store) return false;
  kxInt32 from = signal < 0 ? 0 : signal;
  kxInt32 to = signal < 0 ? (*store)->signalCount : signal + 1;
  bool removed = false;
  // Going downward, an erase touches only the ends of this signal and later ones, never the range
  // of a signal still to visit.
  for (kxInt32 i = to - 1; i >= from; --i) {
    kxInt32 first = 0, last = 0;
    receiverRange(*store, i, receiver, &first, &last);
    if (first == last) continue;
    // Copied at most once: after the first copy the store holds a block that no emission reads.
    if (!removed && !owned(store, walked)) return false;
    erase(*store, i, first, last);
    removed = true;
  }
  if (removed) ++(*store)->changes;
  return removed;
}

bool kxSignalStore_clear(kxSignalStore** store, kxInt32 signal, bool walked) {
  kxSignalStore* s = *store;
  if (!s || signal < 0 || signal >= s->signalCount) return false;
  kxInt32 first = s->begin(signal);
  kxInt32 last = s->signals()[signal].end;
  if (first == last || !owned(store, walked)) return false;
  erase(*store, signal, first, last);
  ++(*store)->changes;
  return true;
}

kxInt32 kxSignalStore_count(const kxSignalStore* store, kxInt32 signal, const kxSigSlot* receiver) {
  if (!store || signal < 0 || signal >= store->signalCount) return 0;
  // With no receiver, the whole group is counted.
  if (!receiver) return store->signals()[signal].end - store->begin(signal);
  kxInt32 first = 0, last = 0;
  receiverRange(store, signal, receiver, &first, &last);
  return last - first;
}

bool kxSignalStore_addPartner(kxSignalStore** store, kxSigSlot* partner) {
  // A store with no signals and no connections is made just to hold partners.
  if (!*store && !reshape(store, 0, 0, false)) return false;
  kxSignalStore* s = *store;
  if (kxSignalStore_hasPartner(s, partner)) return false;
  ++s->changes;
  // Once a table exists, the header places stay empty and every partner goes to the table.
  if (hasTable(s)) return tableRoom(s->extras) ? (tablePut(s->extras, partner), true) : false;
  for (kxSigSlot*& own : s->partners) {
    if (!own) {
      own = partner;
      return true;
    }
  }
  // Both header places are taken, so they move into a table along with the new partner.
  return addToTable(s, partner);
}

bool kxSignalStore_removePartner(kxSignalStore* store, const kxSigSlot* partner) {
  if (!store) return false;
  if (hasTable(store)) {
    kxSignalStoreExtras* extras = store->extras;
    kxInt32 place = tablePlace(extras, partner);
    if (place < 0) return false;
    // Marking the place as removed instead of emptying it keeps partners placed further along the
    // same probe path reachable.
    extras->table[place] = kxRemovedPartner;
    --extras->tableUsed;
    ++extras->tableRemoved;
    ++store->changes;
    return true;
  }
  for (kxSigSlot*& own : store->partners) {
    if (own == partner) {
      own = nullptr;
      ++store->changes;
      return true;
    }
  }
  return false;
}

bool kxSignalStore_hasPartner(const kxSignalStore* store, const kxSigSlot* partner) {
  if (!store || !partner) return false;
  if (hasTable(store)) return tablePlace(store->extras, partner) >= 0;
  return std::find(std::begin(store->partners), std::end(store->partners), partner) != std::end(store->partners);
}

kxInt32 kxSignalStore_partnerCount(const kxSignalStore* store) {
  if (!store) return 0;
  if (hasTable(store)) return store->extras->tableUsed;
  return kxInt32(std::count_if(std::begin(store->partners), std::end(store->partners),
                               [](const kxSigSlot* p) { return p != nullptr; }));
}

void kxSignalStore_clearPartners(kxSignalStore* store) {
  if (!store || kxSignalStore_partnerCount(store) == 0) return;
  // The table is freed but the extras stay, since they also hold the handles.
  std::fill(std::begin(store->partners), std::end(store->partners), nullptr);
  if (hasTable(store)) {
    kxm_free(store->extras->table);
    store->extras->table = nullptr;
    store->extras->tableCapacity = store->extras->tableUsed = store->extras->tableRemoved = 0;
  }
  ++store->changes;
}

void kxSignalStore_listPartners(const kxSignalStore* store, kxSigSlot** out) {
  if (!store) return;
  if (hasTable(store)) {
    for (kxInt32 i = 0; i < store->extras->tableCapacity; ++i) {
      kxSigSlot* p = store->extras->table[i];
      // Skips both free places and removed ones.
      if (p && p != kxRemovedPartner) *out++ = p;
    }
    return;
  }
  for (kxSigSlot* p : store->partners) {
    if (p) *out++ = p;
  }
}

kxSignal* kxSignalStore_handle(const kxSignalStore* store, kxInt32 signal) {
  const kxSignalStoreExtras* extras = store ? store->extras : nullptr;
  return extras && signal >= 0 && signal < extras->handleCapacity ? extras->handles[signal] : nullptr;
}

bool kxSignalStore_keepHandle(kxSignalStore* store, kxInt32 signal, kxSignal* handle) {
  kxSignalStoreExtras* extras = extrasOf(store);
  if (!extras) return false;
  if (signal >= extras->handleCapacity) {
    // The array grows straight to the signal capacity, which covers every signal index the store
    // can hold.
    kxInt32 capacity = store->signalCapacity;
    auto* grownHandles = static_cast<kxSignal**>(kxm_realloc(extras->handles, capacity * kxInt32(sizeof(kxSignal*))));
    if (!grownHandles) return false;
    std::fill(grownHandles + extras->handleCapacity, grownHandles + capacity, nullptr);
    extras->handles = grownHandles;
    extras->handleCapacity = capacity;
  }
  extras->handles[signal] = handle;
  return true;
}

void kxSignalStore_free(kxSignalStore* store) {
  if (!store) return;
  if (kxSignalStoreExtras* extras = store->extras) {
    for (kxInt32 i = 0; i < extras->handleCapacity; ++i) {
      // The owner is cleared before the store drops its reference, so a handle that is still
      // referenced elsewhere no longer points at this store's object.
      if (extras->handles[i]) extras->handles[i]->owner = nullptr;
      kxOOP_release(extras->handles[i]);
    }
    kxm_free(extras->handles);
    kxm_free(extras->table);
    kxm_free(extras);
    store->extras = nullptr;
  }
  // Frees this block and every block it replaced; the extras they shared were freed just above.
  freeBlocks(store);
}
