/*
 * Implements kxSigSlot, the base of objects that send named signals to receivers' slots. Each
 * object keeps its signals, connections, signal handles and a set of partners in a kxSignalStore,
 * which starts null and is made by the first addition. Signals the class lists at creation, and
 * "destroyed" while partners exist, count as present but are stored only at first lookup. connect
 * makes sender and receiver partners of each other, so whichever dies first sends its partners
 * into destroyed, where they forget it. While an emission runs, store changes are told so through
 * walked, and unRef and dealloc only mark the object dying until kxSigSlot_dieNow.
 */
#include "kxSigSlot.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "kxCloneUnread.h"
#include "kxLc.h"
#include "kxSignalNames.h"

KX_DEFINE_CLASS(kxSigSlot)

thread_local constinit kxSigSlotCall* kxSigSlot_innermostCall = nullptr;

namespace {

// The one signal that partners hear without a stored connection.
constexpr const char* kxDestroyedName = "destroyed";

// Whether an emission of the object may be walking its store.
bool walked(const kxSigSlot* object) { return object->signalState >= kxSigSlotSending; }

bool isDestroyedName(const char* name) { return name && std::strcmp(name, kxDestroyedName) == 0; }

// Whether the object has the signal at creation of that name and has not stored it yet.
bool atCreation(const kxSigSlot* object, const char* name) {
  // clone sets this flag, so a copy has none of its class's creation signals until they are added
  // by name.
  if (object->signalState & kxSigSlotWithoutSignalsAtCreate) return false;
  // A null-terminated list of names; a null list means none.
  const char* const* names = object->classRecord->signalsAtCreate;
  for (; names && *names; ++names) {
    if (std::strcmp(*names, name) == 0) return true;
  }
  return false;
}

// The stored signal of that name, or -1.
kxInt32 stored(const kxSigSlot* object, const char* name) { return kxSignalStore_find(object->store, name); }

// The signal of that name, or -1; a signal the object has without storing it (one at creation,
// or "destroyed" while it has partners) is stored now.
kxInt32 lookUp(kxSigSlot* object, const char* name) {
  if (!object || !name) return -1;
  kxInt32 signal = stored(object, name);
  if (signal >= 0) return signal;
  // Example: with one partner and nothing stored, "destroyed" is stored now and its index
  // returned; with no partners, and the name not among the class's creation signals, the result is
  // -1.
  bool had = atCreation(object, name) || (kxSignalStore_partnerCount(object->store) > 0 && isDestroyedName(name));
  return had ? kxSignalStore_addSignal(&object->store, kxSignalNames_intern(name), walked(object)) : -1;
}

// Like lookUp, but a name the object does not have is stored as a new signal; -1 only when lookUp
// fails and interning gives no name.
kxInt32 added(kxSigSlot* object, const char* name) {
  kxInt32 signal = lookUp(object, name);
  if (signal >= 0) return signal;
  const char* interned = kxSignalNames_intern(name);
  return interned ? kxSignalStore_addSignal(&object->store, interned, walked(object)) : -1;
}

// The handle of a stored signal, made at the first request.
kxSignal* handleOf(kxSigSlot* object, kxInt32 signal) {
  // A failed lookup passes straight through as null, so callers can chain handleOf(lookUp(...)).
  if (signal < 0) return nullptr;
  if (kxSignal* kept = kxSignalStore_handle(object->store, signal)) return kept;
  const kxStoredSignal& entry = object->store->signals()[signal];
  // A new handle copies owner, interned id and blocked flag from the entry;
  // kxSigSlot_setSignalBlocked later updates both to keep them equal.
  kxSignal* made = kxSignal_ctor(nullptr, true);
  if (!made) return nullptr;
  made->owner = object;
  made->id = entry.name;
  made->blocked = entry.blocked;
  // If the name copy or the keeping fails, the half-made handle is released and null returned.
  if (!kxSignalNames_give(&made->name, entry.name) || !kxSignalStore_keepHandle(object->store, signal, made)) {
    kxOOP_release(made);
    return nullptr;
  }
  return made;
}

// A "destroyed" connection to the receiver's own clean-up is a cross-connection between partners.
bool isPartnerLink(kxSigSlot* owner, kxInt32 signal, kxSigSlot* receiver, kxFuncPtr function) {
  // Such a link is kept as a partner rather than a connection, so it matches what connect already
  // records and counts once.
  return receiver != owner && isDestroyedName(owner->store->signals()[signal].name) &&
         function == reinterpret_cast<kxFuncPtr>(kxVT(receiver)->destroyed);
}

bool addConnection(kxSigSlot* owner, kxInt32 signal, kxSigSlot* receiver, const char* slotName,
                   kxSlotFunction function) {
  // Rejects a failed lookup (-1), a null receiver and an incomplete slot function.
  if (signal < 0 || !receiver || !function.function || !function.invoke) return false;
  if (isPartnerLink(owner, signal, receiver, function.function)) {
    return kxSignalStore_addPartner(&owner->store, receiver);
  }
  // A null slot name is stored as the interned empty text, so every stored connection has a
  // non-null slotName; a null slotName marks a partner call.
  const char* name = kxSignalNames_intern(slotName ? slotName : "");
  return name && kxSignalStore_connect(&owner->store, signal, receiver, name, function, walked(owner));
}

// The calls of the partners' clean-up, in the form of the signal's connections.
void listPartnerCalls(kxSigSlot* sender, std::vector<kxConnection>& calls) {
  // One call per partner, aimed at that partner's own destroyed, with a null slot name.
  std::vector<kxSigSlot*> partners(size_t(kxSignalStore_partnerCount(sender->store)));
  kxSignalStore_listPartners(sender->store, partners.data());
  for (kxSigSlot* partner : partners) {
    kxSlotFunction f = kxSlotFn(kxVT(partner)->destroyed);
    calls.push_back({partner, f.function, f.invoke, f.tag, nullptr});
  }
}

}  // namespace

