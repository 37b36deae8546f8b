#include "kxSigSlot.h"

#include <cstring>
#include <vector>

#include "kxMultiMapIterator.h"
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
    chars.count = static_cast<kxInt32>(std::strlen(name) + 1);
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

bool hasConnection(kxSignal* signal, kxSigSlot* receiver, kxFuncPtr function) {
  bool found = false;
  forEachConnection(signal,
                    [&](kxSlot* slot) { found = found || (slot->receiver == receiver && slot->function == function); });
  return found;
}

// Brings the signal's flat list of connections up to date.
bool refreshCalls(kxSignal* signal) {
  if (signal->callsValid && signal->callsChanges == signal->changes) return true;
  kxInt32 count = kxContainer_getSize(signal->connections);
  auto* calls = static_cast<kxSignalCall*>(kxm_realloc(signal->calls, count * kxInt32(sizeof(kxSignalCall))));
  if (!calls) return false;
  kxInt32 n = 0;
  forEachConnection(signal, [&](kxSlot* slot) {
    if (n < count) {
      bool partner = std::strcmp(kxString_get(slot->name), kxDestroyedName) == 0;
      calls[n++] = {slot->receiver, slot->function, slot->invoke, slot->tag, partner};
    }
  });
  signal->calls = calls;
  signal->callCount = n;
  signal->callsChanges = signal->changes;
  signal->callsValid = 1;
  return true;
}

void enter(kxSigSlot* object) { ++object->emitting; }

// Ends an object's part in an emission; a death that waited for it happens now.
void leave(kxSigSlot* object) {
  if (--object->emitting > 0 || !object->dying) return;
  object->dying = 0;
  if (object->refCount == 0) kxSuper<kxSigSlot>()->dealloc(object);
}

// The calls of one emission, taken before the first slot runs: slots may change the connections.
class Snapshot {
 public:
  Snapshot(kxSignal* signal, const void* tag, bool partnersOnly) {
    for (kxInt32 i = 0; i < signal->callCount; ++i) {
      const kxSignalCall& call = signal->calls[i];
      if (call.receiver && call.tag == tag && (call.partnerCleanUp || !partnersOnly)) add(call);
    }
  }
  const kxSignalCall* begin() const { return spill_.empty() ? inline_ : spill_.data(); }
  const kxSignalCall* end() const { return begin() + count_; }
  bool empty() const { return count_ == 0; }

 private:
  void add(const kxSignalCall& call) {
    if (count_ < kInline) {
      inline_[count_++] = call;
      return;
    }
    if (spill_.empty()) spill_.assign(inline_, inline_ + kInline);
    spill_.push_back(call);
    ++count_;
  }
  static constexpr size_t kInline = 8;
  kxSignalCall inline_[kInline];
  std::vector<kxSignalCall> spill_;
  size_t count_ = 0;
};

void deliver(kxSigSlot* sender, kxSignal* signal, const Snapshot& calls, void* arguments) {
  kxUInt32 changes = signal->changes;
  for (const kxSignalCall& call : calls) {
    if (signal->changes != changes && !hasConnection(signal, call.receiver, call.function)) continue;
    enter(call.receiver);
    call.receiver->sender = sender;
    call.invoke(call.function, call.receiver, arguments);
    call.receiver->sender = nullptr;
    leave(call.receiver);
  }
}

void emitOver(kxSigSlot* sender, kxSignal* signal, const void* tag, void* arguments, bool partnersOnly) {
  if (!refreshCalls(signal) || signal->callCount == 0) return;
  Snapshot calls(signal, tag, partnersOnly);
  if (calls.empty()) return;
  enter(sender);
  deliver(sender, signal, calls, arguments);
  leave(sender);
}

void changed(kxSignal* signal) { ++signal->changes; }

}  // namespace

// The last signal found is tried first: an object tends to emit the same signal again.
kxSignal* kxSigSlot_findSignal(kxSigSlot* object, const char* name) {
  if (!object || !object->signals || !name) return nullptr;
  kxSignal* last = object->lastSignal;
  if (last && std::strcmp(kxString_get(last->name), name) == 0) return last;
  NameProbe probe(name);
  auto* found = static_cast<kxSignal*>(kxMap_findValue(object->signals, &probe.text));
  if (found) object->lastSignal = found;
  return found;
}

void kxSigSlot_emitPacked(kxSigSlot* sender, const char* signalName, const void* tag, void* arguments) {
  kxSignal* signal = kxSigSlot_findSignal(sender, signalName);
  if (!signal || signal->blocked) return;
  emitOver(sender, signal, tag, arguments, false);
}

bool kxSigSlot::create(kxSigSlot* self) {
  if (!kxSuper<kxSigSlot>()->create(self)) return false;
  self->signals = kxSignalMap_ctor(nullptr, true);
  self->sender = nullptr;
  self->emitting = 0;
  self->dying = 0;
  self->lastSignal = nullptr;
  return self->signals != nullptr;
}

kxBaseClass* kxSigSlot::clone(kxSigSlot* self, kxSigSlot* destination) {
  if (!kxSuper<kxSigSlot>()->clone(self, destination)) return nullptr;
  destination->signals = kxSignalMap_ctor(nullptr, true);
  destination->sender = nullptr;
  destination->emitting = 0;
  destination->dying = 0;
  destination->lastSignal = nullptr;
  return destination;
}

// Partners always forget the dying object; a blocked "destroyed" holds back only the other
// receivers of the signal.
void kxSigSlot::destroy(kxSigSlot* self) {
  if (kxSignal* signal = kxSigSlot_findSignal(self, kxDestroyedName)) {
    std::tuple<kxBaseClass*> packed{self};
    emitOver(self, signal, kxSlotTag<kxBaseClass*>(), &packed, signal->blocked != 0);
  }
  kxOOP_release(self->signals);
  self->signals = nullptr;
  self->lastSignal = nullptr;
  kxSuper<kxSigSlot>()->destroy(self);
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
  if (!object || !object->signals || !name) return nullptr;
  if (kxSignal* existing = kxSigSlot_findSignal(object, name)) return existing;
  kxSignal* made = kxSignal_ctor(nullptr, true);
  if (!made) return nullptr;
  kxString_set(made->name, name);
  kxMapItem* entry = kxMap_push(object->signals, made->name, made);
  kxOOP_release(made);
  if (!entry) return nullptr;
  auto* stored = static_cast<kxSignal*>(entry->value);
  if (!stored->connections) stored->connections = kxSlotMap_ctor(nullptr, true);
  return stored;
}

bool kxSigSlot::addSlot(kxClassRecord*, kxSignal* signal, kxSigSlot* receiver, const char* slotName,
                        kxSlotFunction function) {
  if (!signal || !signal->connections || !receiver || !function.function) return false;
  if (hasConnection(signal, receiver, function.function)) return false;
  kxSlot* slot = kxSlot_ctor(nullptr, true);
  if (!slot) return false;
  kxString_set(slot->name, slotName ? slotName : "");
  slot->receiver = receiver;
  slot->function = function.function;
  slot->invoke = function.invoke;
  slot->tag = function.tag;
  bool added = kxMap_push(signal->connections, receiver, slot) != nullptr;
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
  return sender && kxVT(sender)->connect(sender->classRecord, sender, signalName, receiver, slotName, function);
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
