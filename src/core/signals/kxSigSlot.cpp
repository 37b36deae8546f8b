#include "kxSigSlot.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "kxLc.h"
#include "kxMultiMapItem.h"
#include "kxMultiMapIterator.h"
#include "kxPtrList.h"
#include "kxSignalNames.h"

KX_DEFINE_CLASS(kxSigSlot)

namespace {

constexpr const char* kxDestroyedName = "destroyed";

template <class Visit>
void forEachConnection(kxSignal* signal, Visit visit) {
  alignas(kxMultiMapIterator) unsigned char memory[sizeof(kxMultiMapIterator)];
  kxMultiMapIterator* walk = kxMultiMapIterator_ctor(memory, true);
  for (kxContainerItem* entry = kxIterator_first(walk, signal->connections); entry; entry = kxIterator_next(walk)) {
    visit(static_cast<kxSlot*>(static_cast<kxMapItem*>(entry)->value));
  }
  kxBaseClass_destroy(walk);
}

// The receiver's first connection to the signal (its entry in the map's tree), or null.
kxMultiMapItem* receiverEntry(kxSignal* signal, kxSigSlot* receiver) {
  return static_cast<kxMultiMapItem*>(kxMap_find(signal->connections, receiver));
}

// Whether the receiver's connections, from its entry on (null: none), include the function.
bool entryHas(kxMultiMapItem* entry, kxFuncPtr function) {
  auto slotOf = [](void* entry) { return static_cast<kxSlot*>(static_cast<kxMultiMapItem*>(entry)->value); };
  if (!entry) return false;
  if (slotOf(entry)->function == function) return true;
  for (kxListItem* node = entry->extras ? entry->extras->first : nullptr; node; node = node->next) {
    if (slotOf(node->data)->function == function) return true;
  }
  return false;
}

// Looks at the receiver's own connections only, so a receiver of many senders connects in
// logarithmic time.
bool hasConnection(kxSignal* signal, kxSigSlot* receiver, kxFuncPtr function) {
  return entryHas(receiverEntry(signal, receiver), function);
}

// Lists the signal's connections in emission order into *calls (grown to fit); the number
// listed, or -1 when memory runs out.
kxInt32 listCalls(kxSignal* signal, kxSignalCall** calls) {
  kxInt32 count = kxContainer_getSize(signal->connections);
  auto* grown = static_cast<kxSignalCall*>(kxm_realloc(*calls, count * kxInt32(sizeof(kxSignalCall))));
  if (!grown) return -1;
  *calls = grown;
  kxInt32 n = 0;
  forEachConnection(signal, [&](kxSlot* slot) {
    if (n < count) {
      bool partner = std::strcmp(kxString_get(slot->name), kxDestroyedName) == 0;
      grown[n++] = {slot->receiver, slot->function, slot->invoke, slot->tag, partner};
    }
  });
  return n;
}

// Rebuilds the signal's own list after its connections changed.
[[gnu::noinline]] bool rebuildCalls(kxSignal* signal) {
  kxInt32 n = listCalls(signal, &signal->calls);
  if (n < 0) return false;
  signal->callCount = n;
  signal->callsChanges = signal->changes;
  signal->callsValid = 1;
  return true;
}

void changed(kxSignal* signal) { ++signal->changes; }

// The text of a name, read straight from its bytes; null for a string without bytes.
const char* textOf(const kxString* name) {
  const kxCharArray* chars = name ? name->chars : nullptr;
  return chars && chars->count > 0 ? static_cast<const char*>(chars->data) : nullptr;
}

// Whether the signal bears the name. The text is compared, never its address alone: callers pass
// formatted and temporary texts whose buffers are reused.
bool named(const kxSignal* signal, const char* name) {
  const char* text = textOf(signal->name);
  return text && std::strcmp(text, name) == 0;
}

void forgetRecent(kxSigSlot* object) {
  object->lastSignal = nullptr;
  for (int i = 0; i < kxSigSlotRecent; ++i) {
    object->recentNames[i] = nullptr;
    object->recentSignals[i] = nullptr;
  }
  object->recentNext = 0;
}

// A literal name is remembered with the signal it names, or with none: most objects emit
// signals nobody connected to.
void remember(kxSigSlot* object, const char* name, kxSignal* signal) {
  if (!kxSignalNames_lasting(name)) return;
  object->recentNames[object->recentNext] = name;
  object->recentSignals[object->recentNext] = signal;
  object->recentNext = (object->recentNext + 1) % kxSigSlotRecent;
}

// The table's signal of that name. The table orders its names as their texts compare byte by
// byte (a name without bytes first), so its tree is walked with the texts compared directly.
kxSignal* signalNamed(kxSignalMap* table, const char* name) {
  for (kxAvlTreeItem* p = table->tree ? table->tree->root : nullptr; p;) {
    const char* text = textOf(static_cast<const kxString*>(p->data));
    int r = text ? std::strcmp(text, name) : -1;
    if (r == 0) return static_cast<kxSignal*>(static_cast<kxMapItem*>(p)->value);
    p = p->link(r < 0);
  }
  return nullptr;
}

// The signal found in the table, remembered for the next lookup; null when there is none.
[[gnu::noinline]] kxSignal* lookUp(kxSigSlot* object, const char* name) {
  kxSignal* found = object->signals ? signalNamed(object->signals, name) : nullptr;
  if (found) object->lastSignal = found;
  remember(object, name, found);
  return found;
}

// A new signal answers the lookups of its name from now on, those remembered as finding nothing
// included.
void rememberAdded(kxSigSlot* object, const char* name, kxSignal* signal) {
  bool known = false;
  for (int i = 0; i < kxSigSlotRecent; ++i) {
    const char* recent = object->recentNames[i];
    if (recent && !object->recentSignals[i] && std::strcmp(recent, name) == 0) object->recentSignals[i] = signal;
    known = known || recent == name;
  }
  object->lastSignal = signal;
  if (!known) remember(object, name, signal);
}

// Deferred signals made so far are marked in a mask; a longer list is made whole at once.
constexpr int kxDeferredBits = 32;

bool deferredMade(const kxSigSlot* object, int index) {
  return index < kxDeferredBits && (object->deferredMade >> index & 1u);
}

// The place of the name in the object's list of deferred signals not made yet; -1 when it is
// not there.
int deferredIndex(const kxSigSlot* object, const char* name) {
  int index = 0;
  for (const char* const* deferred = object->deferredSignals; *deferred; ++deferred, ++index) {
    if (std::strcmp(*deferred, name) == 0) return deferredMade(object, index) ? -1 : index;
  }
  return -1;
}

void forgetDeferred(kxSigSlot* object, const char* const* names) {
  object->deferredSignals = names;
  object->deferredMade = 0;
}

// Makes the deferred signal, as its first lookup would have found it; the object's other
// deferred signals stay so until they are looked up in turn.
[[gnu::noinline]] void makeDeferred(kxSigSlot* object, int index) {
  const char* const* names = object->deferredSignals;
  int count = 0;
  while (names[count]) ++count;
  if (index >= kxDeferredBits) {
    kxUInt32 made = object->deferredMade;
    forgetDeferred(object, nullptr);
    for (int i = 0; i < count; ++i) {
      if (i >= kxDeferredBits || !(made >> i & 1u)) kxSigSlot_addSignal(object, names[i]);
    }
    return;
  }
  object->deferredMade |= 1u << index;
  kxUInt32 all = count >= kxDeferredBits ? ~0u : (1u << count) - 1;
  if (count <= kxDeferredBits && object->deferredMade == all) forgetDeferred(object, nullptr);
  kxSigSlot_addSignal(object, names[index]);
}

}  // namespace

