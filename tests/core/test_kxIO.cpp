/*
 * Tests the kx I/O devices: a base device, a file device and a memory buffer device over a byte
 * array. Helpers build byte arrays, per-test temporary folders and a memory device opened in "w+"
 * over its own array. Each test drives the shared kxBaseIO calls and compares returned counts,
 * positions and the array's bytes. A memory device keeps a marker byte after its data, so expected
 * contents are built with withMarker. The temporary-name tests point TMPDIR at a fresh folder and
 * check the per-process folder that kxFile_tmpFile makes; one of them forks a child.
 */
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kxBuffer.h"
#include "kxFile.h"
#include "kxLockedTemp.h"
#include "kxObserver.h"
#include "kxString.h"
#include "kxTestFreshProcess.h"
#include "kxTestMemoryStream.h"
#include "kxTestPreparedNames.h"
#include "kxTestScopedEnv.h"

namespace {

// Copies the array's current bytes, with the length taken from the container, so tests compare by
// value, marker byte included.
kxTestBytes ioBytesOf(kxByteArray* array) {
  auto* data = static_cast<kxByte*>(kxArray_getData(array));
  return kxTestBytes(data, data + kxContainer_getSize(array));
}

// Gives plain bytes with no marker; a memory device built from them shows how a last byte that is
// not the marker is treated.
kxTestBytes ioBytesOf(const std::string& text) { return kxTestBytes(text.begin(), text.end()); }

// The bytes of text followed by the memory device's end marker.
kxTestBytes withMarker(const std::string& text) {
  kxTestBytes bytes = ioBytesOf(text);
  bytes.push_back(__bufeof__);
  return bytes;
}

// Builds a new array holding the bytes in order, pushing one at a time; the caller releases it
// with kxOOP_release.
kxByteArray* ioArray(const kxTestBytes& bytes) {
  kxByteArray* array = kxByteArray_ctor(nullptr, true);
  for (kxByte b : bytes) kxArray_pushBack(array, &b);
  return array;
}

// A folder of the test's own, removed with its contents at the end of the test.
struct TempDir {
  std::string path;
  TempDir() {
    // mkdtemp fills in the Xs of this local buffer, and path copies the result before the buffer
    // goes out of scope.
    char name[] = "/tmp/kxio-test-XXXXXX";
    path = mkdtemp(name);
  }
  ~TempDir() {
    // FTW_DEPTH visits a folder's contents before the folder itself, so remove meets only emptied
    // folders; FTW_PHYS removes links themselves instead of following them; 8 caps the descriptors
    // nftw keeps open.
    nftw(
        path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 8,
        FTW_DEPTH | FTW_PHYS);
  }
  std::string file(const char* name) const { return path + "/" + name; }
  // Creates or truncates the named file in the folder with exactly these bytes and returns its
  // full path.
  std::string write(const char* name, const std::string& contents) const {
    std::string p = file(name);
    FILE* f = fopen(p.c_str(), "wb");
    fwrite(contents.data(), 1, contents.size(), f);
    fclose(f);
    return p;
  }
};

// Returns "<missing>" when the file cannot be opened, so a test can tell an absent file from an
// empty one.
std::string readFile(const std::string& path) {
  std::string contents;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return "<missing>";
  for (int c = fgetc(f); c != EOF; c = fgetc(f)) contents.push_back(static_cast<char>(c));
  fclose(f);
  return contents;
}

// A memory device opened over its own array; both released together.
struct MemoryDevice {
  kxByteArray* array;
  kxBuffer* io;
  // The array is declared before io, so it exists when the device is attached to it; the open is
  // only EXPECTed, so a refused open is reported but construction goes on.
  explicit MemoryDevice(const kxTestBytes& bytes = {}) : array(ioArray(bytes)), io(kxBuffer_ctor(nullptr, true)) {
    kxBuffer_setByteArray(io, array);
    EXPECT_TRUE(kxBaseIO_open(io, "w+"));
  }
  // The device is released before the array it was given.
  ~MemoryDevice() {
    kxOOP_release(io);
    kxOOP_release(array);
  }
  kxTestBytes bytes() const { return ioBytesOf(array); }
  void write(const std::string& text) const {
    EXPECT_EQ(kxBaseIO_writeBytes(io, text.data(), static_cast<kxInt64>(text.size())),
              static_cast<kxInt64>(text.size()));
  }
};

// Every read, write and seek of a device that is not open fails and changes nothing.
void expectClosedBehaviour(kxBaseIO* io) {
  // Sentinel values that the checks at the end compare against, proving that failed reads leave
  // the caller's storage alone.
  char c = 'q';
  char line[8] = "keep";
  EXPECT_FALSE(kxBaseIO_isOpen(io));
  // "np" is the mode a device reports when it is not open, the same value close leaves behind.
  EXPECT_STREQ(kxBaseIO_getOpenMode(io), "np");
  // A closed device counts as being at its end, at position 0.
  EXPECT_TRUE(kxBaseIO_isAtEnd(io));
  EXPECT_EQ(kxBaseIO_getPos(io), 0);
  EXPECT_EQ(kxBaseIO_readBytes(io, &c, 1), 0);
  EXPECT_EQ(kxBaseIO_writeBytes(io, "x", 1), 0);
  EXPECT_FALSE(kxBaseIO_readChar(io, &c));
  EXPECT_FALSE(kxBaseIO_writeChar(io, 'x'));
  EXPECT_EQ(kxBaseIO_readLine(io, line, sizeof line), 0);
  EXPECT_EQ(kxBaseIO_readString(io, line, sizeof line), 0);
  EXPECT_EQ(kxBaseIO_writeLine(io, "x"), 0);
  EXPECT_EQ(kxBaseIO_writeString(io, "x"), 0);
  EXPECT_FALSE(kxBaseIO_goToBegin(io));
  EXPECT_FALSE(kxBaseIO_goToEnd(io));
  EXPECT_FALSE(kxBaseIO_goTo(io, 0));
  EXPECT_FALSE(kxBaseIO_goToAbs(io, 0));
  EXPECT_EQ(c, 'q');
  EXPECT_STREQ(line, "keep");
}

}  // namespace

