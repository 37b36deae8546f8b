// kxClipBoardData: the clipboard's store: the store file, the data stream over it and the type
// name of the last entry written. The store is available exactly when stream is set.
#pragma once

#include "kxBaseClass.h"

struct kxFile;
struct kxDataStream;
struct kxString;

#define kxClipBoardData_METHODS(X, C) \
  X(C, OVERRIDE, create)              \
  X(C, OVERRIDE, destroy)

struct kxClipBoardData : kxBaseClass {
  KX_MEMBERS(kxClipBoardData, kxBaseClass)
  kxFile* file;
  kxDataStream* stream;
  kxString* typeName;
};

KX_CLASS(kxClipBoardData)
