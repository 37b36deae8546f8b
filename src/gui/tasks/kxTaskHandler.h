// kxTaskHandler: one task of a batch, as the task dialog reads it. Applications derive their
// tasks from it; this base has no text and no messages.
#pragma once

#include "kxObject.h"

#define kxTaskHandler_METHODS(X, C)                          \
  /* The task's text, the task's own; "" when it has none. */ \
  X(C, NEW, const char*, getText)                            \
  X(C, NEW, kxInt32, getNumInformations)                     \
  X(C, NEW, kxInt32, getNumWarnings)                         \
  X(C, NEW, kxInt32, getNumErrors)

struct kxTaskHandler : kxObject {
  KX_MEMBERS(kxTaskHandler, kxObject)
};
KX_CLASS(kxTaskHandler)