void kxSigSlot_deferSignals(kxSigSlot* object, const char* const* names) {
  if (object) forgetDeferred(object, names);
}

// A literal name seen lately was answered inline. Otherwise the last signal found is tried
// first: an object tends to emit the same signal again.
kxSignal* kxSigSlot_lookUpSignal(kxSigSlot* object, const char* name) {
  if (!object || !name) return nullptr;
  if (object->deferredSignals) {
    int index = deferredIndex(object, name);
    if (index >= 0) makeDeferred(object, index);
  }
  kxSignal* last = object->lastSignal;
  return last && named(last, name) ? last : lookUp(object, name);
}

// The signal's own list is rebuilt only while none of the sender's emissions runs, so no
// emission ever walks a list that was freed under it.
const kxSignalCall* kxSigSlot_refreshCalls(kxSigSlot* sender, kxSignal* signal, kxInt32* count, kxSignalCall** own) {
  if (sender->emitting > 0) {
    *count = listCalls(signal, own);
    return *count < 0 ? nullptr : *own;
  }
  if (!rebuildCalls(signal)) return nullptr;
  *count = signal->callCount;
  return signal->calls;
}

bool kxSigSlot_stillConnected(kxSignal* signal, const kxSignalCall* call) {
  return hasConnection(signal, call->receiver, call->function);
}

