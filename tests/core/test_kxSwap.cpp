/*
 * Checks the byte-order swaps for 16-, 32- and 64-bit values: each reverses the bytes, the signed
 * forms give the swapped bits read as signed, and swapping twice restores any value. For example
 * the 16-bit 0x0080 swaps to 0x8000, which is -32768.
 */
#include <gtest/gtest.h>

#include "kxSwap.h"

TEST(KxSwap, ReversesByteOrder) {
  EXPECT_EQ(kxSwap_kxUInt16(0x1234u), 0x3412u);
  EXPECT_EQ(kxSwap_kxUInt32(0x12345678u), 0x78563412u);
  EXPECT_EQ(kxSwap_kxUInt64(0x0102030405060708ull), 0x0807060504030201ull);
  EXPECT_EQ(kxSwap_kxInt32(0x12345678), 0x78563412);
  EXPECT_EQ(kxSwap_kxInt64(0x0102030405060708ll), 0x0807060504030201ll);
}

TEST(KxSwap, SignedFormsSignExtend) {
  EXPECT_EQ(kxSwap_kxInt16(0x0080), static_cast<kxInt16>(-32768));
  EXPECT_EQ(kxSwap_kxInt16(static_cast<kxInt16>(0xff00)), 0x00ff);
  EXPECT_EQ(kxSwap_kxInt16(-2), static_cast<kxInt16>(0xfeff));
  EXPECT_EQ(kxSwap_kxInt32(0x80), INT32_MIN);
  EXPECT_EQ(kxSwap_kxInt64(0x80), INT64_MIN);
}

TEST(KxSwap, TwiceIsIdentity) {
  // Zero, -1 and the extremes cover all-zero, all-one and sign-bit patterns.
  const kxInt64 values[] = {0, 1, -1, 0x1122334455667788ll, INT64_MIN, INT64_MAX};
  for (kxInt64 v : values) {
    EXPECT_EQ(kxSwap_kxInt64(kxSwap_kxInt64(v)), v);
    EXPECT_EQ(kxSwap_kxUInt64(kxSwap_kxUInt64(static_cast<kxUInt64>(v))), static_cast<kxUInt64>(v));
    EXPECT_EQ(kxSwap_kxInt32(kxSwap_kxInt32(static_cast<kxInt32>(v))), static_cast<kxInt32>(v));
    // The narrowing casts keep low bits only: 0x1122334455667788 becomes 0x7788 as 16 bits.
    EXPECT_EQ(kxSwap_kxInt16(kxSwap_kxInt16(static_cast<kxInt16>(v))), static_cast<kxInt16>(v));
  }
}