// A fresh device of each of the three kinds is checked before and after a refused open, so a
// failed open leaves nothing half set: a file device has no name yet and a buffer has no array.
TEST(IO, NewDevicesAreClosedAndRefuseEverything) {
  kxBaseIO* devices[] = {kxBaseIO_ctor(nullptr, true), kxFile_ctor(nullptr, true), kxBuffer_ctor(nullptr, true)};
  for (kxBaseIO* io : devices) {
    // The class name tags each failure with the kind of device that produced it.
    SCOPED_TRACE(io->classRecord->name);
    expectClosedBehaviour(io);
    EXPECT_FALSE(kxBaseIO_open(io, "r"));
    expectClosedBehaviour(io);
    kxOOP_release(io);
  }
}

TEST(IO, OpenModeHoldsAtMostSevenCharacters) {
  kxBaseIO* io = kxBaseIO_ctor(nullptr, true);
  kxBaseIO_setOpenMode(io, "1234567");
  EXPECT_STREQ(kxBaseIO_getOpenMode(io), "1234567");
  // Setting a mode directly is enough for isOpen to report true on a base device.
  EXPECT_TRUE(kxBaseIO_isOpen(io));
  // An eight-character mode and a null mode are both ignored, keeping "1234567"; only close brings
  // back "np".
  kxBaseIO_setOpenMode(io, "12345678");
  kxBaseIO_setOpenMode(io, nullptr);
  EXPECT_STREQ(kxBaseIO_getOpenMode(io), "1234567");
  kxBaseIO_close(io);
  EXPECT_STREQ(kxBaseIO_getOpenMode(io), "np");
  kxOOP_release(io);
}

// readLine stores at most size - 1 bytes plus a terminator and stops after a newline; for example,
// "uvwxyz\n" read with size 4 gives "uvw", then "xyz", then "\n". Only '\n' ends a line, so "\r"
// stays inside the piece.
TEST(IO, ReadLineComesInPieces) {
  struct Case {
    const char* name;
    std::string contents;
    kxInt64 size;
    std::vector<std::string> pieces;  // successive non-empty results, then 0
  };
  const Case cases[] = {
      {"pieces of size - 1", "uvwxyz\n", 4, {"uvw", "xyz", "\n"}},
      {"newline ends a line", "ab\ncd", 16, {"ab\n", "cd"}},
      {"carriage return is ordinary", "a\r\nb", 16, {"a\r\n", "b"}},
      {"size 2 gives single characters", "ab", 2, {"a", "b"}},
      {"empty device", "", 16, {}},
  };
  // Writing through the device and then rewinding gives an array that ends in the marker the
  // device wrote itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryDevice m;
    m.write(c.contents);
    kxBaseIO_goToBegin(m.io);
    for (const std::string& piece : c.pieces) {
      char buffer[32];
      EXPECT_EQ(kxBaseIO_readLine(m.io, buffer, c.size), static_cast<kxInt64>(piece.size()));
      EXPECT_EQ(std::string(buffer), piece);
    }
    // Once the pieces run out, readLine returns 0 and leaves even a short buffer untouched.
    char untouched[4] = "zz";
    EXPECT_EQ(kxBaseIO_readLine(m.io, untouched, c.size), 0);
    EXPECT_STREQ(untouched, "zz");
  }
}

