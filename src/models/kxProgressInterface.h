// kxProgressInterface: where long model reads and writes report their progress. Every operation
// does nothing here; an application derives its own class, overrides them and installs an object
// of it in the models manager. Model code talks to it through a kxProgressHandler.
#pragma once

#include "kxObject.h"

#define kxProgressInterface_METHODS(X, C)                    \
  X(C, NEW, void, setRange, kxInt32 minimum, kxInt32 maximum) \
  X(C, NEW, void, setInfoText, const char* text)             \
  X(C, NEW, void, begin)                                     \
  X(C, NEW, void, end)                                       \
  X(C, NEW, void, setRefreshInterval, kxInt32 interval)      \
  X(C, NEW, kxUInt8, canceled)                               \
  X(C, NEW, kxUInt8, progressing)                            \
  X(C, NEW, void, setValue, kxInt32 value)

struct kxProgressInterface : kxObject {
  KX_MEMBERS(kxProgressInterface, kxObject)
};
KX_CLASS(kxProgressInterface)
