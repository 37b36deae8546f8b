// One million emissions of a signal with one connected slot and one int argument, against one
// million calls through a std::function; prints both times and their ratio.
#include <chrono>
#include <cstdio>
#include <functional>

#include "kxSigSlot.h"

namespace {

constexpr int kxCalls = 1000000;
volatile kxInt64 total = 0;

struct kxBenchReceiver : kxSigSlot {
  static void slotAdd(kxBenchReceiver*, kxInt32 value) { total = total + value; }
};

template <class F>
double seconds(F work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  auto* receiver = static_cast<kxBenchReceiver*>(kxSigSlot_ctor(nullptr, true));
  kxSigSlot_connect(sender, "valueChanged", receiver, "slotAdd", &kxBenchReceiver::slotAdd);
  std::function<void(kxInt32)> call = [](kxInt32 value) { total = total + value; };

  double best[2] = {1e9, 1e9};
  for (int round = 0; round < 5; ++round) {
    best[0] = std::min(best[0], seconds([&] {
                         for (int i = 0; i < kxCalls; ++i) kxSigSlot_emit(sender, "valueChanged", i);
                       }));
    best[1] = std::min(best[1], seconds([&] {
                         for (int i = 0; i < kxCalls; ++i) call(i);
                       }));
  }
  std::printf("emit:          %8.2f ms (%.1f ns per emission)\n", best[0] * 1e3, best[0] * 1e9 / kxCalls);
  std::printf("std::function: %8.2f ms (%.1f ns per call)\n", best[1] * 1e3, best[1] * 1e9 / kxCalls);
  std::printf("ratio emit/std::function: %.1f\n", best[0] / best[1]);
  kxOOP_release(receiver);
  kxOOP_release(sender);
  return 0;
}
