// One million emissions of a signal with one int argument, connected to one and to ten receivers,
// against one million calls of as many std::function objects; prints the times (best of several
// rounds) and the ratios.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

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

}  // namespace

int main() {
  compare(1);
  compare(10);
  return 0;
}
