// kxSigSlot: the base of every object that sends or receives notifications. An object owns named
// signals; a connection names a receiver, a slot name and the slot function. Emitting a signal
// calls every connected slot at once, on the emitting thread, with the emitter as the receiver's
// sender; partners forget a dying object through the "destroyed" signal.
//
// A slot function takes the receiver first, then the emitted arguments, or a leading part of the
// arguments its signal is declared with (the rest are dropped); it is called only when the emitted
// argument types match its own (object pointers may be of any class the parameter accepts). A
// class declares the signals its objects emit in its list, with the types of their arguments
// (SIGNAL entries, kxClass.h); connect refuses a slot that could never run on the signal and logs
// a name that no class of the object's chain declares (kxSignalTypes.h), and debug builds log such
// a name when it is emitted. KX_CONNECT connects a slot named once.
//
// An object's signals and connections live in one store (kxSignalStore), made with its first
// signal or partner. Emission works over the connections as they were when it began, skips
// receivers that have been disconnected or destroyed since, and keeps the sender and the running
// receiver alive until their part of the emission is over.
#pragma once

#include <type_traits>

#include "kxSignalMap.h"
#include "kxSignalStore.h"
#include "kxm.h"

#define kxSigSlot_METHODS(X, C)                                                                              \
  X(C, OVERRIDE, create)                                                                                     \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxSigSlot* destination)                                             \
  X(C, OVERRIDE, destroy)                                                                                    \
  X(C, OVERRIDE, unRef)                                                                                      \
  X(C, OVERRIDE, dealloc)                                                                                    \
  X(C, NEW, void, printConnections)                                                                          \
  X(C, NEW_ON_RECORD, kxSignal*, addSignal, kxSigSlot* object, const char* name)                             \
  X(C, NEW_ON_RECORD, bool, addSlot, kxSignal* signal, kxSigSlot* receiver, const char* slotName,            \
    kxSlotFunction function)                                                                                 \
  X(C, NEW_ON_RECORD, bool, connect, kxSigSlot* sender, const char* signalName, kxSigSlot* receiver,         \
    const char* slotName, kxSlotFunction function)                                                           \
  X(C, NEW_ON_RECORD, bool, connectionExist, kxSigSlot* object, const char* signalName, kxSigSlot* receiver, \
    kxFuncPtr function)                                                                                      \
  X(C, NEW, void, destroyed, kxBaseClass* dying)                                                             \
  X(C, NEW, kxSigSlot*, getSender)                                                                           \
  /* (dying object): emitted by every object as it dies. */                                                  \
  X(C, SIGNAL, "destroyed", kxBaseClass*)
struct kxSigSlot : kxBaseClass {
  KX_MEMBERS(kxSigSlot, kxBaseClass)
  // Null until the first signal or partner; a clone starts without one.
  kxSignalStore* store;
  // The flags kxSigSlotDying and kxSigSlotWithoutSignalsAtCreate, and above them the object's
  // parts in emissions, which its death waits for: kxSigSlotSending for each emission in which it
  // is the sender (whose walk may read its store), kxSigSlotReceiving for each of its slots that
  // runs and each kxSigSlot_hold on it. One word, which a subclass's first small field follows.
  kxInt32 signalState;
};

// Where the signal bookkeeping above ends: the bytes from sizeof(kxBaseClass) to here are what an
// emission writes, and a subclass's fields may begin here, before sizeof(kxSigSlot).
constexpr size_t kxSigSlotStateEnd = sizeof(kxBaseClass) + sizeof(kxSignalStore*) + sizeof(kxUInt32);
static_assert(sizeof(kxSigSlot) == kxSigSlotStateEnd + sizeof(kxUInt32));

KX_CLASS(kxSigSlot)

// The object's signal of that name, made (unblocked, without connections) when missing; owned by
// the object. Null for a null object or name.
kxSignal* kxSigSlot_addSignal(kxSigSlot* object, const char* name);
// Connects receiver's slot to the sender's signal; false when that receiver and function are
// connected already, or a part is missing.
bool kxSigSlot_connect(kxSigSlot* sender, const char* signalName, kxSigSlot* receiver, const char* slotName,
                       kxSlotFunction function);
