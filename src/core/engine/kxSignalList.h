// The signals a class's list declares, as types: each SIGNAL entry names the signal and the types
// of the arguments its emitters pass, so emitting can be checked where the sender's class is
// known, and connecting where it is not (kxSignalTypes.h).
#pragma once

#include <cstddef>

// A signal's name as a template argument: kxSignalEntry<"toggled", false, bool>.
template <std::size_t n>
struct kxSignalName {
  char text[n];
  constexpr kxSignalName(const char (&name)[n]) {
    for (std::size_t i = 0; i < n; ++i) text[i] = name[i];
  }
  template <std::size_t m>
  constexpr bool operator==(const kxSignalName<m>& other) const {
    if (m != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (text[i] != other.text[i]) return false;
    }
    return true;
  }
};

// One SIGNAL (atCreate false) or SIGNAL_AT_CREATE entry.
template <kxSignalName N, bool atCreate, class... V>
struct kxSignalEntry {};

// A class's entries in list order; a list grows entry by entry (list + entry).
template <class... E>
struct kxSignalList {};

template <class... E, class F>
constexpr kxSignalList<E..., F> operator+(kxSignalList<E...>, F) {
  return {};
}
