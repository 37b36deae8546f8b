#include "kxSigSlot.h"

#include <link.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "kxLc.h"
#include "kxMultiMapItem.h"
#include "kxMultiMapIterator.h"
#include "kxPtrList.h"
#include "kxTypedArrays.h"

KX_DEFINE_CLASS(kxSigSlot)

namespace {

constexpr const char* kxDestroyedName = "destroyed";

// A kxString over the caller's bytes, built without allocating, for looking a signal up by name.
struct NameProbe {
  kxCharArray chars{};
  kxString text{};
  explicit NameProbe(const char* name) {
    chars.classRecord = kxCharArrayClass_Instance();
    chars.elementSize = 1;
    text.knownLength = static_cast<kxInt32>(std::strlen(name));
    chars.count = text.knownLength + 1;
    chars.data = const_cast<char*>(name);
    text.classRecord = kxStringClass_Instance();
    text.chars = &chars;
  }
};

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

// Looks at the receiver's own connections only, so a receiver of many senders connects in
// logarithmic time.
bool hasConnection(kxSignal* signal, kxSigSlot* receiver, kxFuncPtr function) {
  auto slotOf = [](void* entry) { return static_cast<kxSlot*>(static_cast<kxMultiMapItem*>(entry)->value); };
  kxMultiMapItem* entry = receiverEntry(signal, receiver);
  if (!entry) return false;
  if (slotOf(entry)->function == function) return true;
  for (kxListItem* node = entry->extras ? entry->extras->first : nullptr; node; node = node->next) {
    if (slotOf(node->data)->function == function) return true;
  }
  return false;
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

// Whether the signal bears the name, read straight from the name's bytes. The text is compared,
// never its address alone: callers pass formatted and temporary texts whose buffers are reused.
bool named(const kxSignal* signal, const char* name) {
  const kxCharArray* chars = signal->name ? signal->name->chars : nullptr;
  return chars && chars->count > 0 && std::strcmp(static_cast<const char*>(chars->data), name) == 0;
}

// The read-only parts of the program's own image (its code and constants, string literals
// among them), found once; shared libraries are left out, since one may be unloaded.
class ReadOnlyImage {
 public:
  ReadOnlyImage() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* self) {
          static_cast<ReadOnlyImage*>(self)->collect(info);
          return 1;  // the program itself comes first
        },
        this);
  }
  bool holds(const void* p) const {
    auto at = reinterpret_cast<uintptr_t>(p);
    for (int i = 0; i < count_; ++i) {
      if (at - starts_[i] < sizes_[i]) return true;
    }
    return false;
  }

 private:
  void collect(const dl_phdr_info* info) {
    for (int i = 0; i < info->dlpi_phnum && count_ < kMaxParts; ++i) {
      const ElfW(Phdr)& part = info->dlpi_phdr[i];
      if (part.p_type != PT_LOAD || (part.p_flags & PF_W)) continue;
      starts_[count_] = info->dlpi_addr + part.p_vaddr;
      sizes_[count_++] = part.p_memsz;
    }
  }
  static constexpr int kMaxParts = 8;
  uintptr_t starts_[kMaxParts] = {};
  uintptr_t sizes_[kMaxParts] = {};
  int count_ = 0;
};

bool unchangeable(const char* name) {
  static const ReadOnlyImage image;
  return image.holds(name);
}

void forgetRecent(kxSigSlot* object) {
  object->lastSignal = nullptr;
  for (int i = 0; i < kxSigSlotRecent; ++i) {
    object->recentNames[i] = nullptr;
    object->recentSignals[i] = nullptr;
  }
  object->recentNext = 0;
}

// The signal found in the table, remembered for the next lookup; null when there is none. A
// literal name is remembered even when no signal bears it (most objects emit signals nobody
// connected to); adding a signal forgets those.
[[gnu::noinline]] kxSignal* lookUp(kxSigSlot* object, const char* name) {
  kxSignal* found = nullptr;
  if (object->signals) {
    NameProbe probe(name);
    found = static_cast<kxSignal*>(kxMap_findValue(object->signals, &probe.text));
  }
  if (found) object->lastSignal = found;
  if (unchangeable(name)) {
    object->recentNames[object->recentNext] = name;
    object->recentSignals[object->recentNext] = found;
    object->recentNext = (object->recentNext + 1) % kxSigSlotRecent;
  }
  return found;
}

bool isDeferred(const kxSigSlot* object, const char* name) {
  for (const char* const* deferred = object->deferredSignals; *deferred; ++deferred) {
    if (std::strcmp(*deferred, name) == 0) return true;
  }
  return false;
}

// Makes the deferred signals, in their list's order, as their first lookup would have found them.
[[gnu::noinline]] void makeDeferred(kxSigSlot* object) {
  const char* const* names = object->deferredSignals;
  object->deferredSignals = nullptr;
  for (; *names; ++names) kxSigSlot_addSignal(object, *names);
}

}  // namespace

void kxSigSlot_deferSignals(kxSigSlot* object, const char* const* names) {
  if (object) object->deferredSignals = names;
}

// A literal name seen lately was answered inline. Otherwise the last signal found is tried
// first: an object tends to emit the same signal again.
kxSignal* kxSigSlot_lookUpSignal(kxSigSlot* object, const char* name) {
  if (!object || !name) return nullptr;
  if (object->deferredSignals && isDeferred(object, name)) makeDeferred(object);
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
  self->deferredSignals = self->classRecord->signalsAtCreate;
  self->emitting = 0;
  self->dying = 0;
  forgetRecent(self);
  return true;
}

kxBaseClass* kxSigSlot::clone(kxSigSlot* self, kxSigSlot* destination) {
  if (!kxFields_cloneFresh(self, destination)) return nullptr;
  destination->signals = kxSignalMap_ctor(nullptr, true);
  destination->deferredSignals = nullptr;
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
  self->deferredSignals = nullptr;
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
  kxString_set(made->name, name);
  // The map holds the signal made here, keyed by the signal's own name: no copy of either.
  made->connections = kxSlotMap_ctor(nullptr, true);
  kxMapItem* entry = made->connections ? kxMap_pushShared(object->signals, made->name, made) : nullptr;
  kxOOP_release(made);
  if (entry) forgetRecent(object);
  return entry ? static_cast<kxSignal*>(entry->value) : nullptr;
}

bool kxSigSlot::addSlot(kxClassRecord*, kxSignal* signal, kxSigSlot* receiver, const char* slotName,
                        kxSlotFunction function) {
  if (!signal || !signal->connections || !receiver || !function.function) return false;
  if (hasConnection(signal, receiver, function.function)) return false;
  bool first = !receiverEntry(signal, receiver);
  kxSlot* slot = kxSlot_ctor(nullptr, true);
  if (!slot) return false;
  kxString_set(slot->name, slotName ? slotName : "");
  slot->receiver = receiver;
  slot->function = function.function;
  slot->invoke = function.invoke;
  slot->tag = function.tag;
  // A receiver's first slot becomes its tree entry as made here; further ones go on the entry's
  // extras through the multimap, as copies.
  kxMapItem* entry =
      first ? kxMap_pushShared(signal->connections, receiver, slot) : kxMap_push(signal->connections, receiver, slot);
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
#ifndef NDEBUG
  kxSigSlot_checkDeclared(sender, signalName, "connect");
#endif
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
