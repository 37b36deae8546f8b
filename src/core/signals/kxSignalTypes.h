// kxSignalTypes: the argument types a signal carries, as its class's SIGNAL entry declares them
// (X(C, SIGNAL, "toggled", bool); an entry without types declares a signal emitted without
// arguments). They are used twice:
// - connect refuses, answering false and logging one line, a slot that could never run on the
//   signal: its arguments match none of the argument lists the sender's class chain declares for
//   that name (object pointers may be of any class the parameter accepts). A slot that takes a
//   leading part of the arguments (the receiver alone, say) runs with that part; the rest are
//   dropped. A name the chain does not declare stays connectable, but is logged once per class
//   and name when the chain declares signals of its own (below kxObject); the change signals of
//   an object's properties count as declared.
// - kxSigSlot_emit<"name">(sender, arguments...) emits a signal whose name is known where the
//   code is written: it does not compile unless the sender's static class chain declares the name
//   with these argument types. Names made at run time keep kxSigSlot_emit(sender, name, ...).
#pragma once

#include <tuple>
#include <type_traits>
#include <utility>

#include "kxSigSlot.h"
#include "kxSignalList.h"

// The most arguments a signal carries.
constexpr int kxSignalMaxArgs = 4;

// One declared argument list of a signal, made at compile time for each SIGNAL entry.
struct kxSignalType {
  const char* name;
  kxInt32 count;
  // tags[k]: the slot tag of the first k arguments (tags[count]: of them all).
  const void* tags[kxSignalMaxArgs + 1];
  // leading(k), k < count: an invoker of all the arguments that calls a slot of the first k.
  kxSlotInvoker (*leading)(kxInt32 k);
};

// The invoker a slot was connected with, for its function and tag; null when unknown. Any thread.
kxSlotInvoker kxSignalTypes_slotInvoker(kxFuncPtr function, const void* tag);

// Calls a slot of the first I... of the arguments N... (normal forms) through its own invoker.
template <class Leading, class... N>
struct kxSignalLeadingCall;
template <std::size_t... I, class... N>
struct kxSignalLeadingCall<std::index_sequence<I...>, N...> {
  template <std::size_t i>
  using Arg = std::tuple_element_t<i, std::tuple<N...>>;
  static constexpr const void* tag = &kxSlotTagOf<Arg<I>...>::id;

  static void call(kxFuncPtr function, kxSigSlot* receiver, kxSlotPass<N>... values) {
    kxSlotInvoker own = kxSignalTypes_slotInvoker(function, tag);
    if (!own) return;
    [[maybe_unused]] auto all = std::forward_as_tuple(values...);
    reinterpret_cast<kxSlotCaller<Arg<I>...>>(own)(function, receiver, std::get<I>(all)...);
  }
};

template <class... N, std::size_t... K>
kxSlotInvoker kxSignalLeading(std::index_sequence<K...>, kxInt32 k) {
  if constexpr (sizeof...(K) == 0) {
    return nullptr;
  } else {
    static const kxSlotInvoker invokers[] = {
        reinterpret_cast<kxSlotInvoker>(&kxSignalLeadingCall<std::make_index_sequence<K>, N...>::call)...};
    return k >= 0 && k < kxInt32(sizeof...(K)) ? invokers[k] : nullptr;
  }
}

template <class... N>
kxSlotInvoker kxSignalLeadingOf(kxInt32 k) {
  return kxSignalLeading<N...>(std::make_index_sequence<sizeof...(N)>(), k);
}

template <class... N, std::size_t... K>
constexpr kxSignalType kxSignalTypeMake(const char* name, std::index_sequence<K...>) {
  return {name,
          static_cast<kxInt32>(sizeof...(N)),
          {kxSignalLeadingCall<std::make_index_sequence<K>, N...>::tag...},
          &kxSignalLeadingOf<N...>};
}

template <kxSignalName S, class... V>
inline constexpr kxSignalType kxSignalTypeOf =
    kxSignalTypeMake<kxSlotArgT<V>...>(S.text, std::make_index_sequence<sizeof...(V) + 1>());

