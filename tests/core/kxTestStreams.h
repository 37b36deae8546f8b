// Checks shared by the tests of the typed streams, written once against the typed operations
// that kxDataStream and kxTextStream have in common.
#pragma once

#include <gtest/gtest.h>

#include <climits>

#include "kxBaseStream.h"

// Writes a value through each typed operation, rewinds, reads them all back and expects each
// value unchanged. The values are ones that every stream form carries exactly.
template <class S>
void kxTestStreams_expectRoundTrip(S* s) {
  auto* vt = kxVT(s);
  ASSERT_TRUE(vt->writeBool(s, true) && vt->writeInt(s, INT32_MIN) && vt->writeUInt(s, UINT32_MAX) &&
              vt->writeInt8(s, INT8_MIN) && vt->writeUInt8(s, UINT8_MAX) && vt->writeInt16(s, INT16_MIN) &&
              vt->writeUInt16(s, UINT16_MAX) && vt->writeInt32(s, -5) && vt->writeUInt32(s, 5) &&
              vt->writeInt64(s, INT64_MIN) && vt->writeUInt64(s, UINT64_MAX - 1) && vt->writeUid(s, 0xDEADBEEF) &&
              vt->writeFloat(s, -0.5) && vt->writeChar(s, 'z'));
  ASSERT_TRUE(kxBaseStream_goToBegin(s));
  bool b = false;
  kxInt32 i32 = 0;
  kxUInt32 u32 = 0;
  kxInt8 i8 = 0;
  kxUInt8 u8 = 0;
  kxInt16 i16 = 0;
  kxUInt16 u16 = 0;
  kxInt64 i64 = 0;
  kxUInt64 u64 = 0;
  kxUid uid = 0;
  kxFloat f = 0;
  char c = 0;
  EXPECT_TRUE(vt->readBool(s, &b) && b);
  EXPECT_TRUE(vt->readInt(s, &i32) && i32 == INT32_MIN);
  EXPECT_TRUE(vt->readUInt(s, &u32) && u32 == UINT32_MAX);
  EXPECT_TRUE(vt->readInt8(s, &i8) && i8 == INT8_MIN);
  EXPECT_TRUE(vt->readUInt8(s, &u8) && u8 == UINT8_MAX);
  EXPECT_TRUE(vt->readInt16(s, &i16) && i16 == INT16_MIN);
  EXPECT_TRUE(vt->readUInt16(s, &u16) && u16 == UINT16_MAX);
  EXPECT_TRUE(vt->readInt32(s, &i32) && i32 == -5);
  EXPECT_TRUE(vt->readUInt32(s, &u32) && u32 == 5u);
  EXPECT_TRUE(vt->readInt64(s, &i64) && i64 == INT64_MIN);
  EXPECT_TRUE(vt->readUInt64(s, &u64) && u64 == UINT64_MAX - 1);
  EXPECT_TRUE(vt->readUid(s, &uid) && uid == 0xDEADBEEF);
  EXPECT_TRUE(vt->readFloat(s, &f) && f == -0.5);
  EXPECT_TRUE(vt->readChar(s, &c) && c == 'z');
  EXPECT_TRUE(kxBaseStream_isAtEnd(s));
}
