// kxSignalStore: an object's signals and connections in one block, made with its first signal or
// partner. Signals are kept in the order they were added and never removed; the connections lie
// grouped by signal in that order, each group in emission order (ascending receiver address,
// per receiver in connection order). The "destroyed" cross-connections between partners are kept
// apart, as a set of partners: an object may have many (a view and each of its rows), and each
// partner's death takes its entry out in constant time.
//
// Emissions walk a group in place. While the owner takes part in one (its `signalState`, which the
// callers pass as `walked`), the block is never changed where it can be read: a change of the
// connections moves them to a new block, which keeps the old one (`previous`) until a change made
// outside any emission, or the store's end, frees it. `changes` counts every change of the
// connections and partners and goes on in the new block, so a walker compares it in the store its
// object holds now to know when to check that a call is still connected.
#pragma once

#include "kxSlot.h"

struct kxSigSlot;
struct kxSignal;
struct kxSignalStoreExtras;

struct kxStoredSignal {
  // Interned (kxSignalNames_intern): the same text gives the same address, kept for the process.
  const char* name;
  // One past the signal's last connection: its group begins where the previous signal's ends.
  kxInt32 end;
  kxUInt8 blocked;
};

struct kxConnection {
  kxSigSlot* receiver;
  kxFuncPtr function;
  kxSlotInvoker invoke;
  const void* tag;
  // Interned; null marks the call of a partner's clean-up in the list an emission of "destroyed"
  // walks.
  const char* slotName;
};

// How many partners a store holds in itself before they move to a table of their own.
constexpr int kxSignalStoreInlinePartners = 2;

struct kxSignalStore {
  kxUInt32 changes;
  kxUInt16 signalCount;
  kxUInt16 signalCapacity;
  kxInt32 count;
  kxInt32 capacity;
  // The blocks this one replaced while emissions walked them, newest first.
  kxSignalStore* previous;
  // The kxSignal handles given out and the partners beyond those held here; made when needed.
  kxSignalStoreExtras* extras;
  kxSigSlot* partners[kxSignalStoreInlinePartners];

  kxStoredSignal* signals() { return reinterpret_cast<kxStoredSignal*>(this + 1); }
  const kxStoredSignal* signals() const { return reinterpret_cast<const kxStoredSignal*>(this + 1); }
  kxConnection* connections() { return reinterpret_cast<kxConnection*>(signals() + signalCapacity); }
  const kxConnection* connections() const {
    return reinterpret_cast<const kxConnection*>(signals() + signalCapacity);
  }
  kxInt32 begin(kxInt32 signal) const { return signal == 0 ? 0 : signals()[signal - 1].end; }
};

// The index of the signal bearing the name, or -1. An interned name is matched by its address.
kxInt32 kxSignalStore_findByText(const kxSignalStore* store, const char* name);
inline kxInt32 kxSignalStore_find(const kxSignalStore* store, const char* name) {
  if (!store || !name) return -1;
  const kxStoredSignal* signals = store->signals();
  for (kxInt32 i = 0; i < store->signalCount; ++i) {
    if (signals[i].name == name) return i;
  }
  return kxSignalStore_findByText(store, name);
}

// The signal's index, added (unblocked, without connections) when missing; -1 when memory runs
// out. *store is made when null and may move.
kxInt32 kxSignalStore_addSignal(kxSignalStore** store, const char* name, bool walked);
// The connection of the receiver and function on the signal, or -1.
kxInt32 kxSignalStore_findConnection(const kxSignalStore* store, kxInt32 signal, const kxSigSlot* receiver,
                                     kxFuncPtr function);
// Appends the connection after the receiver's others on the signal; false when it is there
// already or memory runs out.
bool kxSignalStore_connect(kxSignalStore** store, kxInt32 signal, kxSigSlot* receiver, const char* slotName,
                           kxSlotFunction function, bool walked);
// Removes the receiver's connections from the signal (-1: from every signal); whether any went.
bool kxSignalStore_disconnect(kxSignalStore** store, kxInt32 signal, const kxSigSlot* receiver, bool walked);
// Removes every connection of the signal; whether any went.
bool kxSignalStore_clear(kxSignalStore** store, kxInt32 signal, bool walked);
// How many connections the signal has, of the receiver only when one is given.
kxInt32 kxSignalStore_count(const kxSignalStore* store, kxInt32 signal, const kxSigSlot* receiver);

// Partners: false when the partner was there already (add), or was not (remove).
bool kxSignalStore_addPartner(kxSignalStore** store, kxSigSlot* partner);
bool kxSignalStore_removePartner(kxSignalStore* store, const kxSigSlot* partner);
bool kxSignalStore_hasPartner(const kxSignalStore* store, const kxSigSlot* partner);
kxInt32 kxSignalStore_partnerCount(const kxSignalStore* store);
void kxSignalStore_clearPartners(kxSignalStore* store);
// Appends every partner to out (room for kxSignalStore_partnerCount), in no particular order.
void kxSignalStore_listPartners(const kxSignalStore* store, kxSigSlot** out);

// The handle kept for the signal, or null; kxSignalStore_keepHandle stores a new one (owned by the
// store from then on); false when memory runs out.
kxSignal* kxSignalStore_handle(const kxSignalStore* store, kxInt32 signal);
bool kxSignalStore_keepHandle(kxSignalStore* store, kxInt32 signal, kxSignal* handle);

// Releases the store with its handles and the blocks it replaced; no emission may walk them.
void kxSignalStore_free(kxSignalStore* store);
