#include "kxUidGenerator.h"

#include <mutex>

namespace {
std::mutex _slock;
kxUid nextuid = 0;
}  // namespace

KX_DEFINE_CLASS(kxUidGenerator)

void kxClassDef<kxUidGenerator>::ownTable(kxClassRecord*) {
  KX_CLASS_FUNCTION(generateUid);
  KX_CLASS_FUNCTION(reset);
}

kxUid kxUidGenerator::generateUid(kxClassRecord*) {
  std::lock_guard<std::mutex> guard(_slock);
  return ++nextuid;
}

void kxUidGenerator::reset(kxClassRecord*) {
  std::lock_guard<std::mutex> guard(_slock);
  nextuid = 0;
}

kxUid kxUidGenerator_generateUid() {
  kxClassEngine<kxUidGenerator>::ensureRegistered();
  return kxCT<kxUidGenerator>()->generateUid(kxUidGeneratorClass_Instance());
}

void kxUidGenerator_reset() {
  kxClassEngine<kxUidGenerator>::ensureRegistered();
  kxCT<kxUidGenerator>()->reset(kxUidGeneratorClass_Instance());
}
