/*
 * Keeps the replaceable time source in one atomic pointer, so a swap from any thread is seen
 * whole; null means kxOS_getTime.
 */
#include "kxClock.h"

#include <atomic>

#include "kxos.h"

namespace {

std::atomic<kxClockSource> clockSource{nullptr};

}  // namespace

kxUInt64 kxClock_now() {
  kxClockSource source = clockSource.load();
  return source ? source() : static_cast<kxUInt64>(kxOS_getTime());
}

kxClockSource kxClock_setSource(kxClockSource source) { return clockSource.exchange(source); }