void kxSigSlot_dieNow(kxSigSlot* object) {
  object->dying = 0;
  if (object->refCount == 0) kxSuper<kxSigSlot>()->dealloc(object);
}

bool kxSigSlot::create(kxSigSlot* self) {
  if (!kxFields_create(self)) return false;
  forgetDeferred(self, self->classRecord->signalsAtCreate);
  self->emitting = 0;
  self->dying = 0;
  forgetRecent(self);
  return true;
}

kxBaseClass* kxSigSlot::clone(kxSigSlot* self, kxSigSlot* destination) {
  if (!kxFields_cloneFresh(self, destination)) return nullptr;
  destination->signals = kxSignalMap_ctor(nullptr, true);
  forgetDeferred(destination, nullptr);
  destination->emitting = 0;
  destination->dying = 0;
  forgetRecent(destination);
  return destination;
}

// Partners always forget the dying object; a blocked "destroyed" holds back only the other
// receivers of the signal. Without a table nothing can be connected, deferred signals included.
void kxSigSlot::destroy(kxSigSlot* self) {
  kxSignal* signal = self->signals ? kxSigSlot_findSignal(self, kxDestroyedName) : nullptr;
  if (signal && signal->blocked) {
    kxSigSlot_deliver<true, kxBaseClass*>(self, signal, self);
  } else if (signal) {
    kxSigSlot_deliver<false, kxBaseClass*>(self, signal, self);
  }
  forgetDeferred(self, nullptr);
  forgetRecent(self);
  kxFields_destroy(self);
}

kxUInt32 kxSigSlot::unRef(kxSigSlot* self) {
  if (self->emitting > 0 && self->refCount == 1) {
    self->refCount = 0;
    self->dying = 1;
    return 1;
  }
  return kxSuper<kxSigSlot>()->unRef(self);
}

void kxSigSlot::dealloc(kxSigSlot* self) {
  if (self->refCount != 0) return;
  if (self->emitting > 0) {
    self->dying = 1;
    return;
  }
  kxSuper<kxSigSlot>()->dealloc(self);
}

void kxSigSlot::printConnections(kxSigSlot*) {}

kxSignal* kxSigSlot::addSignal(kxClassRecord*, kxSigSlot* object, const char* name) {
  if (!object || !name) return nullptr;
  if (kxSignal* existing = kxSigSlot_findSignal(object, name)) return existing;
  if (!object->signals) object->signals = kxSignalMap_ctor(nullptr, true);
  if (!object->signals) return nullptr;
  kxSignal* made = kxSignal_ctor(nullptr, true);
  if (!made) return nullptr;
  bool named = kxSignalNames_give(&made->name, name);
  // The map holds the signal made here, keyed by the signal's own name: no copy of either.
  made->connections = named ? kxSlotMap_ctor(nullptr, true) : nullptr;
  kxMapItem* entry = made->connections ? kxMap_pushShared(object->signals, made->name, made) : nullptr;
  kxOOP_release(made);
  if (!entry) return nullptr;
  auto* added = static_cast<kxSignal*>(entry->value);
  rememberAdded(object, name, added);
  return added;
}

// The receiver's first slot becomes its tree entry as made here; further ones go on the entry's
// extras through the multimap, as copies.
bool kxSigSlot::addSlot(kxClassRecord*, kxSignal* signal, kxSigSlot* receiver, const char* slotName,
                        kxSlotFunction function) {
  if (!signal || !signal->connections || !receiver || !function.function) return false;
  kxMultiMapItem* first = receiverEntry(signal, receiver);
  if (entryHas(first, function.function)) return false;
  kxSlot* slot = kxSlot_ctor(nullptr, true);
  if (!slot) return false;
  kxSignalNames_give(&slot->name, slotName ? slotName : "");
  slot->receiver = receiver;
  slot->function = function.function;
  slot->invoke = function.invoke;
  slot->tag = function.tag;
  kxMapItem* entry =
      first ? kxMap_push(signal->connections, receiver, slot) : kxMap_pushShared(signal->connections, receiver, slot);
  bool added = entry != nullptr;
  kxOOP_release(slot);
  if (added) changed(signal);
  return added;
}

