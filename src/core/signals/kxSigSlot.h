// kxSigSlot: the base of every object that sends or receives notifications. An object owns named
// signals; a connection names a receiver, a slot name and the slot function. Emitting a signal
// calls every connected slot at once, on the emitting thread, with the emitter as the receiver's
// sender; partners forget a dying object through the "destroyed" signal.
//
// A slot function takes the receiver first, then the emitted arguments; it is called only when
// the emitted argument types match its own (object pointers may be of any class the parameter
// accepts). Emission works over the connections as they were when it began, skips receivers that
// have been disconnected or destroyed since, and keeps the sender and the running receiver alive
// until their part of the emission is over.
#pragma once

#include "kxSignalMap.h"
#include "kxm.h"

// How many signals an object remembers by the address of their literal names.
constexpr int kxSigSlotRecent = 4;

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
  X(C, NEW, kxSigSlot*, getSender)
struct kxSigSlot : kxBaseClass {
  KX_MEMBERS(kxSigSlot, kxBaseClass)
  // Made with the first signal: most objects never get one beyond those deferred below.
  kxSignalMap* signals;
  // Signals the object has although they were not made yet (a null-terminated list of names with
  // static storage): made at the first lookup of one of their names. Nothing can be connected to
  // a signal before that lookup, so until then the object behaves as if they were in its table.
  const char* const* deferredSignals;
  kxSigSlot* sender;
  // Emissions in which this object is the sender or a running receiver; its death waits for them.
  kxInt32 emitting;
  kxUInt8 dying;
  // The signal found by the last lookup by name; signals live as long as their object.
  kxSignal* lastSignal;
  // The last signals looked up by a name lying in the program's read-only image, whose bytes
  // never change: the same address then names the same signal (or, until a signal is added, the
  // same absence of one) without reading the signal's name or the table; an object often emits
  // a few signals in turn, as a move and a resize.
  const char* recentNames[kxSigSlotRecent];
  kxSignal* recentSignals[kxSigSlotRecent];
  kxUInt8 recentNext;
};

KX_CLASS(kxSigSlot)

// The object's signal of that name, made (unblocked, without connections) when missing; owned by
// the object. Null for a null object or name.
kxSignal* kxSigSlot_addSignal(kxSigSlot* object, const char* name);
// Connects receiver's slot to the sender's signal; false when that receiver and function are
// connected already, or a part is missing.
bool kxSigSlot_connect(kxSigSlot* sender, const char* signalName, kxSigSlot* receiver, const char* slotName,
                       kxSlotFunction function);
template <class R, class Ret, class... A>
bool kxSigSlot_connect(kxSigSlot* sender, const char* signalName, R* receiver, const char* slotName,
                       Ret (*function)(R*, A...)) {
  return function && kxSigSlot_connect(sender, signalName, receiver, slotName, kxSlotFn(function));
}
// True when the signal exists and has a connection of this receiver and function.
bool kxSigSlot_connectionExist(kxSigSlot* object, const char* signalName, kxSigSlot* receiver, kxFuncPtr function);
template <class R, class Ret, class... A>
bool kxSigSlot_connectionExist(kxSigSlot* object, const char* signalName, R* receiver, Ret (*function)(R*, A...)) {
  return kxSigSlot_connectionExist(object, signalName, receiver, reinterpret_cast<kxFuncPtr>(function));
}
// Marks the signals of the null-terminated list names (static storage) as the object's, to be made
// at the first lookup of one of them; the object must have none of them yet.
void kxSigSlot_deferSignals(kxSigSlot* object, const char* const* names);
// The full lookup behind kxSigSlot_findSignal, for a name not among the object's recent ones.
kxSignal* kxSigSlot_lookUpSignal(kxSigSlot* object, const char* name);
// The signal of that name, or null; owned by the object. Never creates one. A literal name the
// object looked up lately is answered from its recent ones without any call.
inline kxSignal* kxSigSlot_findSignal(kxSigSlot* object, const char* name) {
  if (!object || !name) return nullptr;
  for (int i = 0; i < kxSigSlotRecent; ++i) {
    if (object->recentNames[i] == name) return object->recentSignals[i];
  }
  return kxSigSlot_lookUpSignal(object, name);
}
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

