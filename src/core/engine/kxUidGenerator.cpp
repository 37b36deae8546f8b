#include "kxUidGenerator.h"

#include <mutex>

namespace {
std::mutex _slock;
kxUid nextuid = 0;
}  // namespace

KX_DEFINE_CLASS(kxUidGenerator)

kxUid kxUidGenerator::generateUid(kxClassRecord*) {
  std::lock_guard<std::mutex> guard(_slock);
  return ++nextuid;
}

void kxUidGenerator::reset(kxClassRecord*) {
  std::lock_guard<std::mutex> guard(_slock);
  nextuid = 0;
}

