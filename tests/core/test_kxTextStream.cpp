/*
 * Tests a stream that writes values as text lines and reads them back, over a byte array in
 * memory. The TextStream helper fills the array with the given contents plus an end marker,
 * attaches it, and drops that marker when reporting the text. Writes are checked against golden
 * text, against a stream with no device or a closed buffer, and against a device with too little
 * room; reads are checked for parsing, for truncation to the destination's width and for long
 * lines taken in pieces. Unsigned integers carry a trailing "d" and signed ones don't; numbers end
 * with a newline, while byte and char writes add nothing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kxBuffer.h"
#include "kxTestShortIO.h"
#include "kxTestStreams.h"
#include "kxTextStream.h"

namespace {

// A text stream over a memory device on its own array; both released together.
struct TextStream {
  kxByteArray* array = kxByteArray_ctor(nullptr, true);
  kxTextStream* stream = kxTextStream_ctor(nullptr, true);
  explicit TextStream(const std::string& contents = "") {
    // Each character is pushed by address as a one-byte element.
    for (char c : contents) kxArray_pushBack(array, &c);
    // The end marker is added only for non-empty contents, so an empty TextStream starts with a
    // zero-size array and writes begin at its start.
    if (!contents.empty()) kxArray_pushBack(array, &__bufeof__);
    kxBaseStream_setByteArray(stream, array);
  }
  ~TextStream() {
    kxOOP_release(stream);
    kxOOP_release(array);
  }
  // The text written so far, without the end marker.
  std::string text() const {
    const auto* data = static_cast<const char*>(kxArray_getData(array));
    kxInt32 size = kxContainer_getSize(array);
    // The last byte is the end marker: after writing -7 the array holds "-7\n" plus the marker,
    // size 4, and the text is the first 3 bytes.
    return size > 0 ? std::string(data, static_cast<size_t>(size - 1)) : std::string();
  }
};

struct TextStreamWriteCase {
  const char* name;
  std::function<bool(kxTextStream*)> write;
  const char* text;
};

std::vector<TextStreamWriteCase> allWritesTextStream() {
  // Unsigned 64-bit values and uids are printed as signed, so 2^63 and 0x80000000 come out
  // negative; floats keep six significant digits and switch to exponent form for 1e8.
  return {
      {"writeInt -7", [](kxTextStream* s) { return kxTextStream_writeInt(s, -7); }, "-7\n"},
      {"writeInt32", [](kxTextStream* s) { return kxTextStream_writeInt32(s, INT32_MIN); }, "-2147483648\n"},
      {"writeUInt 5", [](kxTextStream* s) { return kxTextStream_writeUInt(s, 5); }, "5d\n"},
      {"writeUInt32", [](kxTextStream* s) { return kxTextStream_writeUInt32(s, UINT32_MAX); }, "4294967295d\n"},
      {"writeUInt8 255", [](kxTextStream* s) { return kxTextStream_writeUInt8(s, 255); }, "255d\n"},
      {"writeInt8 of the byte 255", [](kxTextStream* s) { return kxTextStream_writeInt8(s, static_cast<kxInt8>(255)); },
       "-1\n"},
      {"writeInt16", [](kxTextStream* s) { return kxTextStream_writeInt16(s, -2); }, "-2\n"},
      {"writeUInt16", [](kxTextStream* s) { return kxTextStream_writeUInt16(s, 65535); }, "65535d\n"},
      {"writeInt64 2^40", [](kxTextStream* s) { return kxTextStream_writeInt64(s, kxInt64{1} << 40); },
       "1099511627776\n"},
      {"writeUInt64 2^63 is written negative",
       [](kxTextStream* s) { return kxTextStream_writeUInt64(s, kxUInt64{1} << 63); }, "-9223372036854775808\n"},
      {"writeUid 2^31 is written negative", [](kxTextStream* s) { return kxTextStream_writeUid(s, 0x80000000u); },
       "-2147483648\n"},
      {"writeBool", [](kxTextStream* s) { return kxTextStream_writeBool(s, true); }, "1\n"},
      {"writeFloat 0.1", [](kxTextStream* s) { return kxTextStream_writeFloat(s, 0.1); }, "0.1\n"},
      {"writeFloat 1e8", [](kxTextStream* s) { return kxTextStream_writeFloat(s, 1e8); }, "1e+08\n"},
      {"writeFloat keeps six digits", [](kxTextStream* s) { return kxTextStream_writeFloat(s, 1.2345678); },
       "1.23457\n"},
      {"writeBytes in their own order", [](kxTextStream* s) { return kxTextStream_writeBytes(s, "abc", 3); }, "abc"},
      {"writeRawBytes", [](kxTextStream* s) { return kxTextStream_writeRawBytes(s, "abc", 3); }, "abc"},
      {"writeChar", [](kxTextStream* s) { return kxTextStream_writeChar(s, 'q'); }, "q"},
  };
}

// A read into a destination of type T that starts as 77, reporting the destination afterwards.
template <class T, class Read>
std::function<bool(kxTextStream*, kxInt64*)> reader(Read read) {
  return [read](kxTextStream* s, kxInt64* out) {
    // The destination starts at 77, so a failing read that leaves it alone reports 77; the value
    // is widened to kxInt64 so all cases share one type.
    T value = 77;
    const bool ok = read(s, &value);
    *out = value;
    return ok;
  };
}

}  // namespace

TEST(TextStream, GoldenTextOfEveryWrite) {
  for (const TextStreamWriteCase& c : allWritesTextStream()) {
    SCOPED_TRACE(c.name);
    // A fresh empty stream per case makes the text exactly that one write's output.
    TextStream t;
    EXPECT_TRUE(c.write(t.stream));
    EXPECT_EQ(t.text(), c.text);
  }
}

// One stream has no device at all, the other has a buffer that was never opened; every write must
// fail on both.
TEST(TextStream, EveryWriteFailsWithoutAnOpenDevice) {
  kxTextStream* none = kxTextStream_ctor(nullptr, true);
  kxBuffer* closed = kxBuffer_ctor(nullptr, true);
  kxTextStream* overClosed = kxTextStream_ctor(nullptr, true);
  kxBaseStream_setIO(overClosed, closed);
  for (kxTextStream* s : {none, overClosed}) {
    for (const TextStreamWriteCase& c : allWritesTextStream()) {
      SCOPED_TRACE(c.name);
      EXPECT_FALSE(c.write(s));
    }
    EXPECT_FALSE(kxTextStream_writeRawBytes(s, "abc", 3));
  }
  kxOOP_release(none);
  kxOOP_release(overClosed);
  kxOOP_release(closed);
}

TEST(TextStream, ValuesReadBack) {
  TextStream t;
  kxTestStreams_expectRoundTrip(t.stream);
}

TEST(TextStream, DoublesKeepSixSignificantDigits) {
  TextStream t;
  // Writing keeps only "1.23457", so reading back gives exactly the double 1.23457: the loss
  // happens in the text, not in the read.
  ASSERT_TRUE(kxTextStream_writeFloat(t.stream, 1.2345678));
  ASSERT_TRUE(kxBaseStream_goToBegin(t.stream));
  kxFloat f = 0;
  EXPECT_TRUE(kxTextStream_readFloat(t.stream, &f));
  EXPECT_EQ(f, 1.23457);
}

TEST(TextStream, ReadsOfLines) {
  struct Case {
    const char* name;
    const char* contents;
    std::function<bool(kxTextStream*, kxInt64*)> read;
    bool ok;
    kxInt64 value;
  };
  auto readInt = reader<kxInt32>([](kxTextStream* s, kxInt32* v) { return kxTextStream_readInt(s, v); });
  auto readUInt = reader<kxUInt32>([](kxTextStream* s, kxUInt32* v) { return kxTextStream_readUInt(s, v); });
  auto readUInt8 = reader<kxUInt8>([](kxTextStream* s, kxUInt8* v) { return kxTextStream_readUInt8(s, v); });
  auto readInt16 = reader<kxInt16>([](kxTextStream* s, kxInt16* v) { return kxTextStream_readInt16(s, v); });
  auto readBoolByte =
      reader<kxUInt8>([](kxTextStream* s, kxUInt8* v) { return kxTextStream_readBool(s, reinterpret_cast<bool*>(v)); });
  // readUInt accepts the number with or without its "d"; an empty device, an empty line or a word
  // fails and leaves 77; a last line without newline still parses; readBool stores the parsed
  // number's byte, 2; 257 into 8 bits keeps 1 (257 = 256 + 1) and 65537 into 16 bits keeps 1.
  const Case cases[] = {
      {"readUInt without the letter", "5\n", readUInt, true, 5},
      {"readUInt with the letter", "5d\n", readUInt, true, 5},
      {"readInt at the end of the device", "", readInt, false, 77},
      {"readInt of an empty line", "\n", readInt, false, 77},
      {"readInt of a word", "abc\n", readInt, false, 77},
      {"readInt of a last line without newline", "12", readInt, true, 12},
      {"readBool stores the byte 2", "2\n", readBoolByte, true, 2},
      {"readUInt8 keeps the low 8 bits", "257d\n", readUInt8, true, 1},
      {"readInt16 keeps the low 16 bits", "65537\n", readInt16, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextStream t(c.contents);
    kxInt64 value = 0;
    EXPECT_EQ(c.read(t.stream, &value), c.ok);
    EXPECT_EQ(value, c.value);
  }
}

TEST(TextStream, LongLinesAreReadInPieces) {
  // The line "7", 30 spaces, "9" yields two numbers from two reads, so a read takes a bounded
  // piece of a line rather than the whole line.
  TextStream t("7" + std::string(30, ' ') + "9\n");
  kxInt32 first = 0;
  kxInt32 second = 0;
  EXPECT_TRUE(kxTextStream_readInt(t.stream, &first));
  EXPECT_TRUE(kxTextStream_readInt(t.stream, &second));
  EXPECT_EQ(first, 7);
  EXPECT_EQ(second, 9);

  TextStream small("-5" + std::string(20, ' ') + "3\n");
  kxInt8 pieces[2] = {};
  EXPECT_TRUE(kxTextStream_readInt8(small.stream, &pieces[0]));
  // The first readInt8 stops after 15 bytes, inside the 20 spaces, and the second read picks up
  // the 3 from there.
  EXPECT_EQ(kxBaseStream_getPos(small.stream), 15);
  EXPECT_TRUE(kxTextStream_readInt8(small.stream, &pieces[1]));
  EXPECT_EQ(pieces[0], -5);
  EXPECT_EQ(pieces[1], 3);
}

TEST(TextStream, BlocksAndCharacters) {
  TextStream t("xyz\n");
  char buffer[4] = {};
  EXPECT_EQ(kxTextStream_readBytes(t.stream, buffer, 2), 2);
  EXPECT_EQ(std::string(buffer, 2), "xy");
  // Asked for 10 bytes, the raw read returns only the 2 left before the end marker, "z\n".
  EXPECT_EQ(kxTextStream_readRawBytes(t.stream, buffer, 10), 2);
  EXPECT_EQ(std::string(buffer, 2), "z\n");
  char c = 'k';
  // At the end readChar fails and leaves the character unchanged.
  EXPECT_FALSE(kxTextStream_readChar(t.stream, &c));
  EXPECT_EQ(c, 'k');
  // A negative count reads nothing and a negative write fails, while a zero-length write succeeds.
  EXPECT_EQ(kxTextStream_readBytes(t.stream, buffer, -1), 0);
  EXPECT_FALSE(kxTextStream_writeBytes(t.stream, "ab", -1));
  EXPECT_TRUE(kxTextStream_writeBytes(t.stream, "ab", 0));
  EXPECT_TRUE(kxBaseStream_goToBegin(t.stream));
  // After the failed and empty writes the start still reads 'x'.
  EXPECT_TRUE(kxTextStream_readChar(t.stream, &c));
  EXPECT_EQ(c, 'x');
}

TEST(TextStream, PartialWritesFail) {
  struct Case {
    const char* name;
    kxInt64 room;
    std::function<bool(kxTextStream*)> write;
  };
  // Each room is one byte short of the text the golden table gives: "-7\n" and "5d\n" need 3 and
  // get 2, "0.1\n" needs 4 and gets 3, "abc" needs 3 and gets 2, and one char gets 0.
  const Case cases[] = {
      {"writeInt", 2, [](kxTextStream* s) { return kxTextStream_writeInt(s, -7); }},
      {"writeUInt", 2, [](kxTextStream* s) { return kxTextStream_writeUInt(s, 5); }},
      {"writeFloat", 3, [](kxTextStream* s) { return kxTextStream_writeFloat(s, 0.1); }},
      {"writeBytes", 2, [](kxTextStream* s) { return kxTextStream_writeBytes(s, "abc", 3); }},
      {"writeRawBytes", 2, [](kxTextStream* s) { return kxTextStream_writeRawBytes(s, "abc", 3); }},
      {"writeChar", 0, [](kxTextStream* s) { return kxTextStream_writeChar(s, 'a'); }},
  };
  kxTextStream* stream = kxTextStream_ctor(nullptr, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(kxTestShortIO_onlyWholeWritesSucceed(stream, c.room, c.write));
  }
  kxOOP_release(stream);
}