// What an emission needs beyond the signal's own list, kept out of line since it is rare.
// The calls to walk when the signal's list is out of date: its list rebuilt, or, while an
// emission of the sender may be walking that list, a private copy put in *own (kxm_free it).
// Null when memory runs out.
const kxSignalCall* kxSigSlot_refreshCalls(kxSigSlot* sender, kxSignal* signal, kxInt32* count, kxSignalCall** own);
// Whether a call of the list still has its connection, once a slot changed the connections.
bool kxSigSlot_stillConnected(kxSignal* signal, const kxSignalCall* call);
// The death that waited for the object's emissions to end.
void kxSigSlot_dieNow(kxSigSlot* object);

inline void kxSigSlot_enter(kxSigSlot* object) { ++object->emitting; }

// Ends an object's part in an emission; a death that waited for it happens now.
inline void kxSigSlot_leave(kxSigSlot* object) {
  if (--object->emitting <= 0 && object->dying) kxSigSlot_dieNow(object);
}

// Calls the slots of calls..end that take these argument types, the sender kept alive meanwhile
// and set around each call. Once a slot has changed the connections, each later call runs only
// while its connection exists. With partnersOnly, only the partners' clean-up runs.
template <bool partnersOnly, class... V>
[[gnu::always_inline]] inline void kxSigSlot_walk(kxSigSlot* sender, kxSignal* signal, const kxSignalCall* calls,
                                                  const kxSignalCall* end, kxSlotPass<V>... values) {
  const void* tag = &kxSlotTagOf<V...>::id;
  kxUInt32 changes = signal->changes;
  kxSigSlot_enter(sender);
  for (const kxSignalCall* call = calls; call < end; ++call) {
    if (!call->receiver || call->tag != tag || (partnersOnly && !call->partnerCleanUp)) continue;
    if (signal->changes != changes && !kxSigSlot_stillConnected(signal, call)) continue;
    kxSigSlot* receiver = call->receiver;
    kxSigSlot_enter(receiver);
    receiver->sender = sender;
    reinterpret_cast<kxSlotCaller<V...>>(call->invoke)(call->function, receiver, values...);
    receiver->sender = nullptr;
    kxSigSlot_leave(receiver);
  }
  kxSigSlot_leave(sender);
}

// The walk over a list that was out of date when the emission began.
template <bool partnersOnly, class... V>
[[gnu::noinline]] void kxSigSlot_deliverRefreshed(kxSigSlot* sender, kxSignal* signal, kxSlotPass<V>... values) {
  kxInt32 count = 0;
  kxSignalCall* own = nullptr;
  const kxSignalCall* calls = kxSigSlot_refreshCalls(sender, signal, &count, &own);
  if (calls) kxSigSlot_walk<partnersOnly, V...>(sender, signal, calls, calls + count, values...);
  if (own) kxm_free(own);
}

// Calls the signal's slots that take these argument types over its list as it was when the
// emission began: the signal's own list, walked in place, or a copy when it changed while an
// emission of the sender runs.
template <bool partnersOnly, class... V>
inline void kxSigSlot_deliver(kxSigSlot* sender, kxSignal* signal, kxSlotPass<V>... values) {
  if (!signal->callsValid || signal->callsChanges != signal->changes) {
    kxSigSlot_deliverRefreshed<partnersOnly, V...>(sender, signal, values...);
  } else {
    kxSigSlot_walk<partnersOnly, V...>(sender, signal, signal->calls, signal->calls + signal->callCount, values...);
  }
}

// Emits a signal: every connected slot whose argument types match runs now, receivers in
// ascending address order and, per receiver, in connection order. Unknown, blocked or
// unconnected signals do nothing.
template <class... A>
void kxSigSlot_emit(kxSigSlot* sender, const char* signalName, A&&... arguments) {
  kxSignal* signal = kxSigSlot_findSignal(sender, signalName);
  if (signal && !signal->blocked) {
    kxSigSlot_deliver<false, kxSlotArgT<A>...>(sender, signal, arguments...);
  }
}