template <kxSignalName S, bool atCreate, class... V>
void kxSignalTypes_declareOne(kxClassRecord* R, kxSignalEntry<S, atCreate, V...>) {
  static_assert(sizeof...(V) <= kxSignalMaxArgs, "a signal carries at most kxSignalMaxArgs arguments");
  kxOOP_declareSignal(R, S.text, atCreate, &kxSignalTypeOf<S, V...>);
}

template <class... E>
void kxSignalTypes_declare(kxClassRecord* R, kxSignalList<E...>) {
  (kxSignalTypes_declareOne(R, E{}), ...);
}

// Checks a connection before it is made: false, with one logged line, for a slot that can never
// run on the signal; a slot of leading arguments gets the invoker that drops the others.
bool kxSignalTypes_admit(kxSigSlot* sender, const char* signalName, const char* slotName, kxSlotFunction* function);

// The class whose signals (and its ancestors') every object shares: a chain that declares none
// below it is not checked for undeclared names. kxObject sets itself; kxSigSlot until then.
void kxSignalTypes_setSharedBase(kxClassRecord* base);

// ---- the checked emit -------------------------------------------------------------------------

// Whether an emitted argument of type A reaches a parameter declared V: the same normal form, and
// an object pointer of V's class.
template <class V, class A>
constexpr bool kxSignalArgFits() {
  using Arg = std::decay_t<A>;
  if constexpr (!std::is_same_v<kxSlotArgT<V>, kxSlotArgT<Arg>>) {
    return false;
  } else if constexpr (std::is_same_v<kxSlotArgT<V>, kxBaseClass*> && !std::is_null_pointer_v<Arg>) {
    return std::is_convertible_v<Arg, V>;
  } else {
    return true;
  }
}

template <kxSignalName S, class E, class... A>
struct kxSignalMatch {
  static constexpr bool named = false;
  static constexpr bool carries = false;
};
template <kxSignalName S, kxSignalName N, bool atCreate, class... V, class... A>
struct kxSignalMatch<S, kxSignalEntry<N, atCreate, V...>, A...> {
  static constexpr bool named = S == N;
  static constexpr bool carries = [] {
    if constexpr (S == N && sizeof...(V) == sizeof...(A)) {
      return (kxSignalArgFits<V, A>() && ...);
    } else {
      return false;
    }
  }();
};

template <kxSignalName S, class L, class... A>
struct kxSignalListMatch;
template <kxSignalName S, class... E, class... A>
struct kxSignalListMatch<S, kxSignalList<E...>, A...> {
  static constexpr bool named = (kxSignalMatch<S, E, A...>::named || ...);
  static constexpr bool carries = (kxSignalMatch<S, E, A...>::carries || ...);
};

// Over C's class chain: whether a class declares the name, and whether one does with arguments A.
template <kxSignalName S, class C, class... A>
struct kxSignalChainMatch {
  using Own = kxSignalListMatch<S, typename kxClassDef<C>::Signals, A...>;
  using Up = kxSignalChainMatch<S, typename kxClassDef<C>::Parent, A...>;
  static constexpr bool named = Own::named || Up::named;
  static constexpr bool carries = Own::carries || Up::carries;
};
template <kxSignalName S, class... A>
struct kxSignalChainMatch<S, void, A...> {
  static constexpr bool named = false;
  static constexpr bool carries = false;
};

// Emits the signal S of sender's class (see the top of this file).
//   kxSigSlot_emit<"toggled">(self, bool(self->checked));
template <kxSignalName S, class C, class... A>
requires std::is_base_of_v<kxSigSlot, C>
inline void kxSigSlot_emit(C* sender, A&&... arguments) {
  using Match = kxSignalChainMatch<S, std::remove_cv_t<C>, A...>;
  static_assert(Match::named, "no class of the sender's chain declares a signal of this name (SIGNAL entry)");
  static_assert(!Match::named || Match::carries, "the signal's declarations carry other argument types");
  kxSigSlot_emit(static_cast<kxSigSlot*>(sender), S.text, std::forward<A>(arguments)...);
}
