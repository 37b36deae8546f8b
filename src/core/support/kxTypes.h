// Basic value types shared by every module, and forward declarations of the core classes.
#pragma once

#include <cstddef>
#include <cstdint>

using kxInt8 = int8_t;
using kxUInt8 = uint8_t;
using kxInt16 = int16_t;
using kxUInt16 = uint16_t;
using kxInt32 = int32_t;
using kxUInt32 = uint32_t;
using kxInt64 = int64_t;
using kxUInt64 = uint64_t;
using kxUid = uint32_t;
using kxFloat = double;
using kxByte = uint8_t;

struct kxClassRecord;
struct kxBaseClass;
struct kxPtrSet;
struct kxDataStream;

// Every stored function pointer of the engine is kept in this erased form and cast back to its
// exact type before it is called.
using kxFuncPtr = void (*)();

// A uid-changed callback: (object, old uid, new uid).
using kxUidChangedCb = void (*)(kxBaseClass*, kxUid, kxUid);
