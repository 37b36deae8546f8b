// kxSigSlot: the base of every object that sends or receives notifications. An object owns named
// signals; a connection names a receiver, a slot name and the slot function. Emitting a signal
// calls every connected slot at once, on the emitting thread, with the emitter as the receiver's
// sender; partners forget a dying object through the "destroyed" signal.
//
// A slot function takes the receiver first, then the emitted arguments, or a leading part of the
// arguments its signal is declared with (the rest are dropped); it is called only when the emitted
// argument types match its own (object pointers may be of any class the parameter accepts). A
// class declares the signals its objects emit in its list, with the types of their arguments
// (SIGNAL entries, kxClass.h); connect refuses a slot that could never run on the
// signal and logs a name that no class of the object's chain declares (kxSignalTypes.h), and
// debug builds log such a name when it is emitted. KX_CONNECT connects a slot named once. Emission works over the
// connections as they were when it began, skips receivers that have been disconnected or destroyed since, and keeps the
// sender and the running receiver alive until their part of the emission is over.
#pragma once

#include <type_traits>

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
  X(C, NEW, kxSigSlot*, getSender)                                                                           \
  /* (dying object): emitted by every object as it dies. */                                                  \
  X(C, SIGNAL, "destroyed", kxBaseClass*)
#define kxSigSlot_FIELDS(X, C)                                                                   \
  /* Made with the first signal: most objects never get one beyond those deferred below; a clone \
     gets an empty one. */                                                                       \
  X(C, LATER, kxSignalMap, signals)                                                              \
  /* The emitter while one of this object's slots runs. */                                       \
  X(C, LINK, kxSigSlot, sender)
struct kxSigSlot : kxBaseClass {
  KX_MEMBERS(kxSigSlot, kxBaseClass)
  KX_FIELDS(kxSigSlot)
  // Signals the object has although they were not made yet (a null-terminated list of names with
  // static storage; at creation, the class's signals at creation): each is made at the first
  // lookup of its name. Nothing can be connected to a signal before that lookup, so until then the
  // object behaves as if it were in its table.
  const char* const* deferredSignals;
  // Which of them are made already (bit i: name i), as each is made at its own first lookup.
  kxUInt32 deferredMade;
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
// Marks the signals of the null-terminated list names (static storage) as the object's, each to be
// made at the first lookup of its name; the object must have none of them yet.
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
#ifndef NDEBUG
  // A signal that exists was declared or connected (and checked then).
  if (!signal && sender) kxSigSlot_checkDeclared(sender, signalName, "emit");
#endif
}

// The argument types of signals and the checked emit.
#include "kxSignalTypes.h"
