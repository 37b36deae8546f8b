/*
 * Checks kxDataStream's typed reads and writes over a memory device (kxBuffer on a kxByteArray,
 * which keeps an end marker after the written data) and a file device (kxFile). Golden tables pin
 * the bytes of every write, integers big-endian, writeFloat as the double in host order,
 * writeBytes reversed and writeRawBytes as given, while a table of reads checks that every failed
 * read leaves its destination untouched. Further tests cover streams without a usable device,
 * short and partial transfers, arrays grown and shrunk under a stream, which devices a stream
 * owns, cloning, and counting subclasses built with KX_TEST_COUNTING_DEVICE that must see every
 * transfer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kxBuffer.h"
#include "kxDataStream.h"
#include "kxFile.h"
#include "kxObserver.h"
#include "kxTestMemoryStream.h"
#include "kxTestShortIO.h"
#include "kxTestStreams.h"

// A device class C over Base that counts the transfers it is asked for: a subclass's own
// operations must run even where the streams take a shorter way to a plain kxBuffer or kxFile.
#define KX_TEST_COUNTING_OPERATIONS(X, C) \
  X(C, OVERRIDE, readBytes)               \
  X(C, OVERRIDE, writeBytes)
// Defines C as a subclass of Base whose readBytes and writeBytes each increment transfers and then
// forward to Base's own operation through kxSuper<C>(), so the stored bytes equal those of a plain
// Base. Nothing here initialises transfers, so every test sets it to 0 after construction.
#define KX_TEST_COUNTING_DEVICE(C, Base)                              \
  struct C : Base {                                                   \
    KX_MEMBERS(C, Base)                                               \
    kxInt32 transfers;                                                \
  };                                                                  \
  KX_CLASS(C)                                                         \
  KX_DEFINE_CLASS(C)                                                  \
  kxInt64 C::readBytes(C* self, void* destination, kxInt64 count) {   \
    ++self->transfers;                                                \
    return kxSuper<C>()->readBytes(self, destination, count);         \
  }                                                                   \
  kxInt64 C::writeBytes(C* self, const void* source, kxInt64 count) { \
    ++self->transfers;                                                \
    return kxSuper<C>()->writeBytes(self, source, count);             \
  }

// Both counting classes declare the same two overridden operations.
#define kxTestCountingBuffer_METHODS(X, C) KX_TEST_COUNTING_OPERATIONS(X, C)
// One counting class over the memory device here and one over the file device below.
KX_TEST_COUNTING_DEVICE(kxTestCountingBuffer, kxBuffer)
#define kxTestCountingFile_METHODS(X, C) KX_TEST_COUNTING_OPERATIONS(X, C)
KX_TEST_COUNTING_DEVICE(kxTestCountingFile, kxFile)

namespace {

// Copies the whole array, including the end marker a memory device keeps after the written data.
kxTestBytes bytesOf(kxByteArray* array) {
  auto* data = static_cast<kxByte*>(kxArray_getData(array));
  return kxTestBytes(data, data + kxContainer_getSize(array));
}

// Pushes one byte at a time into a new array, so a stream over it starts with exactly these bytes.
kxByteArray* makeArray(const kxTestBytes& bytes) {
  kxByteArray* array = kxByteArray_ctor(nullptr, true);
  for (kxByte b : bytes) kxArray_pushBack(array, &b);
  return array;
}

// A data stream over a memory device on its own array; both released together.
struct MemoryStream {
  kxByteArray* array;
  // Made before the constructor body runs, so the stream exists when setByteArray attaches the
  // array.
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  explicit MemoryStream(const kxTestBytes& bytes = {}) : array(makeArray(bytes)) {
    // Gives the stream a memory device over array; that device belongs to the stream.
    kxBaseStream_setByteArray(stream, array);
  }
  ~MemoryStream() {
    // The stream goes first because its device works on array; tests that release either one early
    // set the member to null beforehand.
    kxOOP_release(stream);
    kxOOP_release(array);
  }
  // The data written so far, without the end marker.
  kxTestBytes data() const {
    kxTestBytes all = bytesOf(array);
    // A stream that wrote nothing leaves the array empty, with no marker to drop.
    if (!all.empty()) all.pop_back();
    return all;
  }
};

// {0x12, 0x34} becomes "12 34"; comparing these strings makes failures print readable bytes. part
// holds two digits, a space and the zero.
std::string hex(const kxTestBytes& bytes) {
  std::string text;
  char part[4];
  for (kxByte b : bytes) {
    std::snprintf(part, sizeof part, "%02X ", b);
    text += part;
  }
  if (!text.empty()) text.pop_back();
  return text;
}

// A read of every typed operation into a destination holding a marker value; true when the
// operation failed and the destination kept the marker.
// Block reads have no width: a short one reports the bytes that came.
struct ReadCase {
  const char* name;
  // Bytes the value takes; 0 marks block reads, whose short reads return a count instead of
  // failing.
  int width;
  std::function<bool(kxDataStream*)> failsUntouched;
};

// Fills the destination with 0x5A bytes and keeps a copy; the check passes only if the read
// reported failure and every byte still equals the copy, so a failed read that wrote part of the
// value is caught.
template <class T, class Op>
ReadCase readCase(const char* name, Op op, int width = sizeof(T)) {
  // op is captured by value because the returned case outlives this call.
  return {name, width, [op](kxDataStream* s) {
            T destination;
            std::memset(&destination, 0x5A, sizeof destination);
            T marker = destination;
            bool ok = op(s, &destination);
            return !ok && std::memcmp(&destination, &marker, sizeof(T)) == 0;
          }};
}

std::vector<ReadCase> allReads() {
  // readBool runs through a kxUInt8 so the 0x5A fill and the compare act on a plain byte, not on a
  // bool holding an invalid value. Block reads count as failed when they return 0 bytes.
  return {
      readCase<kxUInt8>(
          "readBool", [](kxDataStream* s, kxUInt8* d) { return kxDataStream_readBool(s, reinterpret_cast<bool*>(d)); }),
      readCase<kxInt32>("readInt", [](kxDataStream* s, kxInt32* d) { return kxDataStream_readInt(s, d); }),
      readCase<kxUInt32>("readUInt", [](kxDataStream* s, kxUInt32* d) { return kxDataStream_readUInt(s, d); }),
      readCase<kxInt8>("readInt8", [](kxDataStream* s, kxInt8* d) { return kxDataStream_readInt8(s, d); }),
      readCase<kxUInt8>("readUInt8", [](kxDataStream* s, kxUInt8* d) { return kxDataStream_readUInt8(s, d); }),
      readCase<kxInt16>("readInt16", [](kxDataStream* s, kxInt16* d) { return kxDataStream_readInt16(s, d); }),
      readCase<kxUInt16>("readUInt16", [](kxDataStream* s, kxUInt16* d) { return kxDataStream_readUInt16(s, d); }),
      readCase<kxInt32>("readInt32", [](kxDataStream* s, kxInt32* d) { return kxDataStream_readInt32(s, d); }),
      readCase<kxUInt32>("readUInt32", [](kxDataStream* s, kxUInt32* d) { return kxDataStream_readUInt32(s, d); }),
      readCase<kxInt64>("readInt64", [](kxDataStream* s, kxInt64* d) { return kxDataStream_readInt64(s, d); }),
      readCase<kxUInt64>("readUInt64", [](kxDataStream* s, kxUInt64* d) { return kxDataStream_readUInt64(s, d); }),
      readCase<kxUid>("readUid", [](kxDataStream* s, kxUid* d) { return kxDataStream_readUid(s, d); }),
      readCase<kxFloat>("readFloat", [](kxDataStream* s, kxFloat* d) { return kxDataStream_readFloat(s, d); }),
      readCase<char>("readChar", [](kxDataStream* s, char* d) { return kxDataStream_readChar(s, d); }),
      readCase<kxUInt32>(
          "readBytes", [](kxDataStream* s, kxUInt32* d) { return kxDataStream_readBytes(s, d, 4) != 0; }, 0),
      readCase<kxUInt32>(
          "readRawBytes", [](kxDataStream* s, kxUInt32* d) { return kxDataStream_readRawBytes(s, d, 4) != 0; }, 0),
  };
}

// write returns whether every write in the case succeeded; bytes is the exact output expected,
// without the memory device's end marker.
struct WriteCase {
  const char* name;
  std::function<bool(kxDataStream*)> write;
  kxTestBytes bytes;
};

// Distinct bytes make the order visible: writeBytes stores them reversed, writeRawBytes as given.
const kxByte kAB[] = {0x01, 0x02, 0x03, 0x04};

std::vector<WriteCase> allWrites() {
  // Integers are stored big-endian in two's complement: -2 gives FF FF FF FE and 258 = 0x0102 ends
  // in 01 02. writeFloat stores the 8 bytes of the double 1.0 least significant first, while
  // writeBytes of the same double reverses them to 3F F0 first. A text is its length counting the
  // zero, then its bytes with the zero.
  return {
      {"writeBool true", [](kxDataStream* s) { return kxDataStream_writeBool(s, true); }, {0x01}},
      {"writeBool false", [](kxDataStream* s) { return kxDataStream_writeBool(s, false); }, {0x00}},
      {"writeInt 1", [](kxDataStream* s) { return kxDataStream_writeInt(s, 1); }, {0, 0, 0, 1}},
      {"writeInt -2", [](kxDataStream* s) { return kxDataStream_writeInt(s, -2); }, {0xFF, 0xFF, 0xFF, 0xFE}},
      {"writeUInt", [](kxDataStream* s) { return kxDataStream_writeUInt(s, 0xA1B2C3D4u); }, {0xA1, 0xB2, 0xC3, 0xD4}},
      {"writeInt8 -1", [](kxDataStream* s) { return kxDataStream_writeInt8(s, -1); }, {0xFF}},
      {"writeUInt8", [](kxDataStream* s) { return kxDataStream_writeUInt8(s, 0x80); }, {0x80}},
      {"writeInt16 -2", [](kxDataStream* s) { return kxDataStream_writeInt16(s, -2); }, {0xFF, 0xFE}},
      {"writeUInt16 0x1234", [](kxDataStream* s) { return kxDataStream_writeUInt16(s, 0x1234); }, {0x12, 0x34}},
      {"writeInt32", [](kxDataStream* s) { return kxDataStream_writeInt32(s, 0x01020304); }, {1, 2, 3, 4}},
      {"writeUInt32",
       [](kxDataStream* s) { return kxDataStream_writeUInt32(s, 0xFFFFFFFEu); },
       {0xFF, 0xFF, 0xFF, 0xFE}},
      {"writeInt64 258", [](kxDataStream* s) { return kxDataStream_writeInt64(s, 258); }, {0, 0, 0, 0, 0, 0, 1, 2}},
      {"writeInt64 -1", [](kxDataStream* s) { return kxDataStream_writeInt64(s, -1); }, kxTestBytes(8, 0xFF)},
      {"writeUInt64",
       [](kxDataStream* s) { return kxDataStream_writeUInt64(s, 0x0102030405060708ull); },
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {"writeUid", [](kxDataStream* s) { return kxDataStream_writeUid(s, 0x80000001u); }, {0x80, 0, 0, 1}},
      {"writeFloat 1.0 in host order",
       [](kxDataStream* s) { return kxDataStream_writeFloat(s, 1.0); },
       {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"writeChar A", [](kxDataStream* s) { return kxDataStream_writeChar(s, 'A'); }, {0x41}},
      {"writeBytes reversed", [](kxDataStream* s) { return kxDataStream_writeBytes(s, kAB, 4); }, {4, 3, 2, 1}},
      {"writeRawBytes in order", [](kxDataStream* s) { return kxDataStream_writeRawBytes(s, kAB, 4); }, {1, 2, 3, 4}},
      {"writeBytes of a double is big-endian",
       [](kxDataStream* s) {
         double one = 1.0;
         return kxDataStream_writeBytes(s, &one, sizeof one);
       },
       {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
      {"writeBytes of nothing", [](kxDataStream* s) { return kxDataStream_writeBytes(s, kAB, 0); }, {}},
      {"writeRawBytes of nothing", [](kxDataStream* s) { return kxDataStream_writeRawBytes(s, nullptr, 0); }, {}},
      {"a text: length with its zero, then the bytes",
       [](kxDataStream* s) { return kxDataStream_writeInt(s, 3) && kxDataStream_writeRawBytes(s, "ab", 3); },
       {0, 0, 0, 3, 0x61, 0x62, 0}},
  };
}

// A temporary file with the given bytes, removed by the destructor.
struct TempFile {
  std::string path;
  explicit TempFile(const kxTestBytes& bytes) {
    // mkstemp replaces the XXXXXX with a unique suffix and creates the file, so path is taken
    // after the call.
    char name[] = "/tmp/kxds-test-XXXXXX";
    int fd = mkstemp(name);
    path = name;
    // fdopen takes over fd and fclose closes both, flushing the bytes before any kxFile opens the
    // path.
    FILE* f = fdopen(fd, "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  // Removes the file even when an assertion ended the test early.
  ~TempFile() { std::remove(path.c_str()); }
};

}  // namespace

TEST(DataStream, GoldenBytesOfEveryWrite) {
  // Each case gets a fresh stream, so its bytes are compared alone.
  for (const WriteCase& c : allWrites()) {
    SCOPED_TRACE(c.name);
    MemoryStream m;
    EXPECT_TRUE(c.write(m.stream));
    // Compared as hex text so a mismatch prints both byte lists.
    EXPECT_EQ(hex(m.data()), hex(c.bytes));
  }
}

TEST(DataStream, EveryThirtyTwoBitWriteGivesTheSameBytes) {
  const std::function<bool(kxDataStream*)> writes[] = {
      [](kxDataStream* s) { return kxDataStream_writeInt(s, -123456789); },
      [](kxDataStream* s) { return kxDataStream_writeInt32(s, -123456789); },
      [](kxDataStream* s) { return kxDataStream_writeUInt(s, static_cast<kxUInt32>(-123456789)); },
      [](kxDataStream* s) { return kxDataStream_writeUInt32(s, static_cast<kxUInt32>(-123456789)); },
      [](kxDataStream* s) { return kxDataStream_writeUid(s, static_cast<kxUid>(-123456789)); },
  };
  kxTestBytes first;
  for (const auto& write : writes) {
    MemoryStream m;
    EXPECT_TRUE(write(m.stream));
    // The first result becomes the reference; all five writers must produce the same four bytes
    // for one bit pattern.
    if (first.empty()) first = m.data();
    EXPECT_EQ(m.data(), first);
  }
}

TEST(DataStream, ValuesReadBackUnchanged) {
  MemoryStream m;
  kxTestStreams_expectRoundTrip(m.stream);
}

TEST(DataStream, BlocksAndDoublesReadBackUnchanged) {
  MemoryStream m;
  const double pi = 3.14159;
  // -0.1 and pi are inexact in binary, so equal results show all 8 bytes come back bit for bit.
  ASSERT_TRUE(kxDataStream_writeFloat(m.stream, -0.1));
  ASSERT_TRUE(kxDataStream_writeBytes(m.stream, &pi, sizeof pi));
  ASSERT_TRUE(kxDataStream_writeRawBytes(m.stream, "raw", 3));
  ASSERT_TRUE(kxBaseStream_goToBegin(m.stream));
  kxFloat f = 0;
  double piBack = 0;
  // The fourth zero terminates the 3 raw bytes for EXPECT_STREQ.
  char raw[4] = {};
  EXPECT_TRUE(kxDataStream_readFloat(m.stream, &f));
  EXPECT_EQ(f, -0.1);
  // readBytes undoes the reversal of writeBytes and returns all 8 bytes.
  EXPECT_EQ(kxDataStream_readBytes(m.stream, &piBack, sizeof piBack), 8);
  EXPECT_EQ(piBack, pi);
  EXPECT_EQ(kxDataStream_readRawBytes(m.stream, raw, 3), 3);
  EXPECT_STREQ(raw, "raw");
  // The stream ends exactly after the 3 raw bytes.
  EXPECT_TRUE(kxBaseStream_isAtEnd(m.stream));
}

TEST(DataStream, BoolKeepsItsByte) {
  MemoryStream m({0x02, __bufeof__});
  bool b = false;
  ASSERT_TRUE(kxDataStream_readBool(m.stream, &b));
  kxUInt8 byte = 0;
  // memcpy reads the bool's byte as stored: readBool is expected to keep 2 rather than turn it
  // into 1.
  std::memcpy(&byte, &b, 1);
  EXPECT_EQ(byte, 2);
}

TEST(DataStream, ReadsWithoutAnOpenDeviceFailUntouched) {
  // Four streams that cannot transfer: none has no device, overClosed has a buffer never opened,
  // arrayDeleted's device has lost its array, and deviceDeleted's device is released below.
  kxDataStream* none = kxDataStream_ctor(nullptr, true);
  kxBuffer* closed = kxBuffer_ctor(nullptr, true);
  kxDataStream* overClosed = kxDataStream_ctor(nullptr, true);
  kxBaseStream_setIO(overClosed, closed);
  MemoryStream arrayDeleted({0, 0, 0, 0, 0, 0, 0, 0, 0xFF});
  // Nulling the member keeps the destructor from releasing the array a second time.
  kxOOP_release(arrayDeleted.array);
  arrayDeleted.array = nullptr;
  MemoryStream deviceDeleted({0, 0, 0, 0, 0, 0, 0, 0, 0xFF});
  kxBuffer* doomed = kxBuffer_ctor(nullptr, true);
  kxBuffer_setByteArray(doomed, deviceDeleted.array);
  kxBaseIO_open(doomed, "r");
  kxBaseStream_setIO(deviceDeleted.stream, doomed);
  // This release deletes the device while deviceDeleted's stream still has it attached.
  kxOOP_release(doomed);
  for (kxDataStream* s : {none, overClosed, arrayDeleted.stream, deviceDeleted.stream}) {
    for (const ReadCase& c : allReads()) {
      SCOPED_TRACE(c.name);
      EXPECT_TRUE(c.failsUntouched(s));
    }
    for (const WriteCase& c : allWrites()) {
      SCOPED_TRACE(c.name);
      // A memory device whose array is gone still counts as open: writing nothing succeeds.
      if (!c.bytes.empty() || s != arrayDeleted.stream) {
        EXPECT_FALSE(c.write(s));
      }
    }
  }
  // Filled with "kk" so the final check shows the failing line and string reads leave it
  // untouched.
  char line[4] = "kk";
  // A stream with no device reports being at its end and at position 0, and every seek fails.
  EXPECT_TRUE(kxBaseStream_isAtEnd(none));
  EXPECT_FALSE(kxBaseStream_goToBegin(none));
  EXPECT_FALSE(kxBaseStream_goToEnd(none));
  EXPECT_FALSE(kxBaseStream_goTo(none, 0));
  EXPECT_FALSE(kxBaseStream_goToAbs(none, 0));
  EXPECT_EQ(kxBaseStream_getPos(none), 0);
  EXPECT_EQ(kxBaseStream_readLine(none, line, sizeof line), 0);
  EXPECT_EQ(kxBaseStream_readString(none, line, sizeof line), 0);
  EXPECT_EQ(kxBaseStream_writeLine(none, "x"), 0);
  EXPECT_EQ(kxBaseStream_writeString(none, "x"), 0);
  EXPECT_STREQ(line, "kk");
  // Only these three were made directly; the MemoryStream destructors release the rest.
  for (kxBaseClass* o :
       {static_cast<kxBaseClass*>(none), static_cast<kxBaseClass*>(overClosed), static_cast<kxBaseClass*>(closed)}) {
    kxOOP_release(o);
  }
}

// Every typed read over a device holding one byte fewer than the value fails and leaves the
// destination as it was, readFloat included.
TEST(DataStream, ShortReadsLeaveDestinationsUntouched) {
  for (const ReadCase& c : allReads()) {
    // Block reads are skipped: a short one returns the bytes it got rather than failing.
    if (c.width == 0) continue;
    SCOPED_TRACE(c.name);
    // One byte fewer than the value, then the end marker, e.g. 3 bytes of 0x11 for readInt32.
    kxTestBytes bytes(static_cast<size_t>(c.width - 1), 0x11);
    bytes.push_back(__bufeof__);
    MemoryStream m(bytes);
    EXPECT_TRUE(c.failsUntouched(m.stream));
  }
}

TEST(DataStream, FileValueAtTheEndReadsBackAndThreeBytesDoNot) {
  TempFile file({'h', 'e', 'a', 'd'});
  kxFile* io = kxFile_ctor(nullptr, true);
  kxDataStream* s = kxDataStream_ctor(nullptr, true);
  kxBaseStream_setIO(s, io);
  ASSERT_TRUE(kxFile_openFile(io, file.path.c_str(), "rb+"));
  // The int goes after the 4 existing bytes, at offset 4.
  ASSERT_TRUE(kxBaseStream_goToEnd(s));
  ASSERT_TRUE(kxDataStream_writeInt(s, -42));
  ASSERT_TRUE(kxBaseStream_goToBegin(s));
  // goTo moves relative to the current position, here from 0 to 4.
  ASSERT_TRUE(kxBaseStream_goTo(s, 4));
  kxInt32 value = 0;
  EXPECT_TRUE(kxDataStream_readInt(s, &value));
  EXPECT_EQ(value, -42);

  TempFile shortFile({1, 2, 3});
  // Opening another file switches the same device, still attached to s.
  ASSERT_TRUE(kxFile_openFile(io, shortFile.path.c_str(), "rb"));
  value = 7;
  kxFloat f = 7;
  EXPECT_FALSE(kxDataStream_readInt(s, &value));
  EXPECT_EQ(value, 7);
  // Back to byte 0, so the float read also starts with only 3 bytes ahead.
  ASSERT_TRUE(kxBaseStream_goToBegin(s));
  EXPECT_FALSE(kxDataStream_readFloat(s, &f));
  EXPECT_EQ(f, 7);
  kxOOP_release(s);
  kxOOP_release(io);
}

TEST(DataStream, BlockReadsFillFromTheEnd) {
  MemoryStream full({4, 3, 2, 1, 0xFF});
  kxByte out[4] = {};
  // readBytes reverses while reading: stored 4, 3, 2, 1 come back as 1, 2, 3, 4.
  EXPECT_EQ(kxDataStream_readBytes(full.stream, out, 4), 4);
  EXPECT_EQ(kxTestBytes(out, out + 4), (kxTestBytes{1, 2, 3, 4}));

  MemoryStream cut({4, 3, 0xFF});
  kxByte partial[4] = {9, 9, 9, 9};
  EXPECT_EQ(kxDataStream_readBytes(cut.stream, partial, 4), 2);
  // With 2 bytes left, readBytes returns 2 and fills the last two slots with them reversed,
  // leaving the first two as 9.
  EXPECT_EQ(kxTestBytes(partial, partial + 4), (kxTestBytes{9, 9, 3, 4}));

  MemoryStream raw({4, 3, 0xFF});
  kxByte rawOut[4] = {9, 9, 9, 9};
  EXPECT_EQ(kxDataStream_readRawBytes(raw.stream, rawOut, 4), 2);
  // readRawBytes fills from the front in stored order instead.
  EXPECT_EQ(kxTestBytes(rawOut, rawOut + 4), (kxTestBytes{4, 3, 9, 9}));
}

TEST(DataStream, BlockCountsOutOfRange) {
  MemoryStream m({1, 2, 0xFF});
  kxByte out[2] = {9, 9};
  // Negative counts, and a null source with a nonzero count, fail before writing anything.
  EXPECT_FALSE(kxDataStream_writeBytes(m.stream, out, -1));
  EXPECT_FALSE(kxDataStream_writeRawBytes(m.stream, out, INT64_MIN));
  EXPECT_FALSE(kxDataStream_writeBytes(m.stream, nullptr, 2));
  // A zero count reads nothing and returns 0, the same as a failure.
  EXPECT_EQ(kxDataStream_readBytes(m.stream, out, 0), 0);
  EXPECT_EQ(kxDataStream_readBytes(m.stream, out, -1), 0);
  EXPECT_EQ(kxDataStream_readRawBytes(m.stream, nullptr, 2), 0);
  EXPECT_EQ(kxTestBytes(out, out + 2), (kxTestBytes{9, 9}));
  EXPECT_EQ(m.data(), (kxTestBytes{1, 2}));
  // The rejected calls moved neither data nor position.
  EXPECT_EQ(kxBaseStream_getPos(m.stream), 0);
}

TEST(DataStream, ArrayWithEarlierDataIsReadAndOverwrittenFromItsStart) {
  // A stream set on an array with data starts at position 0 and reads that data.
  MemoryStream m({0, 0, 0, 7, 0, 0, 0, 8, 0xFF});
  kxInt32 a = 0;
  kxInt32 b = 0;
  kxInt32 c = 99;
  EXPECT_TRUE(kxDataStream_readInt(m.stream, &a));
  EXPECT_TRUE(kxDataStream_readInt(m.stream, &b));
  // Only the end marker is left, so the third read fails and c keeps 99.
  EXPECT_FALSE(kxDataStream_readInt(m.stream, &c));
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
  EXPECT_EQ(c, 99);
  ASSERT_TRUE(kxBaseStream_goToBegin(m.stream));
  ASSERT_TRUE(kxDataStream_writeInt16(m.stream, -1));
  // Writing at position 0 replaces two bytes in place; the rest of the data stays.
  EXPECT_EQ(m.data(), (kxTestBytes{0xFF, 0xFF, 0, 7, 0, 0, 0, 8}));
}

TEST(DataStream, SetByteArrayStreamWritesAndReadsBack) {
  MemoryStream m;
  ASSERT_TRUE(kxDataStream_writeInt16(m.stream, 1));
  ASSERT_TRUE(kxDataStream_writeBool(m.stream, true));
  // 1 as Int16 is 00 01, true is 01, and the end marker follows the written data.
  EXPECT_EQ(bytesOf(m.array), (kxTestBytes{0x00, 0x01, 0x01, __bufeof__}));
  // The device made by setByteArray is open in "w+" mode, for reading and writing.
  EXPECT_STREQ(kxBaseIO_getOpenMode(kxBaseStream_getIO(m.stream)), "w+");
  ASSERT_TRUE(kxBaseStream_goToBegin(m.stream));
  kxInt16 value = 0;
  bool flag = false;
  EXPECT_TRUE(kxDataStream_readInt16(m.stream, &value));
  EXPECT_TRUE(kxDataStream_readBool(m.stream, &flag));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(flag);
}

// Values written one by one grow the array mostly within its room; shrinking the array under the
// stream (its last byte becomes the marker) and writing on from the end grows it again.
TEST(DataStream, AMemoryStreamGrownShrunkAndGrownAgainReadsBack) {
  MemoryStream m;
  std::vector<kxInt32> expected;
  auto writeFromEnd = [&](kxInt32 count) {
    ASSERT_TRUE(kxBaseStream_goToEnd(m.stream));
    for (kxInt32 i = 0; i < count; ++i) {
      // Index times 7919 gives the values distinct bytes beyond the lowest one.
      expected.push_back(static_cast<kxInt32>(expected.size()) * 7919);
      ASSERT_TRUE(kxDataStream_writeInt(m.stream, expected.back()));
    }
    // 4 bytes per value plus the end marker, e.g. 400001 bytes after the first 100000 values.
    EXPECT_EQ(kxContainer_getSize(m.array), static_cast<kxInt32>(expected.size()) * 4 + 1);
  };
  auto readsBack = [&] {
    ASSERT_TRUE(kxBaseStream_goToBegin(m.stream));
    kxInt32 value = 0;
    for (kxInt32 want : expected) {
      ASSERT_TRUE(kxDataStream_readInt(m.stream, &value));
      ASSERT_EQ(value, want);
    }
    EXPECT_FALSE(kxDataStream_readInt(m.stream, &value));
  };
  writeFromEnd(100000);
  readsBack();
  // 41 bytes keep 10 values plus one byte, leaving 40 bytes of data.
  ASSERT_TRUE(kxArray_resize(m.array, 4 * 10 + 1));
  expected.resize(10);
  readsBack();
  // goToEnd after shrinking must land at byte 40, so new values follow the tenth.
  writeFromEnd(3000);
  readsBack();
  ASSERT_TRUE(kxArray_resize(m.array, 4 * 3 + 1));
  expected.resize(3);
  writeFromEnd(40);
  readsBack();
  EXPECT_EQ(m.data().size(), expected.size() * 4);
}

TEST(DataStream, LinesAndStringsGoToTheDevice) {
  MemoryStream m;
  // writeLine counts the newline it adds, 4 for "one"; writeString adds no zero, so the position
  // is 4 + 3 = 7.
  EXPECT_EQ(kxBaseStream_writeLine(m.stream, "one"), 4);
  EXPECT_EQ(kxBaseStream_writeString(m.stream, "two"), 3);
  EXPECT_EQ(kxBaseStream_getPos(m.stream), 7);
  ASSERT_TRUE(kxBaseStream_goToAbs(m.stream, 0));
  char buffer[16];
  EXPECT_EQ(kxBaseStream_readLine(m.stream, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "one\n");
  EXPECT_EQ(kxBaseStream_readString(m.stream, buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "two");
  EXPECT_TRUE(kxBaseStream_goToEnd(m.stream));
  // From the end at 7, a relative move of -7 reaches 0.
  EXPECT_TRUE(kxBaseStream_goTo(m.stream, -7));
  EXPECT_EQ(kxBaseStream_getPos(m.stream), 0);
}

// Watches an object: reads null once the object has been deleted.
struct Watch {
  kxObserver* observer = kxObserver_ctor(nullptr, true);
  explicit Watch(kxBaseClass* target) { kxObserver_setPtr(observer, target); }
  ~Watch() { kxOOP_release(observer); }
  bool alive() const { return kxObserver_getPtr(observer) != nullptr; }
};

TEST(DataStream, TheStreamOwnsTheMemoryDeviceItMade) {
  MemoryStream m;
  Watch first(kxBaseStream_getIO(m.stream));
  ASSERT_TRUE(first.alive());
  // Another setByteArray deletes the device the first one made and makes a new one.
  kxBaseStream_setByteArray(m.stream, m.array);
  EXPECT_FALSE(first.alive());
  Watch second(kxBaseStream_getIO(m.stream));
  ASSERT_TRUE(second.alive());
  // Setting the current device again keeps it.
  kxBaseStream_setIO(m.stream, kxBaseStream_getIO(m.stream));
  EXPECT_TRUE(second.alive());

  kxBuffer* given = kxBuffer_ctor(nullptr, true);
  // Replacing the made device with a given one deletes the made one.
  kxBaseStream_setIO(m.stream, given);
  EXPECT_FALSE(second.alive());
  EXPECT_EQ(kxBaseStream_getIO(m.stream), given);
  // setByteArray replaces given with a newly made device, which the stream deletes along with
  // itself below.
  kxBaseStream_setByteArray(m.stream, m.array);
  Watch third(kxBaseStream_getIO(m.stream));
  kxOOP_release(m.stream);
  m.stream = nullptr;
  EXPECT_FALSE(third.alive());
  // given is no longer held by the stream and survives the stream's release, so the test releases
  // it.
  EXPECT_TRUE(kxBaseClass_getRefCount(given) == 0);
  kxOOP_release(given);
}

TEST(DataStream, StreamsNeverReleaseADeviceTheyWereGiven) {
  kxBuffer* given = kxBuffer_ctor(nullptr, true);
  Watch watch(given);
  kxDataStream* s = kxDataStream_ctor(nullptr, true);
  kxBaseStream_setIO(s, given);
  // Detaching and reattaching a given device never releases it.
  kxBaseStream_setIO(s, nullptr);
  kxBaseStream_setIO(s, given);
  kxOOP_release(s);
  // Releasing the stream leaves the given device alive; only the test's own release deletes it.
  EXPECT_TRUE(watch.alive());
  kxOOP_release(given);
  EXPECT_FALSE(watch.alive());
}

TEST(DataStream, CloneRefersToTheSameDevice) {
  MemoryStream m;
  kxDataStream* copy = static_cast<kxDataStream*>(kxBaseClass_clone(m.stream, kxDataStream_newop()));
  ASSERT_NE(copy, nullptr);
  // Both streams reach the same device object, yet their device members differ.
  EXPECT_EQ(kxBaseStream_getIO(copy), kxBaseStream_getIO(m.stream));
  EXPECT_NE(copy->device, m.stream->device);
  ASSERT_TRUE(kxDataStream_writeInt(copy, 5));
  kxOOP_release(m.stream);
  m.stream = nullptr;
  // The memory device outlives the original stream while the clone uses it, and the clone's writes
  // follow its first one in the same array.
  ASSERT_TRUE(kxDataStream_writeInt(copy, 6));
  EXPECT_EQ(m.data(), (kxTestBytes{0, 0, 0, 5, 0, 0, 0, 6}));
  kxOOP_release(copy);

  kxFile* file = kxFile_ctor(nullptr, true);
  kxDataStream* overFile = kxDataStream_ctor(nullptr, true);
  kxBaseStream_setIO(overFile, file);
  kxDataStream* fileCopy = static_cast<kxDataStream*>(kxBaseClass_clone(overFile, kxDataStream_newop()));
  EXPECT_EQ(kxBaseStream_getIO(fileCopy), file);
  // Deleting the file device leaves both streams reporting no device.
  kxOOP_release(file);
  EXPECT_EQ(kxBaseStream_getIO(fileCopy), nullptr);
  EXPECT_EQ(kxBaseStream_getIO(overFile), nullptr);
  kxOOP_release(fileCopy);
  kxOOP_release(overFile);
}

TEST(DataStream, PartialWritesFail) {
  struct Case {
    const char* name;
    kxInt64 room;
    std::function<bool(kxDataStream*)> write;
  };
  // Each room is smaller than the write needs, e.g. 7 of the 8 bytes for writeInt64 and 4 of the 8
  // for writeFloat.
  const Case cases[] = {
      {"writeInt16", 1, [](kxDataStream* s) { return kxDataStream_writeInt16(s, 1); }},
      {"writeInt", 3, [](kxDataStream* s) { return kxDataStream_writeInt(s, 1); }},
      {"writeUid", 2, [](kxDataStream* s) { return kxDataStream_writeUid(s, 1); }},
      {"writeInt64", 7, [](kxDataStream* s) { return kxDataStream_writeInt64(s, 1); }},
      {"writeFloat", 4, [](kxDataStream* s) { return kxDataStream_writeFloat(s, 1); }},
      {"writeBool", 0, [](kxDataStream* s) { return kxDataStream_writeBool(s, true); }},
      {"writeBytes", 3, [](kxDataStream* s) { return kxDataStream_writeBytes(s, kAB, 4); }},
      {"writeRawBytes", 3, [](kxDataStream* s) { return kxDataStream_writeRawBytes(s, kAB, 4); }},
  };
  // The stream starts without a device and is reused for every case.
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(kxTestShortIO_onlyWholeWritesSucceed(stream, c.room, c.write));
  }
  kxOOP_release(stream);
}

TEST(DataStream, SubclassesOfTheMemoryDeviceSeeEveryTransfer) {
  for (const WriteCase& c : allWrites()) {
    SCOPED_TRACE(c.name);
    kxByteArray* array = makeArray({});
    kxTestCountingBuffer* io = kxTestCountingBuffer_ctor(nullptr, true);
    // The counting macro leaves transfers uninitialised, so it is zeroed before use.
    io->transfers = 0;
    kxBuffer_setByteArray(io, array);
    ASSERT_TRUE(kxBaseIO_open(io, "w+"));
    kxDataStream* s = kxDataStream_ctor(nullptr, true);
    kxBaseStream_setIO(s, io);
    EXPECT_TRUE(c.write(s));
    kxTestBytes expected = c.bytes;
    // The marker is appended only once something has been written.
    if (!expected.empty()) expected.push_back(__bufeof__);
    EXPECT_EQ(bytesOf(array), expected);
    // Every non-empty write must reach the override at least once, and an empty one not at all.
    EXPECT_EQ(io->transfers > 0, !c.bytes.empty());
    const kxInt32 written = io->transfers;
    ASSERT_TRUE(kxBaseStream_goToBegin(s));
    kxUInt8 byte = 0;
    EXPECT_EQ(kxDataStream_readUInt8(s, &byte), !c.bytes.empty());
    // Reading one byte goes through the override exactly once, even when the array is empty and
    // the read fails.
    EXPECT_EQ(io->transfers, written + 1);
    kxOOP_release(s);
    kxOOP_release(io);
    kxOOP_release(array);
  }
}

// A plain file device and a subclass of it store the same bytes; the subclass's own operations
// see every transfer, and both read the first byte back.
TEST(DataStream, FilesGetTheGoldenBytesAndSubclassesSeeEveryTransfer) {
  for (bool counting : {false, true}) {
    for (const WriteCase& c : allWrites()) {
      SCOPED_TRACE(std::string(c.name) + (counting ? " (subclass)" : ""));
      TempFile file({});
      kxTestCountingFile* counter = counting ? kxTestCountingFile_ctor(nullptr, true) : nullptr;
      kxFile* io = counter ? counter : kxFile_ctor(nullptr, true);
      // The plain kxFile run has no counter to reset or check.
      if (counter) counter->transfers = 0;
      ASSERT_TRUE(kxFile_openFile(io, file.path.c_str(), "wb+"));
      kxDataStream* s = kxDataStream_ctor(nullptr, true);
      kxBaseStream_setIO(s, io);
      EXPECT_TRUE(c.write(s));
      if (counter) {
        EXPECT_EQ(counter->transfers > 0, !c.bytes.empty());
      }
      ASSERT_TRUE(kxBaseStream_goToBegin(s));
      // One spare byte: reading size + 1 must return exactly size, showing nothing extra was
      // stored; the spare is dropped before comparing.
      kxTestBytes stored(c.bytes.size() + 1);
      EXPECT_EQ(kxBaseIO_readBytes(io, stored.data(), static_cast<kxInt64>(stored.size())),
                static_cast<kxInt64>(c.bytes.size()));
      stored.pop_back();
      EXPECT_EQ(hex(stored), hex(c.bytes));
      ASSERT_TRUE(kxBaseStream_goToBegin(s));
      // Taken after the check above, so only the read below is counted.
      const kxInt32 before = counter ? counter->transfers : 0;
      kxUInt8 byte = 0;
      EXPECT_EQ(kxDataStream_readUInt8(s, &byte), !c.bytes.empty());
      // byte stays 0 when the file is empty and the read fails.
      EXPECT_EQ(byte, c.bytes.empty() ? 0 : c.bytes.front());
      if (counter) {
        EXPECT_EQ(counter->transfers, before + 1);
      }
      kxOOP_release(s);
      kxOOP_release(io);
    }
  }
}

TEST(DataStream, WritesToAFileThatRefusesThemFail) {
  TempFile file({'a'});
  kxFile* io = kxFile_ctor(nullptr, true);
  kxDataStream* s = kxDataStream_ctor(nullptr, true);
  kxBaseStream_setIO(s, io);
  // Opened read-only, so every write is refused.
  ASSERT_TRUE(kxFile_openFile(io, file.path.c_str(), "r"));
  EXPECT_FALSE(kxDataStream_writeInt(s, 1));
  EXPECT_FALSE(kxDataStream_writeChar(s, 'x'));
  EXPECT_FALSE(kxDataStream_writeRawBytes(s, "xy", 2));

  // /dev/full opens for writing but fails every write for lack of space.
  ASSERT_TRUE(kxFile_openFile(io, "/dev/full", "w"));
  // 64 KiB, more than a usual stdio buffer, so the failure can show within the call instead of at
  // a later flush.
  std::vector<char> block(1 << 16, 'x');
  EXPECT_FALSE(kxDataStream_writeRawBytes(s, block.data(), static_cast<kxInt64>(block.size())));
  kxOOP_release(s);
  kxOOP_release(io);
}