// Each side of a connection hears of the other's death through its "destroyed" signal.
static void crossConnect(kxSigSlot* from, kxSigSlot* to) {
  kxSignal* signal = kxVT(from)->addSignal(from->classRecord, from, kxDestroyedName);
  kxVT(from)->addSlot(from->classRecord, signal, to, kxDestroyedName, kxSlotFn(kxVT(to)->destroyed));
}

bool kxSigSlot::connect(kxClassRecord*, kxSigSlot* sender, const char* signalName, kxSigSlot* receiver,
                        const char* slotName, kxSlotFunction function) {
  if (!sender || !receiver || !signalName || !function.function || !function.invoke) return false;
  if (sender != receiver) {
    crossConnect(receiver, sender);
    crossConnect(sender, receiver);
  }
  kxSignal* signal = kxVT(sender)->addSignal(sender->classRecord, sender, signalName);
  return kxVT(sender)->addSlot(sender->classRecord, signal, receiver, slotName, function);
}

bool kxSigSlot::connectionExist(kxClassRecord*, kxSigSlot* object, const char* signalName, kxSigSlot* receiver,
                                kxFuncPtr function) {
  kxSignal* signal = kxSigSlot_findSignal(object, signalName);
  return signal && signal->connections && hasConnection(signal, receiver, function);
}

void kxSigSlot::destroyed(kxSigSlot* self, kxBaseClass* dying) {
  if (dying == self || !self->signals) return;
  alignas(kxMapIterator) unsigned char memory[sizeof(kxMapIterator)];
  kxMapIterator* walk = kxMapIterator_ctor(memory, true);
  for (kxContainerItem* entry = kxIterator_first(walk, self->signals); entry; entry = kxIterator_next(walk)) {
    auto* signal = static_cast<kxSignal*>(static_cast<kxMapItem*>(entry)->value);
    if (signal->connections && kxMap_pop(signal->connections, dying)) changed(signal);
  }
  kxBaseClass_destroy(walk);
}

kxSigSlot* kxSigSlot::getSender(kxSigSlot* self) { return self->sender; }

kxSignal* kxSigSlot_addSignal(kxSigSlot* object, const char* name) {
  return object ? kxVT(object)->addSignal(object->classRecord, object, name) : nullptr;
}

bool kxSigSlot_connect(kxSigSlot* sender, const char* signalName, kxSigSlot* receiver, const char* slotName,
                       kxSlotFunction function) {
  if (!kxSignalTypes_admit(sender, signalName, slotName, &function)) return false;
  return sender && kxVT(sender)->connect(sender->classRecord, sender, signalName, receiver, slotName, function);
}

namespace {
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

bool kxSigSlot_setSignalBlocked(kxSigSlot* object, const char* signalName, bool blocked) {
  kxSignal* signal = kxSigSlot_findSignal(object, signalName);
  if (!signal) return false;
  bool previous = signal->blocked != 0;
  signal->blocked = blocked;
  return previous;
}

void kxSigSlot_disconnectSignal(kxSigSlot* object, const char* signalName) {
  kxSignal* signal = kxSigSlot_findSignal(object, signalName);
  if (!signal || !signal->connections) return;
  kxMap_empty(signal->connections);
  changed(signal);
}

bool kxSigSlot_disconnectReceiver(kxSigSlot* object, const char* signalName, kxSigSlot* receiver) {
  kxSignal* signal = kxSigSlot_findSignal(object, signalName);
  if (!signal || !signal->connections || !receiver || !kxMap_pop(signal->connections, receiver)) return false;
  changed(signal);
  return true;
}

void kxSigSlot_hold(kxSigSlot* object) {
  if (object) kxSigSlot_enter(object);
}

void kxSigSlot_endHold(kxSigSlot* object) {
  if (object && object->emitting > 0) kxSigSlot_leave(object);
}
