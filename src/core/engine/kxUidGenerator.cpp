/*
 * Hands out uids from one mutex-guarded, process-wide counter; the counter is incremented before
 * it is returned, so the first uid after start-up or a reset is 1.
 */
#include "kxUidGenerator.h"

#include <mutex>

namespace {
std::mutex uidLock;
kxUid nextuid = 0;
}  // namespace

KX_DEFINE_CLASS(kxUidGenerator)

kxUid kxUidGenerator::generateUid(kxClassRecord*) {
  std::lock_guard<std::mutex> guard(uidLock);
  return ++nextuid;
}

void kxUidGenerator::reset(kxClassRecord*) {
  std::lock_guard<std::mutex> guard(uidLock);
  nextuid = 0;
}

