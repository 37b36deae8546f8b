// kxClipBoardData: the clipboard's store: the store file, the data stream over it and the type
// name of the last entry written. The store is available exactly when stream is set.
#pragma once

#include "kxBaseClass.h"

struct kxFile;
struct kxDataStream;
struct kxString;

#define kxClipBoardData_METHODS(X, C)

#define kxClipBoardData_FIELDS(X, C)                                                        \
  X(C, OWN, kxString, typeName)                                                             \
  /* Both belong to the clipboard manager, which closes them and deletes the store file. */ \
  X(C, LINK, kxFile, file)                                                                  \
  X(C, LINK, kxDataStream, stream)
struct kxClipBoardData : kxBaseClass {
  KX_MEMBERS(kxClipBoardData, kxBaseClass)
  KX_FIELDS(kxClipBoardData)
};

KX_CLASS(kxClipBoardData)
