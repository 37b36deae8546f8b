/*
 * Tests kxSettings, which stores integers, floats, uids, hex data and strings in the kxParser
 * section format and saves the file right after each write. open takes a location type that
 * decides where a relative name goes, and it creates a missing file. Reads store the caller's
 * default and return false when a value is missing or unreadable. Other cases check that saves
 * replace the name instead of writing through it, and that a failed save keeps the value in memory
 * for a later flush. Oversized data is refused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "kxSettings.h"
#include "kxString.h"
#include "kxTestFreshProcess.h"
#include "kxTestPreparedNames.h"
#include "kxTypedArrays.h"
#include "kxUtilsTestFiles.h"

namespace {

struct Settings : kxUtilsTestObject<kxSettings> {};

// Builds a byte array from the listed bytes; the caller releases it.
kxByteArray* bytesOf(std::initializer_list<kxByte> bytes) {
  kxByteArray* array = kxByteArray_ctor(nullptr, true);
  for (kxByte b : bytes) kxArray_pushBack(array, &b);
  return array;
}

}  // namespace

TEST(kxSettings, OpenCreatesAMissingFileAndReadsGiveDefaults) {
  kxTestTempTree tree;
  Settings st;
  const std::string path = tree.path("s.ini");
  // With type 2 and an absolute path, open itself creates the missing file at that path.
  ASSERT_TRUE(kxSettings_open(st.o, 2, path.c_str()));
  EXPECT_TRUE(tree.has("s.ini"));
  kxInt32 value = 0;
  // A missing value returns false and stores the default.
  EXPECT_FALSE(kxSettings_readInt(st.o, "app", "n", &value, 42));
  EXPECT_EQ(value, 42);
}

TEST(kxSettings, WritesGoToDiskAtOnceInTheExactFormat) {
  kxTestTempTree tree;
  const std::string path = tree.path("s.ini");
  kxUtilsTest_write(path, "@app/info\npath=/a=b\napp/info@\n");
  Settings st;
  ASSERT_TRUE(kxSettings_open(st.o, 2, path.c_str()));
  ASSERT_TRUE(kxSettings_writeInt(st.o, "app/gui", "n", 5));
  // The new section goes after the existing one with a blank line between them, and "/a=b" keeps
  // its second '='.
  EXPECT_EQ(kxUtilsTest_read(path), "@app/info\npath=/a=b\napp/info@\n\n@app/gui\nn=5\napp/gui@\n");
  kxByteArray* data = bytesOf({0x00, 0xAB, 0xFF});
  kxString* text = kxString_newString("hello world");
  ASSERT_TRUE(kxSettings_writeFloat(st.o, "v", "f", 0.5));
  // 4294967295 is written as a signed 32-bit value, -1. The float gets six decimals, data becomes
  // upper-case hex with two digits a byte, and rewriting n replaces its line in place.
  ASSERT_TRUE(kxSettings_writeUid(st.o, "v", "u", 4294967295u));
  ASSERT_TRUE(kxSettings_writeData(st.o, "v", "d", data));
  ASSERT_TRUE(kxSettings_writeString(st.o, "v", "s", text));
  ASSERT_TRUE(kxSettings_writeInt(st.o, "app/gui", "n", -7));
  EXPECT_EQ(kxUtilsTest_read(path),
            "@app/info\npath=/a=b\napp/info@\n\n@app/gui\nn=-7\napp/gui@\n\n@v\nf=0.500000\nu=-1\nd=00ABFF\ns=hello "
            "world\nv@\n");
  kxOOP_release(data);
  EXPECT_EQ(kxTest_names(tree.root()), std::vector<std::string>{"s.ini"});
}

TEST(kxSettings, ReadsTypedValuesBack) {
  kxTestTempTree tree;
  const std::string path = tree.path("s.ini");
  kxUtilsTest_write(path,
                    "@v\ni= -12x\nf=2.25\nu=-1\nd=00abff\nodd=ABC\ns=/a=b\nz=\n"
                    "big=" +
                        std::string(300, '1') + "\nv@\n");
  Settings st;
  ASSERT_TRUE(kxSettings_open(st.o, 2, path.c_str()));
  kxInt32 i = 0;
  // " -12x" reads as -12: the leading space and the trailing junk are tolerated.
  EXPECT_TRUE(kxSettings_readInt(st.o, "v", "i", &i, 0));
  EXPECT_EQ(i, -12);
  double f = 0;
  EXPECT_TRUE(kxSettings_readFloat(st.o, "v", "f", &f, 0));
  EXPECT_EQ(f, 2.25);
  kxUid u = 0;
  EXPECT_TRUE(kxSettings_readUid(st.o, "v", "u", &u, 0));
  // "-1" reads back as 4294967295, matching the uid written above.
  EXPECT_EQ(u, 4294967295u);
  kxByteArray* def = bytesOf({7});
  kxByteArray* out = kxByteArray_ctor(nullptr, true);
  // Lower-case hex is accepted. "ABC" has an odd count of digits, so it fails and leaves out
  // holding the default, 7. An empty value succeeds with no bytes.
  EXPECT_TRUE(kxSettings_readData(st.o, "v", "d", out, def));
  ASSERT_EQ(kxContainer_getSize(out), 3);
  EXPECT_EQ(static_cast<kxByte*>(kxArray_getData(out))[1], 0xAB);
  EXPECT_FALSE(kxSettings_readData(st.o, "v", "odd", out, def));
  ASSERT_EQ(kxContainer_getSize(out), 1);
  EXPECT_EQ(static_cast<kxByte*>(kxArray_getData(out))[0], 7);
  EXPECT_TRUE(kxSettings_readData(st.o, "v", "z", out, def));
  EXPECT_EQ(kxContainer_getSize(out), 0);
  kxOOP_release(out);
  kxOOP_release(def);
  kxString* s = kxString_ctor(nullptr, true);
  EXPECT_TRUE(kxSettings_readString(st.o, "v", "s", s, "dflt"));
  EXPECT_STREQ(kxString_get(s), "/a=b");
  EXPECT_FALSE(kxSettings_readString(st.o, "v", "none", s, "dflt"));
  EXPECT_STREQ(kxString_get(s), "dflt");
  kxOOP_release(s);
  // A value of 300 digits does not fit the read buffer, so the read fails and gives the default.
  EXPECT_FALSE(kxSettings_readInt(st.o, "v", "big", &i, 3)) << "longer than its read buffer";
  EXPECT_EQ(i, 3);
  EXPECT_TRUE(kxSettings_valueExist(st.o, "v", "z"));
  EXPECT_FALSE(kxSettings_valueExist(st.o, "v", "q"));
  kxSettings_close(st.o);
  // After close, reads, writes, lookups and flush all fail.
  EXPECT_FALSE(kxSettings_readInt(st.o, "v", "i", &i, 1));
  EXPECT_FALSE(kxSettings_writeInt(st.o, "v", "i", 1));
  EXPECT_FALSE(kxSettings_valueExist(st.o, "v", "z"));
  EXPECT_FALSE(kxSettings_flush(st.o));
}

TEST(kxSettings, LocationTypesBuildThePath) {
  if (kxTest_ranInFreshProcess()) return;  // moves the home and current folders
  kxTestTempTree tree;
  const char* home = std::getenv("HOME");
  const std::string oldHome = home ? home : "";
  setenv("HOME", tree.path("home").c_str(), 1);
  tree.folder("home/.x");
  tree.folder("cwd");
  ASSERT_EQ(chdir(tree.path("cwd").c_str()), 0);
  // Types 1, 5 and -1 put a relative name in the current folder, while 3 and 4 below put it under
  // HOME.
  for (kxInt32 type : {1, 5, -1}) {
    Settings st;
    ASSERT_TRUE(kxSettings_open(st.o, type, "c.ini"));
    EXPECT_TRUE(tree.has("cwd/c.ini"));
  }
  Settings st;
  ASSERT_TRUE(kxSettings_open(st.o, 3, ".x/y.ini"));
  EXPECT_TRUE(tree.has("home/.x/y.ini"));
  ASSERT_TRUE(kxSettings_createNew(st.o, 4, ".x/z.ini"));
  EXPECT_TRUE(tree.has("home/.x/z.ini"));
  // A 1100-character name is refused.
  EXPECT_FALSE(kxSettings_open(st.o, 2, std::string(1100, 'a').c_str()));
  setenv("HOME", oldHome.c_str(), 1);
}

TEST(kxSettings, UnreadableFileIsNeverTruncated) {
  kxTestTempTree tree;
  Settings st;
  tree.folder("s.ini");
  // A folder standing at the name is refused.
  EXPECT_FALSE(kxSettings_open(st.o, 2, tree.path("s.ini").c_str()));
  const std::string path = tree.path("locked.ini");
  kxUtilsTest_write(path, "@a\nk=1\na@\n");
  chmod(path.c_str(), 0400);
  // root ignores permission bits, so the refusal is checked only for other users; the content must
  // stay the same either way.
  if (geteuid() != 0) {
    EXPECT_FALSE(kxSettings_open(st.o, 2, path.c_str()));
  }
  EXPECT_EQ(kxUtilsTest_read(path), "@a\nk=1\na@\n");
}

// A settings file's name that a neighbour prepared. A link is never written through: a dangling
// one is replaced by the new file (nothing is made where it points), one to a file is read through
// and replaced by the first save, the file it led to keeping its bytes. A FIFO is refused without
// waiting, and so is a folder.
TEST(kxSettings, WhatStandsAtTheNameIsNeverWrittenThroughNorWaitedFor) {
  kxTestTempTree tree;
  kxTestPrepared_forEach(tree.path("s"), ".ini", tree.path("victims"), [](auto& c, const std::string& path) {
    const bool link = c.kind == kxTestPrepared::LinkToFile || c.kind == kxTestPrepared::DanglingLink;
    // In a child process, the open must succeed exactly for the two link kinds, and when it does,
    // a write must save.
    EXPECT_TRUE(kxTestPrepared_inChildWithin([&] {
      Settings st;
      const bool opened = kxSettings_open(st.o, 2, path.c_str());
      return opened == link && (!opened || kxSettings_writeInt(st.o, "a", "k", 1));
    }));
    if (!link) return;
    struct stat info {};
    // lstat does not follow links: the name must now be a regular file, not a link.
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // A link to a file was read through, so its bytes come first; a dangling link yields only the
    // new section.
    const std::string kept = c.kind == kxTestPrepared::LinkToFile ? std::string(kxTestPrepared_victimBytes) + "\n" : "";
    EXPECT_EQ(kxUtilsTest_read(path), kept + "@a\nk=1\na@\n");
  });
}

// createNew empties the name, never what a link there leads to; a second hard link of a settings
// file keeps the content it had before a save.
TEST(kxSettings, CreateNewAndSavesReplaceTheNameOnly) {
  kxTestTempTree tree;
  const std::string victims = tree.path("victims");
  const std::string linked = tree.path("linked.ini");
  ASSERT_TRUE(kxTestPrepared_make(kxTestPrepared::LinkToFile, linked, victims));
  Settings st;
  // createNew leaves an empty file at the name and leaves the file the link led to unchanged.
  ASSERT_TRUE(kxSettings_createNew(st.o, 2, linked.c_str()));
  EXPECT_EQ(kxUtilsTest_read(linked), "");
  EXPECT_TRUE(kxTestPrepared_untouched(victims));
  const std::string path = tree.path("s.ini"), second = tree.path("second.ini");
  kxUtilsTest_write(path, "@a\nk=1\na@\n");
  ASSERT_EQ(link(path.c_str(), second.c_str()), 0);
  ASSERT_TRUE(kxSettings_open(st.o, 2, path.c_str()));
  ASSERT_TRUE(kxSettings_writeInt(st.o, "a", "k", 2));
  EXPECT_EQ(kxUtilsTest_read(path), "@a\nk=2\na@\n");
  // The second hard link keeps the old bytes, so the save put a new file under the name instead of
  // writing into the shared one.
  EXPECT_EQ(kxUtilsTest_read(second), "@a\nk=1\na@\n");
}

TEST(kxSettings, FailedSaveReportsFalseAndKeepsTheValueInMemory) {
  kxTestTempTree tree;
  const std::string path = tree.path("d/s.ini");
  tree.folder("d");
  kxUtilsTest_write(path, "@a\nk=1\na@\n");
  Settings st;
  ASSERT_TRUE(kxSettings_open(st.o, 2, path.c_str()));
  std::filesystem::rename(tree.path("d"), tree.path("moved"));
  // A plain file named d makes the next save fail.
  kxUtilsTest_write(tree.path("d"), "");
  EXPECT_FALSE(kxSettings_writeInt(st.o, "a", "k", 2));
  kxInt32 k = 0;
  // The new value stays readable from memory after the failed save.
  EXPECT_TRUE(kxSettings_readInt(st.o, "a", "k", &k, 0));
  EXPECT_EQ(k, 2);
  EXPECT_EQ(kxUtilsTest_read(tree.path("moved/s.ini")), "@a\nk=1\na@\n");
  std::filesystem::remove(tree.path("d"));
  std::filesystem::rename(tree.path("moved"), tree.path("d"));
  // With the folder back in place, flush writes the value kept in memory.
  EXPECT_TRUE(kxSettings_flush(st.o));
  EXPECT_EQ(kxUtilsTest_read(path), "@a\nk=2\na@\n");
}

TEST(kxSettings, RefusesOversizedData) {
  kxTestTempTree tree;
  Settings st;
  ASSERT_TRUE(kxSettings_open(st.o, 2, tree.path("s.ini").c_str()));
  kxByteArray* big = kxByteArray_ctor(nullptr, true);
  // kxSettings_MaxData + 1 bytes are refused, while exactly kxSettings_MaxData are accepted and
  // read back whole.
  kxArray_resize(big, kxSettings_MaxData + 1);
  EXPECT_FALSE(kxSettings_writeData(st.o, "a", "d", big));
  kxArray_resize(big, kxSettings_MaxData);
  EXPECT_TRUE(kxSettings_writeData(st.o, "a", "d", big));
  kxByteArray* back = kxByteArray_ctor(nullptr, true);
  EXPECT_TRUE(kxSettings_readData(st.o, "a", "d", back, nullptr));
  EXPECT_EQ(kxContainer_getSize(back), kxSettings_MaxData);
  kxOOP_release(back);
  kxOOP_release(big);
  // A null array is refused.
  EXPECT_FALSE(kxSettings_writeData(st.o, "a", "d", nullptr));
}
