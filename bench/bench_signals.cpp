// One million emissions of a signal with one int argument, connected to one and to ten receivers,
// against one million calls of as many std::function objects; prints the times (best of several
// rounds) and the ratios. Then the bytes and allocations a connection costs: between pairs of
// objects, and from one sender to many receivers.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "kxMemBench.h"
#include "kxSigSlot.h"

namespace {

constexpr int kxCalls = 1000000;
constexpr int kxRounds = 7;
volatile kxInt64 total = 0;

struct kxBenchReceiver : kxSigSlot {
  static void slotAdd(kxBenchReceiver*, kxInt32 value) { total = total + value; }
};

template <class F>
double bestSeconds(F work) {
  double best = 1e9;
  for (int round = 0; round < kxRounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// Times emissions to `receivers` receivers against calls of as many std::function objects.
void compare(int receivers) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  std::vector<kxSigSlot*> connected;
  std::vector<std::function<void(kxInt32)>> calls;
  for (int i = 0; i < receivers; ++i) {
    auto* receiver = static_cast<kxBenchReceiver*>(kxSigSlot_ctor(nullptr, true));
    kxSigSlot_connect(sender, "valueChanged", receiver, "slotAdd", &kxBenchReceiver::slotAdd);
    connected.push_back(receiver);
    calls.emplace_back([](kxInt32 value) { total = total + value; });
  }
  double emit = bestSeconds([&] {
    for (int i = 0; i < kxCalls; ++i) kxSigSlot_emit(sender, "valueChanged", i);
  });
  double call = bestSeconds([&] {
    for (int i = 0; i < kxCalls; ++i) {
      for (const auto& f : calls) f(i);
    }
  });
  std::printf("%2d receiver(s): emit %7.2f ms (%5.1f ns each), std::function %7.2f ms (%5.1f ns), ratio %.2f\n",
              receivers, emit * 1e3, emit * 1e9 / kxCalls, call * 1e3, call * 1e9 / kxCalls, emit / call);
  for (kxSigSlot* receiver : connected) kxOOP_release(receiver);
  kxOOP_release(sender);
}

constexpr int kxConnections = 10000;

std::vector<kxSigSlot*> newObjects(int count) {
  std::vector<kxSigSlot*> made;
  for (int i = 0; i < count; ++i) made.push_back(kxSigSlot_ctor(nullptr, true));
  return made;
}

// Each sender i connected to receiver i (pairs), or every receiver to one sender.
void measureConnections(bool pairs) {
  std::vector<kxSigSlot*> senders = newObjects(pairs ? kxConnections : 1);
  std::vector<kxSigSlot*> receivers = newObjects(kxConnections);
  kxMemBenchLive before = kxMemBench_live();
  for (int i = 0; i < kxConnections; ++i) {
    kxSigSlot* sender = senders[pairs ? size_t(i) : 0];
    auto* receiver = static_cast<kxBenchReceiver*>(receivers[size_t(i)]);
    kxSigSlot_connect(sender, "valueChanged", receiver, "slotAdd", &kxBenchReceiver::slotAdd);
  }
  kxMemBench_print(pairs ? "per connection (pairs)" : "per connection (one sender)", before, kxConnections);
  for (kxSigSlot* o : receivers) kxOOP_release(o);
  for (kxSigSlot* o : senders) kxOOP_release(o);
}

}  // namespace

int main() {
  compare(1);
  compare(10);
  measureConnections(true);
  measureConnections(false);
  return 0;
}