bool kxSigSlot_isDestroyedSignal(const char* signalName) { return isDestroyedName(signalName); }

// Partners and the signal's other receivers are called in one address order; a partner's
// clean-up comes before the receiver's other slots, as its cross-connection was made first.
void kxSigSlot_sendDestroyed(kxSigSlot* sender, kxInt32 signal, kxBaseClass* dying, bool partnersOnly) {
  kxSignalStore* store = sender->store;
  if (!store) return;
  std::vector<kxConnection> calls;
  listPartnerCalls(sender, calls);
  // partnersOnly, set for a blocked "destroyed", leaves out the signal's own connections.
  if (signal >= 0 && !partnersOnly) {
    const kxConnection* all = store->connections();
    calls.insert(calls.end(), all + store->begin(signal), all + store->signals()[signal].end);
  }
  // Example: partner B at 0x20 and connections A "x" at 0x10 and B "y" give A "x", B's destroyed,
  // B "y"; the stable sort keeps stored order otherwise.
  std::stable_sort(calls.begin(), calls.end(), [](const kxConnection& a, const kxConnection& b) {
    if (a.receiver != b.receiver) return reinterpret_cast<std::uintptr_t>(a.receiver) < reinterpret_cast<std::uintptr_t>(b.receiver);
    // True only for a partner call before a connection of the same receiver, which keeps the
    // ordering strict.
    return !a.slotName && b.slotName;
  });
  if (!calls.empty()) kxSigSlot_walk<kxBaseClass*>(sender, signal, calls.data(), calls.data() + calls.size(), dying);
}

bool kxSigSlot_stillConnected(kxSigSlot* sender, kxInt32 signal, const kxConnection* call) {
  // A partner call stays due while the receiver is still a partner; any other while the store
  // still finds that receiver and function under the signal.
  if (!call->slotName) return kxSignalStore_hasPartner(sender->store, call->receiver);
  return kxSignalStore_findConnection(sender->store, signal, call->receiver, call->function) >= 0;
}

void kxSigSlot_dieNow(kxSigSlot* object) {
  // The object is deallocated only when the count is still zero; a reference taken during the
  // emission keeps it. The base dealloc is called directly, past this class's emitting check.
  object->signalState &= ~kxSigSlotDying;
  if (object->refCount == 0) kxSuper<kxSigSlot>()->dealloc(object);
}

