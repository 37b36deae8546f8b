#include "kxSignalTypes.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <shared_mutex>

#include "kxLc.h"

namespace {

std::atomic<kxClassRecord*> sharedBase{nullptr};

// The invokers of the slots connected by their leading arguments, by function and tag: the
// invoker that drops the other arguments calls them through these.
std::shared_mutex slotInvokersLock;
std::map<std::pair<kxFuncPtr, const void*>, kxSlotInvoker>& slotInvokers() {
  static std::map<std::pair<kxFuncPtr, const void*>, kxSlotInvoker> invokers;
  return invokers;
}

void rememberInvoker(const kxSlotFunction& function) {
  std::unique_lock hold(slotInvokersLock);
  slotInvokers().emplace(std::make_pair(function.function, function.tag), function.invoke);
}

// Calls visit with each argument list of the name declared in the record's chain, until it
// answers true; whether one did.
template <class Visit>
bool anyDeclared(kxClassRecord* record, const char* name, Visit visit) {
  for (; record; record = record->parent) {
    for (const kxSignalType* const* type = record->signalTypes; type && *type; ++type) {
      if (std::strcmp((*type)->name, name) == 0 && visit(*type)) return true;
    }
  }
  return false;
}

// Whether a class of the chain below the shared base (and below kxSigSlot) declares a signal.
bool declaresOwnSignals(kxClassRecord* record) {
  kxClassRecord* base = sharedBase.load();
  for (; record && record != base && record != kxSigSlotClass_Instance(); record = record->parent) {
    if (record->signalNames && *record->signalNames) return true;
  }
  return false;
}

// Connecting a name the class does not declare works, as the signal is made on first connect,
// but is worth a word: a misspelt name is connected to a signal nobody emits.
void checkUndeclared(kxSigSlot* sender, const char* signalName) {
  if (declaresOwnSignals(sender->classRecord)) kxSigSlot_checkDeclared(sender, signalName, "connect");
}

// A slot of the first k arguments of a declared list gets that list's invoker that drops the
// others, and its tag, so emissions of the whole list reach it.
bool admitLeading(kxSigSlot* sender, const char* signalName, kxSlotFunction* function) {
  return anyDeclared(sender->classRecord, signalName, [&](const kxSignalType* type) {
    for (kxInt32 k = 0; k < type->count; ++k) {
      if (type->tags[k] != function->tag) continue;
      rememberInvoker(*function);
      function->invoke = type->leading(k);
      function->tag = type->tags[type->count];
      return function->invoke != nullptr;
    }
    return false;
  });
}

}  // namespace

kxSlotInvoker kxSignalTypes_slotInvoker(kxFuncPtr function, const void* tag) {
  std::shared_lock hold(slotInvokersLock);
  auto found = slotInvokers().find(std::make_pair(function, tag));
  return found == slotInvokers().end() ? nullptr : found->second;
}

void kxSignalTypes_setSharedBase(kxClassRecord* base) { sharedBase.store(base); }

bool kxSignalTypes_admit(kxSigSlot* sender, const char* signalName, const char* slotName, kxSlotFunction* function) {
  if (!sender || !signalName || !function || !function->function) return true;
  bool named = anyDeclared(sender->classRecord, signalName, [](const kxSignalType*) { return true; });
  if (!named) {
    checkUndeclared(sender, signalName);
    return true;
  }
  const void* tag = function->tag;
  if (anyDeclared(sender->classRecord, signalName,
                  [&](const kxSignalType* type) { return type->tags[type->count] == tag; })) {
    return true;
  }
  if (admitLeading(sender, signalName, function)) return true;
  kxLc_log(
      "kxSigSlot -> Error: the slot \"%s\" cannot be connected to the signal \"%s\" of class %s: it takes other "
      "arguments than the signal carries\n",
      slotName ? slotName : "", signalName, sender->classRecord->name);
  return false;
}
