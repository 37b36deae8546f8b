// Shared checks of the lock classes.
#pragma once

#include <thread>
#include <vector>

// Four threads each add 1 to a shared counter 20000 times between lock(l) and unlock(l); the final
// count, 80000 when the locked sections exclude each other.
template <class L, class Lock, class Unlock>
long kxTestCountUnderLock(L* l, Lock lock, Unlock unlock) {
  long counter = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        lock(l);
        counter = counter + 1;
        unlock(l);
      }
    });
  }
  for (std::thread& w : workers) w.join();
  return counter;
}