// Sizes below 2 leave no room for one byte plus a terminator, so readLine and readString both
// return 0, write nothing and keep the position at 0; a null buffer is refused the same way.
TEST(IO, ReadLineRefusesBuffersBelowTwoBytes) {
  MemoryDevice m(withMarker("abc"));
  for (kxInt64 size : {INT64_MIN, kxInt64{-1}, kxInt64{0}, kxInt64{1}}) {
    char buffer[2] = {'k', 'k'};
    EXPECT_EQ(kxBaseIO_readLine(m.io, buffer, size), 0);
    EXPECT_EQ(kxBaseIO_readString(m.io, buffer, size), 0);
    EXPECT_EQ(buffer[0], 'k');
  }
  EXPECT_EQ(kxBaseIO_readLine(m.io, nullptr, 16), 0);
  EXPECT_EQ(kxBaseIO_getPos(m.io), 0);
}

// readString ignores line ends and zero bytes: it takes all 5 bytes and terminates after them. The
// comparison gives an explicit length because std::string(buffer) would stop at the zero.
TEST(IO, ReadStringTakesTheRestIncludingNewlinesAndZeros) {
  MemoryDevice m;
  m.write(std::string("x\ny\0z", 5));
  kxBaseIO_goToBegin(m.io);
  char buffer[16];
  EXPECT_EQ(kxBaseIO_readString(m.io, buffer, sizeof buffer), 5);
  EXPECT_EQ(std::string(buffer, 5), std::string("x\ny\0z", 5));
  EXPECT_EQ(buffer[5], '\0');
}