bool kxSigSlot::create(kxSigSlot* self) {
  if (!kxSuper<kxSigSlot>()->create(self)) return false;
  // The store is made later by the store functions, which take its address.
  self->store = nullptr;
  self->signalState = 0;
  return true;
}

// kxSigSlot's own fields start where kxBaseClass ends: a standard-layout base keeps its tail.
static_assert(std::is_standard_layout_v<kxBaseClass>);

// An emission on another thread may be writing the source's signal bookkeeping (its store, its
// count of emissions under way, a signal of its class being stored at its first lookup): the copy
// reads none of it and starts afresh.
kxBaseClass* kxSigSlot::clone(kxSigSlot* self, kxSigSlot* destination) {
  const char* object = reinterpret_cast<const char*>(self);
  const kxCloneUnread unread(object + sizeof(kxBaseClass), object + kxSigSlotStateEnd);
  if (!kxSuper<kxSigSlot>()->clone(self, destination)) return nullptr;
  // The copy has no store, so none of the source's signals, connections or partners, and no
  // creation signals (see atCreation).
  destination->store = nullptr;
  destination->signalState = kxSigSlotWithoutSignalsAtCreate;
  return destination;
}

// Partners always forget the dying object; a blocked "destroyed" holds back only the other
// receivers of the signal.
void kxSigSlot::destroy(kxSigSlot* self) {
  if (self->store) {
    // stored rather than lookUp, so "destroyed" is not stored just to be sent; with -1 the
    // partners are still called.
    kxInt32 signal = stored(self, kxDestroyedName);
    bool blocked = signal >= 0 && self->store->signals()[signal].blocked;
    // The object passes itself as the dying one; each partner's destroyed then drops it.
    kxSigSlot_sendDestroyed(self, signal, self, blocked);
    kxSignalStore_free(self->store);
    self->store = nullptr;
  }
  kxSuper<kxSigSlot>()->destroy(self);
}

// Releasing the last reference during an emission does not free the object: the count drops to
// zero and it is marked dying.
kxUInt32 kxSigSlot::unRef(kxSigSlot* self) {
  if (kxSigSlot_isEmitting(self) && self->refCount == 1) {
    self->refCount = 0;
    self->signalState |= kxSigSlotDying;
    return 1;
  }
  return kxSuper<kxSigSlot>()->unRef(self);
}

void kxSigSlot::dealloc(kxSigSlot* self) {
  // Nothing happens while references remain; during an emission the object is only marked dying
  // and kxSigSlot_dieNow frees it.
  if (self->refCount != 0) return;
  if (kxSigSlot_isEmitting(self)) {
    self->signalState |= kxSigSlotDying;
    return;
  }
  kxSuper<kxSigSlot>()->dealloc(self);
}

void kxSigSlot::printConnections(kxSigSlot*) {}

kxSignal* kxSigSlot::addSignal(kxClassRecord*, kxSigSlot* object, const char* name) {
  // Stores the name if it is new and returns its handle; null for a null object or name.
  return object && name ? handleOf(object, added(object, name)) : nullptr;
}

bool kxSigSlot::addSlot(kxClassRecord*, kxSignal* signal, kxSigSlot* receiver, const char* slotName,
                        kxSlotFunction function) {
  kxSigSlot* owner = signal ? signal->owner : nullptr;
  // The connection goes under the signal stored by the handle's id; when that id is no longer
  // stored, stored gives -1 and addConnection refuses.
  return owner && addConnection(owner, stored(owner, signal->id), receiver, slotName, function);
}

// Each side of a connection hears of the other's death through its partners.
bool kxSigSlot::connect(kxClassRecord*, kxSigSlot* sender, const char* signalName, kxSigSlot* receiver,
                        const char* slotName, kxSlotFunction function) {
  if (!sender || !receiver || !signalName || !function.function || !function.invoke) return false;
  // An object that connects to itself is not made its own partner.
  if (sender != receiver) {
    kxSignalStore_addPartner(&receiver->store, sender);
    kxSignalStore_addPartner(&sender->store, receiver);
  }
  // added stores a name not yet present, so a connection can create its signal.
  return addConnection(sender, added(sender, signalName), receiver, slotName, function);
}

