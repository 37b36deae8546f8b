// kxProgressHandler: the progress sink model code makes for one read or write. At creation it
// takes the progress interface of the current models manager (the do-nothing default while
// progress is switched off) and forwards every call to it; going away, it ends the progress. The
// interface is watched weakly, so a handler never calls one that is gone.
#pragma once

#include "kxProgressInterface.h"

struct kxObserver;

#define kxProgressHandler_METHODS(X, C) \
  X(C, OVERRIDE, create)                \
  X(C, OVERRIDE, destroy)               \
  X(C, OVERRIDE, setRange)              \
  X(C, OVERRIDE, setInfoText)           \
  X(C, OVERRIDE, begin)                 \
  X(C, OVERRIDE, end)                   \
  X(C, OVERRIDE, setRefreshInterval)    \
  X(C, OVERRIDE, canceled)              \
  X(C, OVERRIDE, progressing)           \
  X(C, OVERRIDE, setValue)

#define kxProgressHandler_FIELDS(X, C) X(C, WEAK, kxProgressInterface, target)
struct kxProgressHandler : kxProgressInterface {
  KX_MEMBERS(kxProgressHandler, kxProgressInterface)
  KX_FIELDS(kxProgressHandler)
};
KX_CLASS(kxProgressHandler)