// writeLine adds a newline only when the text does not already end in one: "x" writes "x\n" and
// returns 2, while "xy\n" writes 3 bytes as they are. writeString writes the text unchanged. Empty
// text writes nothing at all.
TEST(IO, WriteLineAndWriteString) {
  struct Case {
    const char* text;
    kxInt64 lineCount;
    std::string lineBytes;
    kxInt64 stringCount;
  };
  const Case cases[] = {
      {"", 0, "", 0},
      {"x", 2, "x\n", 1},
      {"xy", 3, "xy\n", 2},
      {"xy\n", 3, "xy\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MemoryDevice line;
    EXPECT_EQ(kxBaseIO_writeLine(line.io, c.text), c.lineCount);
    // When nothing was written the array stays empty, with no marker; the marker appears only with
    // the first written byte.
    EXPECT_EQ(line.bytes(), c.lineCount ? withMarker(c.lineBytes) : kxTestBytes{});
    MemoryDevice string;
    EXPECT_EQ(kxBaseIO_writeString(string.io, c.text), c.stringCount);
    EXPECT_EQ(string.bytes(), c.stringCount ? withMarker(c.text) : kxTestBytes{});
  }
  MemoryDevice m;
  // Null text counts as nothing written on both calls.
  EXPECT_EQ(kxBaseIO_writeLine(m.io, nullptr), 0);
  EXPECT_EQ(kxBaseIO_writeString(m.io, nullptr), 0);
}

// Absolute positions are valid from 0 up to the marker's index, size - 1. An empty array has no
// valid position, so goTo and goToAbs to 0 fail, while goToEnd still succeeds and stays at 0.
TEST(Buffer, EmptyArray) {
  MemoryDevice m;
  EXPECT_TRUE(kxBaseIO_isOpen(m.io));
  EXPECT_TRUE(kxBaseIO_isAtEnd(m.io));
  EXPECT_TRUE(kxBaseIO_goToEnd(m.io));
  EXPECT_EQ(kxBaseIO_getPos(m.io), 0);
  EXPECT_FALSE(kxBaseIO_goTo(m.io, 0));
  EXPECT_FALSE(kxBaseIO_goToAbs(m.io, 0));
  char c = 'k';
  EXPECT_EQ(kxBaseIO_readBytes(m.io, &c, 1), 0);
  EXPECT_EQ(c, 'k');
  // The first write appends the data and then the marker, giving 4 bytes for "xyz"; position 3 is
  // the marker's index, which counts as the end.
  m.write("xyz");
  EXPECT_EQ(m.bytes(), withMarker("xyz"));
  EXPECT_EQ(kxBaseIO_getPos(m.io), 3);
  EXPECT_TRUE(kxBaseIO_isAtEnd(m.io));
}

TEST(Buffer, WritesKeepTheMarkerAfterTheData) {
  struct Case {
    const char* name;
    std::function<void(MemoryDevice&)> act;
    std::string data;  // the array's bytes before the marker
    kxInt64 position;
  };
  const Case cases[] = {
      {"one block", [](MemoryDevice& m) { m.write("xyz"); }, "xyz", 3},
      {"two blocks",
       [](MemoryDevice& m) {
         m.write("xy");
         m.write("z");
       },
       "xyz", 3},
      {"one character each",
       [](MemoryDevice& m) {
         for (char c : std::string("xyz")) EXPECT_TRUE(kxBaseIO_writeChar(m.io, c));
       },
       "xyz", 3},
      {"overwrite and grow",
       [](MemoryDevice& m) {
         // From position 1, "KLMN" overwrites y and z and runs over the marker's index, so the
         // array grows and the marker moves to index 5, where the position ends.
         m.write("xyz");
         EXPECT_TRUE(kxBaseIO_goToAbs(m.io, 1));
         m.write("KLMN");
       },
       "xKLMN", 5},
      {"overwrite inside",
       [](MemoryDevice& m) {
         // One byte at position 1 replaces y only; z and the marker stay in place and the position
         // becomes 2.
         m.write("xyz");
         EXPECT_TRUE(kxBaseIO_goToAbs(m.io, 1));
         m.write("Q");
       },
       "xQz", 2},
      {"overwrite up to the marker",
       [](MemoryDevice& m) {
         // "QR" ends exactly at the marker's index 3, so the marker stays where it was and no byte
         // is added.
         m.write("xyz");
         EXPECT_TRUE(kxBaseIO_goToAbs(m.io, 1));
         m.write("QR");
       },
       "xQR", 3},
      {"write at the end position",
       [](MemoryDevice& m) {
         // goToEnd lands on the marker's index 2, so "z" takes the marker's place and a new marker
         // follows it.
         m.write("xy");
         EXPECT_TRUE(kxBaseIO_goToEnd(m.io));
         m.write("z");
       },
       "xyz", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryDevice m;
    c.act(m);
    EXPECT_EQ(m.bytes(), withMarker(c.data));
    EXPECT_EQ(kxBaseIO_getPos(m.io), c.position);
  }
}

// A request for 10 bytes returns 3 because reading stops at the marker's index. Zero or negative
// counts and a null buffer return 0 and leave the position at 1.
TEST(Buffer, ReadingStopsBeforeTheMarker) {
  MemoryDevice m(withMarker("xyz"));
  char buffer[10] = {};
  EXPECT_EQ(kxBaseIO_readBytes(m.io, buffer, 10), 3);
  EXPECT_STREQ(buffer, "xyz");
  EXPECT_EQ(kxBaseIO_getPos(m.io), 3);
  EXPECT_TRUE(kxBaseIO_isAtEnd(m.io));
  EXPECT_EQ(kxBaseIO_readBytes(m.io, buffer, 10), 0);
  EXPECT_TRUE(kxBaseIO_goToAbs(m.io, 1));
  EXPECT_EQ(kxBaseIO_readBytes(m.io, buffer, 0), 0);
  EXPECT_EQ(kxBaseIO_readBytes(m.io, buffer, -1), 0);
  EXPECT_EQ(kxBaseIO_readBytes(m.io, nullptr, 1), 0);
  EXPECT_EQ(kxBaseIO_getPos(m.io), 1);
}

// The device treats the array's last byte as the marker whether or not it is one, so "abc" reads
// back only "ab".
TEST(Buffer, ForeignBytesLoseTheirLastByteToTheMarker) {
  MemoryDevice m(ioBytesOf("abc"));
  char buffer[8] = {};
  EXPECT_EQ(kxBaseIO_readBytes(m.io, buffer, 8), 2);
  EXPECT_STREQ(buffer, "ab");
}

// Every case starts at position 1 of "xyz" plus the marker (size 4). goTo moves relative to the
// current position and goToAbs is absolute, and both accept targets 0 to 3. For example, goTo(2)
// reaches 3 but goTo(3) would reach 4 and is refused. 1 + INT64_MAX cannot be represented, so that
// seek is refused too. Every refused seek leaves the position at 1.
TEST(Buffer, SeeksStayWithinTheArray) {
  struct Case {
    const char* name;
    std::function<bool(kxBaseIO*)> seek;
    bool accepted;
    kxInt64 position;  // after the seek, starting from position 1
  };
  const Case cases[] = {
      {"goTo the end position", [](kxBaseIO* io) { return kxBaseIO_goTo(io, 2); }, true, 3},
      {"goTo past the end", [](kxBaseIO* io) { return kxBaseIO_goTo(io, 3); }, false, 1},
      {"goTo back to 0", [](kxBaseIO* io) { return kxBaseIO_goTo(io, -1); }, true, 0},
      {"goTo before 0", [](kxBaseIO* io) { return kxBaseIO_goTo(io, -2); }, false, 1},
      {"goTo overflowing", [](kxBaseIO* io) { return kxBaseIO_goTo(io, INT64_MAX); }, false, 1},
      {"goToAbs the end position", [](kxBaseIO* io) { return kxBaseIO_goToAbs(io, 3); }, true, 3},
      {"goToAbs size", [](kxBaseIO* io) { return kxBaseIO_goToAbs(io, 4); }, false, 1},
      {"goToAbs negative", [](kxBaseIO* io) { return kxBaseIO_goToAbs(io, -1); }, false, 1},
      {"goToEnd", [](kxBaseIO* io) { return kxBaseIO_goToEnd(io); }, true, 3},
      {"goToBegin", [](kxBaseIO* io) { return kxBaseIO_goToBegin(io); }, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryDevice m(withMarker("xyz"));
    // ASSERT, because every expected position in the table assumes the seek starts from 1.
    ASSERT_TRUE(kxBaseIO_goToAbs(m.io, 1));
    EXPECT_EQ(c.seek(m.io), c.accepted);
    EXPECT_EQ(kxBaseIO_getPos(m.io), c.position);
  }
}

// After the array is released, the device reports no array and behaves as closed: it is at its
// end, refuses reads, writes and seeks, and cannot be reopened.
TEST(Buffer, DeletedArrayMakesTheDeviceActClosed) {
  MemoryDevice m(withMarker("xyz"));
  kxOOP_release(m.array);
  EXPECT_EQ(kxBuffer_getByteArray(m.io), nullptr);
  EXPECT_TRUE(kxBaseIO_isAtEnd(m.io));
  EXPECT_EQ(kxBaseIO_writeBytes(m.io, "a", 1), 0);
  char c = 'k';
  EXPECT_EQ(kxBaseIO_readBytes(m.io, &c, 1), 0);
  EXPECT_FALSE(kxBaseIO_goToBegin(m.io));
  EXPECT_FALSE(kxBaseIO_open(m.io, "r"));
  // Nulled so that the destructor does not hand the already released array to kxOOP_release again.
  m.array = nullptr;
}

// open is refused with no array, with an eight-character mode and with a null mode. Setting the
// same array again on an open device keeps it open but moves the position back to 0. Releasing the
// device leaves the array and its bytes as they were.
TEST(Buffer, OpenNeedsAnArrayAndASevenCharacterMode) {
  kxBuffer* io = kxBuffer_ctor(nullptr, true);
  EXPECT_FALSE(kxBaseIO_open(io, "w+"));
  kxByteArray* array = ioArray(withMarker("ab"));
  kxBuffer_setByteArray(io, array);
  EXPECT_FALSE(kxBaseIO_open(io, "12345678"));
  EXPECT_FALSE(kxBaseIO_isOpen(io));
  EXPECT_FALSE(kxBaseIO_open(io, nullptr));
  EXPECT_TRUE(kxBaseIO_open(io, "r"));
  kxBaseIO_goToEnd(io);
  kxBuffer_setByteArray(io, array);
  EXPECT_TRUE(kxBaseIO_isOpen(io));
  EXPECT_EQ(kxBaseIO_getPos(io), 0);
  kxOOP_release(io);
  EXPECT_EQ(ioBytesOf(array), withMarker("ab"));
  kxOOP_release(array);
}

// The clone starts at the same position 2 with the same mode. Releasing the clone does not detach
// the original from its array.
TEST(Buffer, CloneRefersToTheSameArray) {
  MemoryDevice m(withMarker("xyz"));
  kxBaseIO_goToAbs(m.io, 2);
  auto* copy = static_cast<kxBuffer*>(kxBaseClass_clone(m.io, kxBuffer_newop()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(kxBuffer_getByteArray(copy), m.array);
  // The clone keeps its own byteArray field, yet getByteArray resolves both devices to the same
  // array.
  EXPECT_NE(copy->byteArray, m.io->byteArray);
  EXPECT_EQ(kxBaseIO_getPos(copy), 2);
  EXPECT_STREQ(kxBaseIO_getOpenMode(copy), "w+");
  kxOOP_release(copy);
  EXPECT_EQ(kxBuffer_getByteArray(m.io), m.array);
}

// Starting at INT32_MAX - 1, two bytes would end at INT32_MAX + 1, and at INT64_MAX the end cannot
// be represented; both writes return 0. A negative count and a null source are refused as well,
// and the array's bytes stay as they were.
TEST(Buffer, WriteBeyond32BitSizesIsRefused) {
  MemoryDevice m(withMarker("xyz"));
  m.io->position = INT32_MAX - 1;
  EXPECT_EQ(kxBaseIO_writeBytes(m.io, "ab", 2), 0);
  m.io->position = INT64_MAX;
  EXPECT_EQ(kxBaseIO_writeBytes(m.io, "ab", 2), 0);
  m.io->position = 0;
  EXPECT_EQ(kxBaseIO_writeBytes(m.io, "ab", -2), 0);
  EXPECT_EQ(kxBaseIO_writeBytes(m.io, nullptr, 2), 0);
  EXPECT_EQ(m.bytes(), withMarker("xyz"));
}

// Each test gets its own folder and an unopened file device; tests that release the device
// themselves set it to null before TearDown.
class File : public ::testing::Test {
 protected:
  TempDir dir;
  kxFile* file = kxFile_ctor(nullptr, true);
  void TearDown() override { kxOOP_release(file); }
};

// A generic open on a file with no name fails and leaves the handle null. A failed openFile still
// keeps the name it was given.
TEST_F(File, OpenNeedsAName) {
  EXPECT_FALSE(kxBaseIO_open(file, "w"));
  EXPECT_EQ(file->handle, nullptr);
  std::string missing = dir.file("missing");
  EXPECT_FALSE(kxFile_openFile(file, missing.c_str(), "rb"));
  EXPECT_FALSE(kxBaseIO_isOpen(file));
  EXPECT_STREQ(kxString_get(kxFile_getFileName(file)), missing.c_str());
  EXPECT_FALSE(kxFile_fileExist(missing.c_str()));
}

// The eight-character mode is refused before anything touches the disk, so no file appears under
// the name.
TEST_F(File, LongModeIsRefusedBeforeOpening) {
  std::string path = dir.file("long");
  EXPECT_FALSE(kxFile_openFile(file, path.c_str(), "wbbbbbbb"));
  EXPECT_FALSE(kxFile_fileExist(path.c_str()));
}

// writeLine("first") gives 6 bytes and writeString("second") another 6, so the position is 12.
// After close, a generic open reuses the stored name and starts again at 0.
TEST_F(File, WriteSeekAndReadBack) {
  std::string path = dir.file("data");
  ASSERT_TRUE(kxFile_openFile(file, path.c_str(), "w+"));
  EXPECT_STREQ(kxBaseIO_getOpenMode(file), "w+");
  EXPECT_EQ(kxBaseIO_writeLine(file, "first"), 6);
  EXPECT_EQ(kxBaseIO_writeString(file, "second"), 6);
  EXPECT_EQ(kxBaseIO_getPos(file), 12);
  EXPECT_TRUE(kxBaseIO_goToBegin(file));
  char line[32];
  EXPECT_EQ(kxBaseIO_readLine(file, line, sizeof line), 6);
  EXPECT_STREQ(line, "first\n");
  // After reading "first\n" the position is 6; moving 3 further reaches 9, so readString returns
  // "ond".
  EXPECT_TRUE(kxBaseIO_goTo(file, 3));
  EXPECT_EQ(kxBaseIO_readString(file, line, sizeof line), 3);
  EXPECT_STREQ(line, "ond");
  EXPECT_TRUE(kxBaseIO_goToAbs(file, 1));
  EXPECT_EQ(kxBaseIO_getPos(file), 1);
  EXPECT_FALSE(kxBaseIO_goToAbs(file, -1));
  EXPECT_TRUE(kxBaseIO_goToEnd(file));
  EXPECT_EQ(kxBaseIO_getPos(file), 12);
  kxBaseIO_close(file);
  EXPECT_EQ(readFile(path), "first\nsecond");
  EXPECT_TRUE(kxBaseIO_open(file, "rb"));
  EXPECT_EQ(kxBaseIO_getPos(file), 0);
}

// Unlike the memory device, a file reports its end only after a read has failed: reading both
// bytes leaves isAtEnd false, and the failed readChar leaves c as it was and then sets it.
TEST_F(File, EndIsSeenOnlyAfterAReadFails) {
  std::string path = dir.write("two", "ab");
  ASSERT_TRUE(kxFile_openFile(file, path.c_str(), "rb"));
  char buffer[2];
  EXPECT_EQ(kxBaseIO_readBytes(file, buffer, 2), 2);
  EXPECT_FALSE(kxBaseIO_isAtEnd(file));
  char c = 'k';
  EXPECT_FALSE(kxBaseIO_readChar(file, &c));
  EXPECT_EQ(c, 'k');
  EXPECT_TRUE(kxBaseIO_isAtEnd(file));
}

// While the file is open, a new name and a null name are both ignored. The generic open after
// close reuses the first name, and only a closed device accepts the new one.
TEST_F(File, NameIsKeptAcrossCloseAndRefusedWhileOpen) {
  std::string first = dir.write("first", "1");
  std::string second = dir.write("second", "2");
  ASSERT_TRUE(kxFile_openFile(file, first.c_str(), "r"));
  kxFile_setFileName(file, kxString_newString(second.c_str()));
  kxFile_setFileName(file, nullptr);
  EXPECT_STREQ(kxString_get(kxFile_getFileName(file)), first.c_str());
  kxBaseIO_close(file);
  EXPECT_TRUE(kxBaseIO_open(file, "r"));
  EXPECT_STREQ(kxString_get(kxFile_getFileName(file)), first.c_str());
  kxBaseIO_close(file);
  kxFile_setFileName(file, kxString_newString(second.c_str()));
  EXPECT_STREQ(kxString_get(kxFile_getFileName(file)), second.c_str());
}

// With "r", writes report 0 bytes and false, and the file keeps "abc". On /dev/full a 64 KiB write
// reports fewer bytes than requested, because the device refuses to store them.
TEST_F(File, WritesThatDoNotReachTheFileReportShortCounts) {
  std::string path = dir.write("readonly", "abc");
  ASSERT_TRUE(kxFile_openFile(file, path.c_str(), "r"));
  EXPECT_EQ(kxBaseIO_writeBytes(file, "xyz", 3), 0);
  EXPECT_FALSE(kxBaseIO_writeChar(file, 'x'));
  kxBaseIO_close(file);
  EXPECT_EQ(readFile(path), "abc");

  ASSERT_TRUE(kxFile_openFile(file, "/dev/full", "w"));
  std::vector<char> block(1 << 16, 'x');
  EXPECT_LT(kxBaseIO_writeBytes(file, block.data(), static_cast<kxInt64>(block.size())),
            static_cast<kxInt64>(block.size()));
}

// Bad counts and null buffers are refused before any I/O: the buffer keeps "kkk" and the position
// stays at 0.
TEST_F(File, BadCountsAndBuffersAreRefused) {
  std::string path = dir.write("abc", "abc");
  ASSERT_TRUE(kxFile_openFile(file, path.c_str(), "r+"));
  char buffer[4] = "kkk";
  EXPECT_EQ(kxBaseIO_readBytes(file, buffer, -1), 0);
  EXPECT_EQ(kxBaseIO_readBytes(file, nullptr, 3), 0);
  EXPECT_EQ(kxBaseIO_writeBytes(file, buffer, INT64_MIN), 0);
  EXPECT_EQ(kxBaseIO_writeBytes(file, nullptr, 3), 0);
  EXPECT_STREQ(buffer, "kkk");
  EXPECT_EQ(kxBaseIO_getPos(file), 0);
}

// Cloning a file device is refused and returns null; the target from kxFile_newop is freed with
// kxm_free.
TEST_F(File, CannotBeCloned) {
  kxFile* copy = kxFile_newop();
  EXPECT_EQ(kxBaseClass_clone(file, copy), nullptr);
  kxm_free(copy);
}

// A rename moves the contents; a second rename from the now missing name fails, and so does a
// second delete. Null arguments are refused by every class function, including kxFile_tmpFile.
TEST_F(File, ClassFunctions) {
  std::string from = dir.write("from", "data");
  std::string to = dir.file("to");
  EXPECT_TRUE(kxFile_fileExist(from.c_str()));
  EXPECT_TRUE(kxFile_renameFile(from.c_str(), to.c_str()));
  EXPECT_FALSE(kxFile_fileExist(from.c_str()));
  EXPECT_EQ(readFile(to), "data");
  EXPECT_FALSE(kxFile_renameFile(from.c_str(), to.c_str()));
  EXPECT_TRUE(kxFile_deleteFile(to.c_str()));
  EXPECT_FALSE(kxFile_deleteFile(to.c_str()));
  EXPECT_FALSE(kxFile_fileExist(nullptr));
  EXPECT_FALSE(kxFile_renameFile(nullptr, to.c_str()));
  EXPECT_FALSE(kxFile_deleteFile(nullptr));
  EXPECT_FALSE(kxFile_tmpFile(nullptr));
}

// What a neighbour may have put under a name: modes that create, truncate or append never go
// where a link leads (nor make a file where a dangling one points), reading and updating follow a
// link to a file, and no open waits on a FIFO or takes one, or a folder.
TEST_F(File, ModesThatWriteNeverFollowALinkAndNoOpenWaitsOnAFifo) {
  // opens is the expected result: only "r" and "r+" on a link to a file succeed. "w", "wb+", "a"
  // and "wbx" must fail for every prepared kind. fileExist is true for every kind except a
  // dangling link. Each check runs through kxTestPrepared_inChildWithin, whose result must be
  // true.
  kxTestPrepared_forEach(dir.path + "/name", "", dir.path + "/victims", [&](auto& c, const std::string& path) {
    const bool linkToFile = c.kind == kxTestPrepared::LinkToFile;
    for (const char* mode : {"w", "wb+", "a", "wbx", "r", "r+"}) {
      SCOPED_TRACE(mode);
      const bool opens = linkToFile && mode[0] == 'r';
      EXPECT_TRUE(kxTestPrepared_inChildWithin([&] { return kxFile_openFile(file, path.c_str(), mode) == opens; }));
    }
    EXPECT_TRUE(kxTestPrepared_inChildWithin(
        [&] { return kxFile_fileExist(path.c_str()) == (c.kind != kxTestPrepared::DanglingLink); }));
  });
  // A device is still a file to write to.
  EXPECT_TRUE(kxFile_openFile(file, "/dev/null", "w"));
}

// Releasing a device whose file is still open puts "buffered" into the file, so nothing written is
// lost. The pointer is nulled so TearDown does not release it again.
TEST_F(File, DestroyClosesTheFile) {
  std::string path = dir.file("closed");
  ASSERT_TRUE(kxFile_openFile(file, path.c_str(), "w"));
  kxBaseIO_writeString(file, "buffered");
  kxOOP_release(file);
  file = nullptr;
  EXPECT_EQ(readFile(path), "buffered");
}

// A fresh folder that the temporary-folder variables name, for as long as it lives.
struct TempDirAsTheTemporaryFolder {
  TempDir dir;
  // Declared after dir, so dir.path already exists when TMPDIR is set; TEMP and TMP are unset so
  // that only TMPDIR names a temporary folder.
  kxTestScopedEnv tmpdir{"TMPDIR", dir.path.c_str()};
  kxTestScopedEnv temp{"TEMP", nullptr};
  kxTestScopedEnv tmp{"TMP", nullptr};
};

TEST(TmpFile, NamesAreFreshAndPrivateAndNotCreated) {
  if (kxTest_ranInFreshProcess()) return;  // the folder is made at the process's first call
  const TempDirAsTheTemporaryFolder temporary;
  const TempDir& dir = temporary.dir;
  // The two names differ, neither file exists, and both lie in one folder under dir that is a
  // directory with mode 0700 owned by the current user.
  char first[kxFile_TmpNameSize];
  char second[kxFile_TmpNameSize];
  ASSERT_TRUE(kxFile_tmpFile(first));
  ASSERT_TRUE(kxFile_tmpFile(second));
  EXPECT_STRNE(first, second);
  EXPECT_FALSE(kxFile_fileExist(first));
  // The folder is the name up to its last slash.
  std::string folder(first, strrchr(first, '/'));
  EXPECT_EQ(folder, std::string(second, strrchr(second, '/')));
  // rfind from index 0 returning 0 means the folder's path starts with dir.path and a slash.
  EXPECT_EQ(folder.rfind(dir.path + "/", 0), 0u);
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(info.st_uid, getuid());
  // The first exclusive create succeeds and the second fails, showing that the name was free and
  // that nothing else took it.
  int fd = open(first, O_WRONLY | O_CREAT | O_EXCL, 0600);
  EXPECT_GE(fd, 0);
  close(fd);
  EXPECT_LT(open(first, O_WRONLY | O_CREAT | O_EXCL, 0600), 0);
}

// The process's first folder comes after the folders of killed processes are gone; a folder that
// a running process holds stays, and so does the new one until the process ends.
TEST(TmpFile, TheFirstFolderComesAfterThoseOfKilledProcessesAreGone) {
  if (kxTest_ranInFreshProcess()) return;  // the folder is made at the process's first call
  const TempDirAsTheTemporaryFolder temporary;
  const TempDir& dir = temporary.dir;
  char killed[kxFile_TmpNameSize], running[kxFile_TmpNameSize];
  // Both folders are made with the "kx-" prefix. Closing killedLock leaves its folder, and the
  // leftover file inside it, with no holder, standing for a killed process; runningLock stays open
  // through the first kxFile_tmpFile call. That call removes the killed folder and its contents,
  // keeps the running one, and makes a new folder of its own.
  const int killedLock = kxLockedTemp_make(dir.path.c_str(), "kx-", kxLockedTempKind::Folder, killed, sizeof killed);
  ASSERT_GE(killedLock, 0);
  FILE* left = fopen((std::string(killed) + "/kx0123").c_str(), "wx");
  ASSERT_TRUE(left);
  fclose(left);
  close(killedLock);
  const int runningLock = kxLockedTemp_make(dir.path.c_str(), "kx-", kxLockedTempKind::Folder, running, sizeof running);
  ASSERT_GE(runningLock, 0);

  char name[kxFile_TmpNameSize];
  ASSERT_TRUE(kxFile_tmpFile(name));
  const std::string own(name, strrchr(name, '/'));
  struct stat info {};
  EXPECT_NE(lstat(killed, &info), 0);
  EXPECT_EQ(lstat(running, &info), 0);
  EXPECT_EQ(lstat(own.c_str(), &info), 0);
  EXPECT_NE(own, running);
  close(runningLock);
}

// A child process makes its own folder and removes it when it exits; the parent's stays.
TEST(TmpFile, FolderBelongsToOneProcessAndGoesAtExit) {
  char parentName[kxFile_TmpNameSize];
  // The parent makes its name first, so its folder exists before the fork.
  ASSERT_TRUE(kxFile_tmpFile(parentName));
  std::string parentFolder(parentName, strrchr(parentName, '/'));
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  if (child == 0) {
    // Zeroed so that a failed kxFile_tmpFile still sends a terminated string through the pipe.
    char name[kxFile_TmpNameSize] = {};
    bool made = kxFile_tmpFile(name);
    FILE* f = made ? fopen(name, "wx") : nullptr;
    if (f) fclose(f);
    ssize_t sent = write(fds[1], name, sizeof name);
    // The child sends the whole fixed-size buffer and exits with 0 only when the name was made,
    // created with "wx" and fully sent. exit, not _exit, lets the child's normal exit processing
    // run, which is when its folder should go.
    exit(f && sent == static_cast<ssize_t>(sizeof name) ? 0 : 1);
  }
  char childName[kxFile_TmpNameSize] = {};
  // The parent reads the name before waiting, then checks that the child's folder is gone after it
  // exited while its own folder still exists.
  ASSERT_EQ(read(fds[0], childName, sizeof childName), static_cast<ssize_t>(sizeof childName));
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);
  close(fds[1]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::string childFolder(childName, strrchr(childName, '/'));
  EXPECT_NE(childFolder, parentFolder);
  struct stat info {};
  EXPECT_NE(stat(childFolder.c_str(), &info), 0);
  EXPECT_EQ(stat(parentFolder.c_str(), &info), 0);
}
