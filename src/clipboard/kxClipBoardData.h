// kxClipBoardData: the clipboard's store: the store file, the data stream over it and the type
// name of the last entry written. The store is available exactly when stream is set.
#pragma once

#include "kxBaseClass.h"

struct kxFile;
struct kxDataStream;
struct kxString;

struct kxClipBoardData : kxBaseClass {
  kxFile* file;
  kxDataStream* stream;
  kxString* typeName;

  static bool create(kxClipBoardData* self);
  static void destroy(kxClipBoardData* self);
};

KX_CLASS_INHERIT(kxClipBoardData, kxBaseClass)