// The receiver may be of a class derived from the slot's.
template <class Receiver, class R, class Ret, class... A>
requires std::is_base_of_v<R, Receiver>
bool kxSigSlot_connect(kxSigSlot* sender, const char* signalName, Receiver* receiver, const char* slotName,
                       Ret (*function)(R*, A...)) {
  return function && kxSigSlot_connect(sender, signalName, static_cast<R*>(receiver), slotName, kxSlotFn(function));
}
// Connects receiver's slot by its name alone: the operation of that name in the receiver's vtable
// (so a subclass's override is the one called), or else the static member function of that name
// of the receiver's class; the slot is recorded under that name. Answers as kxSigSlot_connect.
//   KX_CONNECT(timer, "tick", self, slotTick)
#define KX_CONNECT(sender, signalName, receiver, slot)                                           \
  [&](auto* kxReceiver_) {                                                                       \
    if constexpr (requires { kxVT(kxReceiver_)->slot; }) {                                       \
      return kxSigSlot_connect(sender, signalName, kxReceiver_, #slot, kxVT(kxReceiver_)->slot); \
    } else {                                                                                     \
      using kxReceiverClass_ = std::remove_pointer_t<decltype(kxReceiver_)>;                     \
      return kxSigSlot_connect(sender, signalName, kxReceiver_, #slot, &kxReceiverClass_::slot); \
    }                                                                                            \
  }(receiver)
// True when the signal exists and has a connection of this receiver and function.
bool kxSigSlot_connectionExist(kxSigSlot* object, const char* signalName, kxSigSlot* receiver, kxFuncPtr function);
template <class Receiver, class R, class Ret, class... A>
requires std::is_base_of_v<R, Receiver>
bool kxSigSlot_connectionExist(kxSigSlot* object, const char* signalName, Receiver* receiver,
                               Ret (*function)(R*, A...)) {
  return kxSigSlot_connectionExist(object, signalName, static_cast<R*>(receiver),
                                   reinterpret_cast<kxFuncPtr>(function));
}
// How many connections the signal has (of that receiver only, when one is given), the
// "destroyed" cross-connections included; 0 for an unknown signal or a null object or name.
kxInt32 kxSigSlot_connectionCount(kxSigSlot* object, const char* signalName, kxSigSlot* receiver = nullptr);
// The slot name recorded with the receiver's first connection to the signal; null when it has none.
const char* kxSigSlot_slotName(kxSigSlot* object, const char* signalName, kxSigSlot* receiver);
// True when a class of the object's chain declares the signal, or when it is the change signal of
// one of the object's properties; false for a null object or name.
bool kxSigSlot_isDeclared(kxSigSlot* object, const char* name);
// Whether an object has a property whose change signal bears the name: kxObject installs it.
using kxSigSlotNameCheck = bool (*)(kxSigSlot* object, const char* name);
void kxSigSlot_setPropertySignalCheck(kxSigSlotNameCheck check);
// Logs, once per class and name, a warning that `what` ("connect", "emit") used a signal name that
// the object does not declare; nothing for a declared one. Connect calls it (kxSignalTypes.h),
// and debug builds' emit.
void kxSigSlot_checkDeclared(kxSigSlot* object, const char* name, const char* what);
// Gives the object the signal of that name (unblocked, without connections) when it has none,
// without the handle addSignal hands out; a signal at creation stays unstored until it is looked
// up. False for a null object or name, or when the signal cannot be stored.
bool kxSigSlot_haveSignal(kxSigSlot* object, const char* name);
// The signal of that name, or null; owned by the object. Never creates one (a signal at creation
// is stored now, as it already was the object's).
kxSignal* kxSigSlot_findSignal(kxSigSlot* object, const char* name);
// Sets the signal's blocked flag and returns the previous one; false, creating nothing, for an
// unknown signal.
bool kxSigSlot_setSignalBlocked(kxSigSlot* object, const char* signalName, bool blocked);
// Removes every connection of the signal; an unknown signal is ignored.
void kxSigSlot_disconnectSignal(kxSigSlot* object, const char* signalName);
// Removes every connection of receiver from the named signal; false when the signal is unknown
// or receiver had none there.
bool kxSigSlot_disconnectReceiver(kxSigSlot* object, const char* signalName, kxSigSlot* receiver);

// Keeps the object alive across a call that may release it (a dispatch that runs slots): a
// release that would delete it meanwhile waits for the matching kxSigSlot_endHold, which then
// deletes it. Holds nest, as emissions do; null is ignored.
void kxSigSlot_hold(kxSigSlot* object);
void kxSigSlot_endHold(kxSigSlot* object);

// What an emission needs beyond its walk, kept out of line since it is rare.
// Whether a call of the signal is still connected, once a slot changed the sender's connections.
bool kxSigSlot_stillConnected(kxSigSlot* sender, kxInt32 signal, const kxConnection* call);
// Emits "destroyed" with its partners' clean-up, receivers in address order; only the clean-up
// with partnersOnly.
void kxSigSlot_sendDestroyed(kxSigSlot* sender, kxInt32 signal, kxBaseClass* dying, bool partnersOnly);
// Whether the name is "destroyed", the signal that also reaches the partners' clean-up.
bool kxSigSlot_isDestroyedSignal(const char* signalName);
// The death that waited for the object's emissions to end.
void kxSigSlot_dieNow(kxSigSlot* object);

// Set when a release came while the object took part in emissions: the last part's end deletes it.
constexpr kxInt32 kxSigSlotDying = 1;
// The class's signals at creation are the object's although they are not stored yet: each is
// stored at the first lookup of its name. Nothing can be connected to one before that lookup, so
// until then the object behaves as if it were stored. A clone has none of them, and this flag.
constexpr kxInt32 kxSigSlotWithoutSignalsAtCreate = 2;
constexpr kxInt32 kxSigSlotFlags = kxSigSlotDying | kxSigSlotWithoutSignalsAtCreate;
// The parts above the flags: 16383 nested receiver parts, 32767 sender parts, far more than a
// thread's stack holds emissions. Whatever the flags, the word exceeds kxSigSlotFlags exactly
// while the object has a part.
constexpr kxInt32 kxSigSlotReceiving = 1 << 2;
constexpr kxInt32 kxSigSlotSending = 1 << 16;

// Whether the object takes part in an emission (or is held) now.
inline bool kxSigSlot_isEmitting(const kxSigSlot* object) { return object->signalState > kxSigSlotFlags; }

// An emission under way on this thread and the receiver whose slot it runs now (none between its
// calls), innermost emission first: getSender answers the sender of the receiver's innermost call.
// Few objects are ever asked, so none keeps a field for it; a sender is seen only on the thread
// that runs its emission.
struct kxSigSlotCall {
  kxSigSlot* receiver;
  kxSigSlot* sender;
  kxSigSlotCall* outer;
};
extern thread_local constinit kxSigSlotCall* kxSigSlot_innermostCall;

// Once a receiver's nested call ends, its outer calls no longer tell a sender (they forget the
// receiver), as the object's sender is null after any of its slot calls.
void kxSigSlot_senderGone(kxSigSlotCall* calls, kxSigSlot* receiver);

inline void kxSigSlot_enter(kxSigSlot* object, kxInt32 part = kxSigSlotReceiving) { object->signalState += part; }

// Ends an object's part in an emission; a death that waited for it happens now.
inline void kxSigSlot_leave(kxSigSlot* object, kxInt32 part = kxSigSlotReceiving) {
  kxInt32 state = object->signalState -= part;
  if (state <= kxSigSlotFlags && (state & kxSigSlotDying)) kxSigSlot_dieNow(object);
}

// Calls the slots of calls..end that take these argument types, the sender kept alive meanwhile
// and set around each call. Once a slot has changed the sender's connections, each later call
// runs only while its connection exists: every change counts in the store the sender holds then,
// which starts from the count of the block it replaced. An emission nested in a slot (outer not
// null) also ends the outer calls' sender of each receiver it called.
template <bool nested, class... V>
[[gnu::always_inline]] inline void kxSigSlot_walkWithin(kxSigSlot* sender, kxInt32 signal, const kxConnection* calls,
                                                        const kxConnection* end, kxSigSlotCall* outer,
                                                        kxSlotPass<V>... values) {
  const void* tag = &kxSlotTagOf<V...>::id;
  kxUInt32 changes = sender->store->changes;
  kxSigSlot_enter(sender, kxSigSlotSending);
  kxSigSlotCall running{nullptr, sender, outer};
  kxSigSlot_innermostCall = &running;
  for (const kxConnection* call = calls; call < end; ++call) {
    if (call->tag != tag) continue;
    if (sender->store->changes != changes && !kxSigSlot_stillConnected(sender, signal, call)) continue;
    kxSigSlot* receiver = call->receiver;
    kxSigSlot_enter(receiver);
    running.receiver = receiver;
    reinterpret_cast<kxSlotCaller<V...>>(call->invoke)(call->function, receiver, values...);
    running.receiver = nullptr;
    if constexpr (nested) kxSigSlot_senderGone(outer, receiver);
    kxSigSlot_leave(receiver);
  }
  kxSigSlot_innermostCall = outer;
  kxSigSlot_leave(sender, kxSigSlotSending);
}

// Emissions from inside slots are the fewer: their walk is not inlined.
template <class... V>
[[gnu::noinline]] void kxSigSlot_walkNested(kxSigSlot* sender, kxInt32 signal, const kxConnection* calls,
                                            const kxConnection* end, kxSigSlotCall* outer, kxSlotPass<V>... values) {
  kxSigSlot_walkWithin<true, V...>(sender, signal, calls, end, outer, values...);
}

template <class... V>
[[gnu::always_inline]] inline void kxSigSlot_walk(kxSigSlot* sender, kxInt32 signal, const kxConnection* calls,
                                                  const kxConnection* end, kxSlotPass<V>... values) {
  if (kxSigSlotCall* outer = kxSigSlot_innermostCall) {
    kxSigSlot_walkNested<V...>(sender, signal, calls, end, outer, values...);
  } else {
    kxSigSlot_walkWithin<false, V...>(sender, signal, calls, end, nullptr, values...);
  }
}

template <class... V>
constexpr bool kxSigSlot_takesObject = std::is_same_v<void(V...), void(kxBaseClass*)>;

// Calls the slots of the stored signal that take these argument types, over its connections as
// they were when the emission began; "destroyed" reaches the partners as well.
template <class... V>
[[gnu::always_inline]] inline void kxSigSlot_deliver(kxSigSlot* sender, kxInt32 signal, kxSlotPass<V>... values) {
  kxSignalStore* store = sender->store;
  if constexpr (kxSigSlot_takesObject<V...>) {
    if (kxSignalStore_partnerCount(store) > 0 && kxSigSlot_isDestroyedSignal(store->signals()[signal].name)) {
      kxSigSlot_sendDestroyed(sender, signal, values..., false);
      return;
    }
  }
  const kxConnection* all = store->connections();
  kxInt32 first = store->begin(signal);
  kxInt32 end = store->signals()[signal].end;
  if (first < end) kxSigSlot_walk<V...>(sender, signal, all + first, all + end, values...);
}

// Emits a signal: every connected slot whose argument types match runs now, receivers in
// ascending address order and, per receiver, in connection order. Unknown, blocked or
// unconnected signals do nothing.
template <class... A>
[[gnu::always_inline]] inline void kxSigSlot_emit(kxSigSlot* sender, const char* signalName, A&&... arguments) {
  kxSignalStore* store = sender ? sender->store : nullptr;
  kxInt32 signal = kxSignalStore_find(store, signalName);
  if (signal >= 0) {
    if (!store->signals()[signal].blocked) kxSigSlot_deliver<kxSlotArgT<A>...>(sender, signal, arguments...);
    return;
  }
  if constexpr (kxSigSlot_takesObject<kxSlotArgT<A>...>) {
    if (kxSignalStore_partnerCount(store) > 0 && kxSigSlot_isDestroyedSignal(signalName)) {
      kxSigSlot_sendDestroyed(sender, -1, arguments..., false);
      return;
    }
  }
#ifndef NDEBUG
  // A signal that exists was declared or connected (and checked then).
  if (sender) kxSigSlot_checkDeclared(sender, signalName, "emit");
#endif
}

// The argument types of signals and the checked emit.
#include "kxSignalTypes.h"
