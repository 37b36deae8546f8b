// The package format: the stream blocks against hand-assembled bytes, the trailer walk, and
// packages whose trailer, offsets, names or folders lie.
#include "kxImage.h"
#include "kxInstallerTest.h"
#include "kxPkgBatch.h"
#include "kxPkgFileArray.h"
#include "kxPkgPath.h"
#include "kxStringArray.h"

namespace {

// Hand assembly of object-stream bytes.
struct kxBytes {
  // The bytes assembled so far; every method appends to them and returns the builder, so calls
  // chain.
  std::string bytes;
  kxBytes& i32(kxUInt32 v) {
    // Writes the value most significant byte first: 0x01020304 becomes the bytes 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    return *this;
  }
  // A 64-bit value is its high 32 bits, then its low 32 bits, so it is big-endian too:
  // 0x0102030405 becomes 00 00 00 01 02 03 04 05.
  kxBytes& i64(kxUInt64 v) {
    i32(static_cast<kxUInt32>(v >> 32));
    return i32(static_cast<kxUInt32>(v));
  }
  kxBytes& byte(char c) {
    bytes += c;
    return *this;
  }
  // A name is a 32-bit length that counts the terminating zero, then the text and the zero: "a"
  // becomes 00 00 00 02, 'a', 00.
  kxBytes& name(const std::string& text) {
    i32(static_cast<kxUInt32>(text.size() + 1));
    bytes += text;
    bytes += '\0';
    return *this;
  }
  kxBytes& raw(const std::string& more) {
    bytes += more;
    return *this;
  }
};

// An object of a class directly below kxBaseClass: its header, the uid block, its own block.
std::string objectBytes(const std::string& cls, kxUInt32 uid, const std::string& block) {
  kxBytes b;
  // The size written counts only the class's own block, not the twelve bytes of the uid part that
  // follow it.
  b.name(cls).i32(2).name(cls).name("kxBaseClass").i32(4).i32(static_cast<kxUInt32>(block.size()));
  b.i32(1).i32(uid).i32(1).raw(block);
  return b.bytes;
}

// A string object; a text that was never set has no bytes at all.
std::string stringBytes(const char* text, kxUInt32 uid) {
  // A set text is its length counting the zero, then the text and the zero; an unset text is a
  // bare zero length. So "" (length 1 and one zero byte) and nullptr give different bytes.
  kxBytes block;
  if (text) {
    block.i32(static_cast<kxUInt32>(std::strlen(text) + 1)).raw(text).byte('\0');
  } else {
    block.i32(0);
  }
  return objectBytes("kxString", uid, block.bytes);
}

// Serializes the object into an empty in-memory stream and returns exactly the bytes it wrote.
std::string writeToMemory(kxBaseClass* object) {
  kxByteArray* bytes = kxByteArray_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  kxBaseStream_setByteArray(stream, bytes);
  EXPECT_TRUE(kxBaseClass_writeObject(object, stream));
  // The stream started empty, so the position after the write is the number of bytes written.
  const kxInt64 size = kxBaseStream_getPos(stream);
  std::string result(static_cast<std::size_t>(size), '\0');
  // Rewinds before reading, because the read starts at the current position.
  kxBaseStream_goToBegin(stream);
  kxBaseIO_readBytes(kxBaseStream_getIO(stream), result.data(), size);
  kxOOP_release(stream);
  kxOOP_release(bytes);
  return result;
}

// A null value leaves the text unset, so it writes in the bare zero-length form; the uid is set
// either way.
void setText(kxString* text, const char* value, kxUInt32 uid) {
  if (value) kxString_set(text, value);
  kxBaseClass_setUid(text, uid);
}

using kxPkgFormatTest = kxInstallerTest;

// The record writes four texts in this order: source path, destination folder, file name and
// locale filter. Then come overwrite as one byte, kind as 32 bits, and blob start and end as 64
// bits each.
TEST_F(kxPkgFormatTest, FileRecordMatchesHandAssembledBytes) {
  kxPkgFile* file = kxPkgFile_ctor(nullptr, true);
  kxBaseClass_setUid(file, 7);
  setText(file->sourcePath, "src/a", 11);
  // The unset destination and the empty locale filter at uid 14 cover both forms of an empty text.
  setText(file->destSubdir, nullptr, 12);
  setText(file->fileName, "a", 13);
  setText(file->localeFilter, "", 14);
  file->overwrite = false;
  file->kind = 1;
  file->blobStart = 0x0102030405LL;
  file->blobEnd = 0x0102030500LL;
  kxBytes block;
  block.raw(stringBytes("src/a", 11)).raw(stringBytes(nullptr, 12)).raw(stringBytes("a", 13)).raw(stringBytes("", 14));
  // Overwrite false is written as the byte 0.
  block.byte(0).i32(1).i64(0x0102030405ULL).i64(0x0102030500ULL);
  EXPECT_EQ(writeToMemory(file), objectBytes("kxPkgFile", 7, block.bytes));
  kxOOP_release(file);
}

TEST_F(kxPkgFormatTest, FileRecordReadsHandAssembledBytes) {
  kxBytes block;
  block.raw(stringBytes("s", 1)).raw(stringBytes("d", 2)).raw(stringBytes("n", 3)).raw(stringBytes(nullptr, 4));
  // Overwrite is stored as 'x' to show that any non-zero byte reads as true.
  block.byte('x').i32(0xffffffff).i64(40).i64(90);
  const std::string bytes = objectBytes("kxPkgFile", 9, block.bytes);
  kxByteArray* array = kxByteArray_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  kxBaseStream_setByteArray(stream, array);
  kxBaseIO_writeBytes(kxBaseStream_getIO(stream), bytes.data(), static_cast<kxInt64>(bytes.size()));
  kxBaseStream_goToBegin(stream);
  kxPkgFile* file = kxPkgFile_ctor(nullptr, true);
  ASSERT_TRUE(kxBaseClass_readObject(file, stream));
  EXPECT_STREQ(kxString_get(file->destSubdir), "d");
  EXPECT_STREQ(kxString_get(file->fileName), "n");
  EXPECT_TRUE(file->overwrite);
  // 0xffffffff reads back as -1, so kind is a signed 32-bit field.
  EXPECT_EQ(file->kind, -1);
  EXPECT_EQ(file->blobStart, 40);
  EXPECT_EQ(file->blobEnd, 90);
  kxOOP_release(file);
  kxOOP_release(stream);
  kxOOP_release(array);
}

// The package writes fifteen texts with uids 100 to 114. Before destination (index 8) come a byte
// 1 and the banner object, and before colorScheme (index 13) comes a byte 0.
TEST_F(kxPkgFormatTest, DescriptionMatchesHandAssembledBytes) {
  kxPkgFormat* package = kxPkgFormat_ctor(nullptr, true);
  kxBaseClass_setUid(package, 3);
  kxString* texts[] = {package->productName,   package->versionMajor,   package->versionMinor, package->versionPatch,
                       package->publisher,     package->url,            package->description,  package->spareText,
                       package->destination,   package->subfolder,      package->mainFileName, package->sourceBaseDir,
                       package->desktopIconName, package->colorScheme, package->decorator};
  const char* values[] = {"P", "1", "2", "3", nullptr, "u", "", "s", "UserDir", "Sub", "M.bin", nullptr, "i", "c", "d"};
  kxBytes block;
  for (int i = 0; i < 15; ++i) {
    setText(texts[i], values[i], static_cast<kxUInt32>(100 + i));
    if (i == 8) block.byte(1).raw(writeToMemory(package->banner));
    if (i == 13) block.byte(0);
    block.raw(stringBytes(values[i], static_cast<kxUInt32>(100 + i)));
  }
  package->spareFlag = true;
  package->createDesktopIcon = false;
  // The three arrays follow the texts, each written as an object of its own.
  block.raw(writeToMemory(package->iniValues)).raw(writeToMemory(package->resourceFiles));
  block.raw(writeToMemory(package->installFiles));
  EXPECT_EQ(writeToMemory(package), objectBytes("kxPkgFormat", 3, block.bytes));
  kxOOP_release(package);
}

// getFullVersion appends major.minor.patch to what out already holds and returns out itself.
TEST_F(kxPkgFormatTest, FullVersionAppends) {
  kxPkgFormat* package = kxPkgFormat_ctor(nullptr, true);
  kxString_set(package->versionMajor, "1");
  kxString_set(package->versionMinor, "2");
  kxString_set(package->versionPatch, "3");
  kxString* out = kxString_ctor(nullptr, true);
  kxString_set(out, "v");
  EXPECT_EQ(kxPkgFormat_getFullVersion(package, out), out);
  EXPECT_STREQ(kxString_get(out), "v1.2.3");
  kxOOP_release(out);
  kxOOP_release(package);
}

// A package made by the packer reads back with its texts, flags, kind, blob offsets and arrays.
TEST_F(kxPkgFormatTest, WrittenPackageReadsBack) {
  manifest_.iniValues = {"a|b|kxInt|1|kxTrue"};
  manifest_.resourceFiles.push_back({source("f.kff", "font"), "fonts/kff", "f.kff", "", true, 0});
  addFile("bin", "tool", "exe", "", false, 1);
  const std::string path = pack();
  kxInstallerTestPackage read(path);
  ASSERT_TRUE(read.read);
  EXPECT_STREQ(kxString_get(read.package->productName), "Demo");
  EXPECT_STREQ(kxString_get(read.package->destination), "UserAppDir");
  ASSERT_EQ(kxContainer_getSize(read.package->installFiles), 1);
  auto* tool = static_cast<kxPkgFile*>(kxArray_getAt(read.package->installFiles, 0));
  auto* font = static_cast<kxPkgFile*>(kxArray_getAt(read.package->resourceFiles, 0));
  EXPECT_STREQ(kxString_get(tool->fileName), "tool");
  EXPECT_FALSE(tool->overwrite);
  EXPECT_EQ(tool->kind, 1);
  // The resource font's blob comes first and starts at offset 1000.
  EXPECT_EQ(font->blobStart, 1000);
  // The install file's blob starts where the font's ends, so the blobs lie back to back.
  EXPECT_EQ(tool->blobStart, font->blobEnd);
  EXPECT_EQ(kxContainer_getSize(read.package->iniValues), 1);
  // After the read, the package holds the only reference to its banner.
  EXPECT_EQ(kxBaseClass_getRefCount(read.package->banner), 1u);
}

// The package's bytes with the description replaced by the (changed) package's own.
void rewriteDescription(const std::string& path, kxPkgFormat* package, kxInt64 offset) {
  // Keeps the bytes before the description's offset, which are the blobs. It then appends the
  // changed package's description and an 8-byte big-endian trailer that holds the offset.
  std::string bytes = kxInstallerTest_read(path).substr(0, static_cast<std::size_t>(offset));
  bytes += writeToMemory(package);
  kxBytes trailer;
  trailer.i64(static_cast<kxUInt64>(offset));
  kxInstallerTest_write(path, bytes + trailer.bytes);
}

// Every case must fail to read. The cases are an empty file, one shorter than a trailer, a file
// cut to 1000 bytes, and one missing its last byte. Then come trailers holding all ones, the
// trailer's own position and one past the real description, and extra bytes between the
// description and the trailer.
TEST_F(kxPkgFormatTest, TrailerWalkRefusesLies) {
  addFile("", "a.txt", "aaaa");
  const std::string good = kxInstallerTest_read(pack());
  // The true description offset, taken from a good package's trailer.
  const kxInt64 offset = [&] {
    kxInstallerTestPackage read(tree_.path("setup.pkg"));
    kxInt64 d = -1;
    EXPECT_TRUE(kxPkgTrailer_read(read.stream, &d));
    return d;
  }();
  // The trailer is the package's last eight bytes.
  const std::string trailerOf = good.substr(good.size() - 8);
  const std::string cases[] = {
      "",
      "1234567",
      good.substr(0, 1000),
      good.substr(0, good.size() - 1),
      good.substr(0, good.size() - 8) + kxBytes().i64(0xffffffffffffffffULL).bytes,
      good.substr(0, good.size() - 8) + kxBytes().i64(good.size() - 8).bytes,
      good.substr(0, good.size() - 8) + kxBytes().i64(static_cast<kxUInt64>(offset + 1)).bytes,
      good.substr(0, good.size() - 8) + "new field" + kxBytes().i64(static_cast<kxUInt64>(offset)).bytes,
  };
  for (const std::string& bytes : cases) {
    kxInstallerTest_write(tree_.path("bad.pkg"), bytes);
    kxInstallerTestPackage read(tree_.path("bad.pkg"));
    EXPECT_FALSE(read.read) << bytes.size();
  }
  // Cuts the description every seven bytes and keeps the true trailer; no shortened description
  // may read.
  for (std::size_t cut = static_cast<std::size_t>(offset); cut < good.size() - 8; cut += 7) {
    kxInstallerTest_write(tree_.path("cut.pkg"), good.substr(0, cut) + trailerOf);
    kxInstallerTestPackage read(tree_.path("cut.pkg"));
    EXPECT_FALSE(read.read) << cut;
  }
}

// A blob range to plant in the package's only install file.
struct kxLyingFile {
  const char* what;
  kxInt64 start;
  kxInt64 end;
};

TEST_F(kxPkgFormatTest, BlobOffsetsOutsideThePackageAreRefused) {
  addFile("", "a.txt", "aaaa");
  const std::string path = pack();
  kxInt64 offset = -1;
  {
    kxInstallerTestPackage read(path);
    kxPkgTrailer_read(read.stream, &offset);
  }
  // In the last case, end minus start is -0xE000000000000000, below the smallest signed 64-bit
  // value.
  const kxLyingFile cases[] = {{"negative start", -5, 100},       {"end before start", 1100, 1000},
                               {"into the description", 1000, offset + 10}, {"too short", 1000, 1010},
                               {"huge", 1000, 0x7fffffffffffffffLL},
                               {"length past the largest number", 0x7000000000000000LL, -0x7000000000000000LL}};
  for (const kxLyingFile& c : cases) {
    // Repacks before each case, so each case changes a good package and not the previous case's
    // rewrite.
    pack();
    kxInstallerTestPackage read(path);
    auto* file = static_cast<kxPkgFile*>(kxArray_getAt(read.package->installFiles, 0));
    file->blobStart = c.start;
    file->blobEnd = c.end;
    // Only the description changes; the blob bytes stay as packed.
    rewriteDescription(path, read.package, offset);
    kxInstallerTestPackage again(path);
    EXPECT_FALSE(again.read) << c.what;
  }
}

struct kxHostileFile {
  const char* folder;
  const char* name;
};

// Each case gives the folder and name that the second install file claims.
class kxHostilePackageTest : public kxInstallerTest, public ::testing::WithParamInterface<kxHostileFile> {};

// Refused when read, and refused again by the extraction itself; nothing appears anywhere.
TEST_P(kxHostilePackageTest, InstallsNothing) {
  // good.txt comes first, so the hostile record is at index 1.
  addFile("", "good.txt", "g");
  manifest_.installFiles.push_back({source("evil", "evil"), GetParam().folder, GetParam().name, "", true, 0});
  const std::string path = pack();
  kxInstallerTestPackage read(path);
  // One bad record makes the read fail, yet the records already read stay reachable for the direct
  // write below.
  EXPECT_FALSE(read.read);
  auto* file = static_cast<kxPkgFile*>(kxArray_getAt(read.package->installFiles, 1));
  kxString* base = kxString_ctor(nullptr, true);
  kxString_set(base, tree_.folder("inst/a/b").c_str());
  // Only folders that kxPkgPath_hasToken does not mark are given straight to writePkgFile, with
  // inst/a/b as the base.
  if (!kxPkgPath_hasToken(GetParam().folder)) {
    kxPkgBatch batch;
    EXPECT_FALSE(kxPkgFormat_writePkgFile(file, base, read.stream, &batch));
  }
  kxOOP_release(base);
  // Nothing may appear in the base, next to it, one or two levels above it, or in the home folder.
  EXPECT_TRUE(kxTest_names(tree_.path("inst/a/b")).empty());
  EXPECT_FALSE(kxInstallerTest_exists(tree_.path("inst/a/evil")));
  EXPECT_FALSE(kxInstallerTest_exists(tree_.path("evil")));
  EXPECT_FALSE(kxInstallerTest_exists(home_ + "/evil"));
}

INSTANTIATE_TEST_SUITE_P(Cases, kxHostilePackageTest,
                         ::testing::Values(kxHostileFile{"", ".."}, kxHostileFile{"", "."}, kxHostileFile{"", ""},
                                           kxHostileFile{"", "../evil"}, kxHostileFile{"", "x/../../evil"},
                                           kxHostileFile{"..", "evil"}, kxHostileFile{"x/../..", "evil"},
                                           kxHostileFile{"/tmp", "evil"}, kxHostileFile{"a\nb", "evil"},
                                           kxHostileFile{"UserDir/..", "evil"},
                                           kxHostileFile{"UserAppDir/../..", "evil"}, kxHostileFile{"", "e\\vil"}));

// A token counts only at the start of the folder, so "a/UserDir" is installed as a literal path
// below the destination.
TEST_F(kxPkgFormatTest, TokenInTheMiddleIsAPlainFolderName) {
  addFile("a/UserDir", "f.txt", "x");
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/a/UserDir/f.txt"), "x");
}

// A folder in the destination that is a symlink makes the installation fail, and nothing reaches
// the folder it points to.
TEST_F(kxPkgFormatTest, LinkInsideTheInstallFolderIsNotFollowed) {
  tree_.folder("home/Applications/Demo");
  tree_.folder("outside");
  ASSERT_EQ(symlink(tree_.path("outside").c_str(), (appDir() + "/lib").c_str()), 0);
  addFile("lib", "f.txt", "x");
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(kxTest_names(tree_.path("outside")).empty());
}

// A symlink at the target name is replaced by the new file, and the file it pointed to keeps
// "safe".
TEST_F(kxPkgFormatTest, LinkAtTheTargetIsReplacedNotWrittenThrough) {
  tree_.folder("home/Applications/Demo");
  kxInstallerTest_write(tree_.path("victim"), "safe");
  ASSERT_EQ(symlink(tree_.path("victim").c_str(), (appDir() + "/f.txt").c_str()), 0);
  addFile("", "f.txt", "x");
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(kxInstallerTest_read(tree_.path("victim")), "safe");
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/f.txt"), "x");
}

TEST_F(kxPkgFormatTest, InstallFoldersAreWorldReadable) {
  // The umask is fixed at 022, and it is put back before the checks so later tests see the
  // previous one.
  const mode_t previous = umask(022);
  addFile("sub", "f.txt", "x");
  const kxInstallerTestRun run = install(pack());
  umask(previous);
  struct stat info {};
  ASSERT_EQ(stat((appDir() + "/sub").c_str(), &info), 0);
  // A subfolder inside the destination is 0755, while the folder in the home folder is 0700.
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  ASSERT_EQ(stat((home_ + "/.Demo2").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