bool kxSigSlot::connectionExist(kxClassRecord*, kxSigSlot* object, const char* signalName, kxSigSlot* receiver,
                                kxFuncPtr function) {
  if (!object || !signalName || !receiver) return false;
  kxInt32 signal = stored(object, signalName);
  // An unstored "destroyed" is still checked when partners exist, as the partner test below can
  // answer it.
  if (signal < 0 && !(kxSignalStore_partnerCount(object->store) > 0 && isDestroyedName(signalName))) return false;
  // The same pattern as isPartnerLink: a receiver's own destroyed counts as connected while that
  // receiver is a partner.
  if (isDestroyedName(signalName) && receiver != object &&
      function == reinterpret_cast<kxFuncPtr>(kxVT(receiver)->destroyed) &&
      kxSignalStore_hasPartner(object->store, receiver)) {
    return true;
  }
  return kxSignalStore_findConnection(object->store, signal, receiver, function) >= 0;
}

void kxSigSlot::destroyed(kxSigSlot* self, kxBaseClass* dying) {
  // Its own death and an object without a store need no work.
  if (dying == self || !self->store) return;
  auto* gone = static_cast<kxSigSlot*>(dying);
  kxSignalStore_removePartner(self->store, gone);
  // After the partner entry, connections to the dying object are removed, so self keeps no pointer
  // to it.
  kxSignalStore_disconnect(&self->store, -1, gone, walked(self));
}

kxSigSlot* kxSigSlot::getSender(kxSigSlot* self) {
  // Walks this thread's calls from the innermost outward; null when self is no receiver in any of
  // them.
  for (const kxSigSlotCall* call = kxSigSlot_innermostCall; call; call = call->outer) {
    if (call->receiver == self) return call->sender;
  }
  return nullptr;
}

void kxSigSlot_senderGone(kxSigSlotCall* calls, kxSigSlot* receiver) {
  for (kxSigSlotCall* call = calls; call; call = call->outer) {
    // Cleared calls no longer match in getSender.
    if (call->receiver == receiver) call->receiver = nullptr;
  }
}

kxSignal* kxSigSlot_addSignal(kxSigSlot* object, const char* name) {
  return object ? kxVT(object)->addSignal(object->classRecord, object, name) : nullptr;
}

bool kxSigSlot_connect(kxSigSlot* sender, const char* signalName, kxSigSlot* receiver, const char* slotName,
                       kxSlotFunction function) {
  // The type check runs first and may refuse; it gets the function by address.
  if (!kxSignalTypes_admit(sender, signalName, slotName, &function)) return false;
  return sender && kxVT(sender)->connect(sender->classRecord, sender, signalName, receiver, slotName, function);
}

bool kxSigSlot_haveSignal(kxSigSlot* object, const char* name) {
  if (!object || !name) return false;
  // The last test stores a name not yet had, so any name that interns gives true and is stored.
  return stored(object, name) >= 0 || atCreation(object, name) || added(object, name) >= 0;
}

kxSignal* kxSigSlot_findSignal(kxSigSlot* object, const char* name) { return handleOf(object, lookUp(object, name)); }

namespace {
// Atomic, so a check set on one thread is seen on others; null means only class declarations
// count.
std::atomic<kxSigSlotNameCheck> propertySignalCheck{nullptr};
}  // namespace

void kxSigSlot_setPropertySignalCheck(kxSigSlotNameCheck check) { propertySignalCheck.store(check); }

bool kxSigSlot_isDeclared(kxSigSlot* object, const char* name) {
  if (!object || !name) return false;
  if (kxOOP_declaresSignal(object->classRecord, name)) return true;
  kxSigSlotNameCheck check = propertySignalCheck.load();
  return check && check(object, name);
}

void kxSigSlot_checkDeclared(kxSigSlot* object, const char* name, const char* what) {
  if (!object || !name || kxSigSlot_isDeclared(object, name)) return;
  // The set, guarded by the mutex, holds each class and name pair already reported, so each
  // warning is logged once per process.
  static std::mutex lock;
  static std::set<std::pair<kxClassRecord*, std::string>> warned;
  std::lock_guard hold(lock);
  if (!warned.emplace(object->classRecord, name).second) return;
  kxLc_log("kxSigSlot -> Warning: %s of the signal \"%s\", which class %s does not declare\n", what, name,
           object->classRecord->name);
}

bool kxSigSlot_connectionExist(kxSigSlot* object, const char* signalName, kxSigSlot* receiver, kxFuncPtr function) {
  return object && kxVT(object)->connectionExist(object->classRecord, object, signalName, receiver, function);
}

kxInt32 kxSigSlot_connectionCount(kxSigSlot* object, const char* signalName, kxSigSlot* receiver) {
  if (!object || !signalName) return 0;
  kxInt32 count = kxSignalStore_count(object->store, stored(object, signalName), receiver);
  if (!isDestroyedName(signalName)) return count;
  // For "destroyed" the partners count as well. Example: 2 connections and 3 partners give 5 for a
  // null receiver.
  if (!receiver) return count + kxSignalStore_partnerCount(object->store);
  return count + (kxSignalStore_hasPartner(object->store, receiver) ? 1 : 0);
}

const char* kxSigSlot_slotName(kxSigSlot* object, const char* signalName, kxSigSlot* receiver) {
  if (!object || !signalName || !receiver) return nullptr;
  // A partner is reported with "destroyed" as its slot name before any stored connection is looked
  // at.
  if (isDestroyedName(signalName) && kxSignalStore_hasPartner(object->store, receiver)) return kxDestroyedName;
  kxInt32 signal = stored(object, signalName);
  // A zero count returns before the signal index is used, which also covers a name that is not
  // stored.
  if (kxSignalStore_count(object->store, signal, receiver) == 0) return nullptr;
  const kxSignalStore* store = object->store;
  const kxConnection* all = store->connections();
  for (kxInt32 i = store->begin(signal); i < store->signals()[signal].end; ++i) {
    if (all[i].receiver == receiver) return all[i].slotName;
  }
  return nullptr;
}

bool kxSigSlot_setSignalBlocked(kxSigSlot* object, const char* signalName, bool blocked) {
  // lookUp stores creation signals and a partnered "destroyed" first, so they can be blocked. The
  // result is the previous flag, false for an unknown name.
  kxInt32 signal = lookUp(object, signalName);
  if (signal < 0) return false;
  kxStoredSignal& entry = object->store->signals()[signal];
  bool previous = entry.blocked != 0;
  entry.blocked = blocked;
  if (kxSignal* handle = kxSignalStore_handle(object->store, signal)) handle->blocked = blocked;
  return previous;
}

void kxSigSlot_disconnectSignal(kxSigSlot* object, const char* signalName) {
  if (!object || !signalName) return;
  // Clearing "destroyed" also drops the partners, the relation that delivers it.
  if (isDestroyedName(signalName)) kxSignalStore_clearPartners(object->store);
  kxSignalStore_clear(&object->store, stored(object, signalName), walked(object));
}

bool kxSigSlot_disconnectReceiver(kxSigSlot* object, const char* signalName, kxSigSlot* receiver) {
  if (!object || !signalName || !receiver) return false;
  // True when the receiver lost a partner entry, a connection, or both.
  bool partner = isDestroyedName(signalName) && kxSignalStore_removePartner(object->store, receiver);
  kxInt32 signal = stored(object, signalName);
  return (signal >= 0 && kxSignalStore_disconnect(&object->store, signal, receiver, walked(object))) || partner;
}

// Pairs with kxSigSlot_endHold; both ignore null.
void kxSigSlot_hold(kxSigSlot* object) {
  if (object) kxSigSlot_enter(object);
}

void kxSigSlot_endHold(kxSigSlot* object) {
  if (object && object->signalState % kxSigSlotSending > kxSigSlotFlags) kxSigSlot_leave(object);
}
