/*
 * Checks the assets manager's path functions, which resolve relative asset paths against a
 * configurable working directory and must leave the process's current directory as they found it.
 * The fixture builds a temporary tree whose plain files hold their own relative path as text, so
 * sizes and contents can be checked against the path string. Next to them sit a WAV, an INI and a
 * 2-by-1 RGBA PNG. SetUp then moves into an unrelated folder, so only the working directory can
 * make the assets reachable. Tests that need OpenAL first check kxTestAudio::ready, and those that
 * probe descriptors or FIFOs run their checks in a child process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "../audio/kxTestAudio.h"
#include "kxAsset.h"
#include "kxAssetsManager.h"
#include "kxAudioSource.h"
#include "kxFile.h"
#include "kxImage.h"
#include "kxParser.h"
#include "kxString.h"
#include "kxTestPng.h"
#include "kxTestPreparedNames.h"
#include "kxTestSpareDescriptors.h"
#include "kxTestTempTree.h"
#include "kxassets.h"
#include "kximage.h"

namespace {

std::string currentDir() {
  // getcwd with a null buffer allocates the result, which is freed here; an empty string stands
  // for a failed call.
  char* cwd = getcwd(nullptr, 0);
  std::string dir = cwd ? cwd : "";
  std::free(cwd);
  return dir;
}

std::string workingDir() {
  // The manager copies its working directory into a buffer of kxAssetsManager_WorkingDirSize
  // bytes.
  char buffer[kxAssetsManager_WorkingDirSize];
  kxAssetsManager_getWorkingDir(buffer);
  return buffer;
}

// A tree of assets under data/ and a folder elsewhere/ to stand in; every test leaves the working
// directory and the current directory as it found them.
class Assets : public testing::Test {
 protected:
  void SetUp() override {
    kxassetsClassInit();
    kximageClassInit();
    saved = workingDir();
    tree.file("data/fonts/a.ttf");
    tree.file("data/fonts/sub/b.ttf");
    tree.file("data/fonts/c.TTF");
    tree.file("data/fonts/d.ttf.bak");
    // The WAV holds 200 samples of silence; the same write helper also puts the INI's section text
    // on disk.
    kxTestWav::write(tree.path("data/sound.wav"), kxTestWav::wav({}, kxTestWav::silence(200)));
    kxTestWav::write(tree.path("data/sections.ini"), "@app\nname=kestrix\napp@\n");
    kxTestPng_write(tree.path("data/image.png"), {2, 1, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4, 5, 6, 7, 8}});
    // From here on the current directory holds none of the assets, so any function that finds them
    // must be going through the working directory.
    ASSERT_EQ(chdir(tree.folder("elsewhere").c_str()), 0);
  }
  // Restores the working directory read in SetUp, so the manager's global setting carries over to
  // no other test.
  void TearDown() override { kxAssetsManager_setWorkingDir(saved.c_str()); }

  kxTestTempTree tree;
  std::string saved;
};

// saved is read before the test changes anything, so "." is the setting the manager starts with.
TEST_F(Assets, WorkingDirStartsAsTheApplicationDirectory) { EXPECT_EQ(saved, "."); }

TEST_F(Assets, OpenAssetCoversTheWholeFileAndComesBack) {
  ASSERT_TRUE(kxAssetsManager_setWorkingDir(tree.path("data").c_str()));
  // false asks for binary mode, seen below as "rb". The stored path is the one given, relative to
  // the working directory, and size covers the whole file from offset 0.
  kxAsset* asset = kxAssetsManager_openAsset("fonts/sub/b.ttf", false);
  EXPECT_EQ(currentDir(), tree.path("elsewhere"));
  ASSERT_NE(asset, nullptr);
  EXPECT_STREQ(asset->path, "fonts/sub/b.ttf");
  EXPECT_EQ(asset->offset, 0);
  EXPECT_EQ(asset->size, static_cast<kxInt32>(std::string("data/fonts/sub/b.ttf").size()));
  kxFile* file = kxAsset_getFile(asset);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(kxBaseIO_getPos(file), 0);
  EXPECT_STREQ(kxBaseIO_getOpenMode(file), "rb");
  EXPECT_STREQ(kxString_getAscii(kxFile_getFileName(file)), "fonts/sub/b.ttf");
  char text[64] = {};
  EXPECT_EQ(kxBaseIO_readBytes(file, text, asset->size), asset->size);
  EXPECT_STREQ(text, "data/fonts/sub/b.ttf") << "the file stays open after the directory changed back";
  kxOOP_release(asset);
}

TEST_F(Assets, EmptyWorkingDirMeansTheCurrentDirectory) {
  // An empty working directory makes the functions resolve against whatever the current directory
  // is, here data/, and leaves it where it was; true opens the file in text mode, "rt".
  ASSERT_TRUE(kxAssetsManager_setWorkingDir(""));
  ASSERT_EQ(chdir(tree.path("data").c_str()), 0);
  kxAsset* asset = kxAssetsManager_openAsset("fonts/a.ttf", true);
  ASSERT_NE(asset, nullptr);
  EXPECT_STREQ(kxBaseIO_getOpenMode(kxAsset_getFile(asset)), "rt");
  EXPECT_EQ(currentDir(), tree.path("data"));
  kxOOP_release(asset);
}

// Each of the six path functions, answering whether it did its work.
struct PathCall {
  const char* name;
  std::function<bool()> call;
};

std::vector<PathCall> pathCalls() {
  // Releases whatever a loader returned and reports a non-null result as success, so the calls
  // that return objects fit the same bool interface as fileExists and enumAssets.
  auto released = [](kxBaseClass* object) {
    kxOOP_release(object);
    return object != nullptr;
  };
  return {
      {"openAsset", [=] { return released(kxAssetsManager_openAsset("fonts/a.ttf", false)); }},
      {"fileExists", [] { return kxAssetsManager_fileExists("sound.wav"); }},
      {"enumAssets", [] { return kxAssetsManager_enumAssets("fonts", "ttf", nullptr, nullptr); }},
      {"loadImage", [=] { return released(kxAssetsManager_loadImage("image.png")); }},
      {"loadAudio", [=] { return released(kxAssetsManager_loadAudio("sound.wav")); }},
      {"loadParser", [=] { return released(kxAssetsManager_loadParser("sections.ini")); }},
  };
}

TEST_F(Assets, EveryPathFunctionWorksInsideTheWorkingDirAndComesBack) {
  ASSERT_TRUE(kxTestAudio::ready());
  ASSERT_TRUE(kxAssetsManager_setWorkingDir(tree.path("data").c_str()));
  for (const PathCall& c : pathCalls()) {
    EXPECT_TRUE(c.call()) << c.name;
    // Checked after each call, so a function that leaves the current directory changed is named in
    // the failure.
    EXPECT_EQ(currentDir(), tree.path("elsewhere")) << c.name;
  }
}

TEST_F(Assets, AWorkingDirThatCannotBeEnteredFailsEveryPathFunction) {
  ASSERT_TRUE(kxTestAudio::ready());
  ASSERT_TRUE(kxAssetsManager_setWorkingDir(tree.path("missing").c_str()));
  // Every file would be found from here, so the false results show that the functions do not fall
  // back to the current directory when the working directory cannot be entered.
  ASSERT_EQ(chdir(tree.path("data").c_str()), 0);  // where every file would be found
  for (const PathCall& c : pathCalls()) {
    EXPECT_FALSE(c.call()) << c.name;
    EXPECT_EQ(currentDir(), tree.path("data")) << c.name;
  }
}

TEST_F(Assets, MissingFilesGiveTheFailureValues) {
  ASSERT_TRUE(kxAssetsManager_setWorkingDir(tree.path("data").c_str()));
  EXPECT_EQ(kxAssetsManager_openAsset("none.ttf", false), nullptr);
  EXPECT_FALSE(kxAssetsManager_fileExists("none.ttf"));
  EXPECT_EQ(kxAssetsManager_loadImage("none.png"), nullptr);
  // An existing file in the wrong format also gives null.
  EXPECT_EQ(kxAssetsManager_loadImage("sound.wav"), nullptr) << "not an image";
  EXPECT_EQ(kxAssetsManager_loadAudio("none.wav"), nullptr);
  EXPECT_EQ(kxAssetsManager_loadParser("none.ini"), nullptr);
  // Null paths get the same failure values, and none of these calls moves the current directory.
  EXPECT_EQ(kxAssetsManager_openAsset(nullptr, false), nullptr);
  EXPECT_FALSE(kxAssetsManager_fileExists(nullptr));
  EXPECT_EQ(currentDir(), tree.path("elsewhere"));
}

TEST_F(Assets, LoadedObjectsHoldTheFilesContent) {
  ASSERT_TRUE(kxTestAudio::ready());
  ASSERT_TRUE(kxAssetsManager_setWorkingDir(tree.path("data").c_str()));
  kxImage* image = kxAssetsManager_loadImage("image.png");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(kxImage_getWidth(image), 2);
  kxOOP_release(image);
  kxParser* parser = kxAssetsManager_loadParser("sections.ini");
  ASSERT_NE(parser, nullptr);
  char value[kxParser_ValueSize] = {};
  EXPECT_TRUE(kxParser_openSection(parser, "app") && kxParser_getValue(parser, "name", value));
  EXPECT_STREQ(value, "kestrix");
  kxOOP_release(parser);
  kxAudioSource* source = kxAssetsManager_loadAudio("sound.wav");
  ASSERT_NE(source, nullptr);
  // A non-zero alSource shows that an OpenAL source was created for the loaded sound.
  EXPECT_NE(source->alSource, 0u);
  kxOOP_release(source);
}

// Collects the paths an enumeration hands over, checking that each asset is unopened and whole.
struct Found {
  std::set<std::string> paths;
  bool allUnopened = true;
  bool allWhole = true;
};

// Records the path and expects the asset's file not to be open yet, with offset 0 and size equal
// to the size on disk; directories, which the "*" patterns pass on, skip the size check.
// asset->path is relative, so these filesystem calls only work because the walk runs inside the
// working directory.
int collect(kxAsset* asset, void* data) {
  auto* found = static_cast<Found*>(data);
  found->paths.insert(asset->path);
  found->allUnopened &= kxAsset_getFile(asset) == nullptr;
  found->allWhole &= asset->offset == 0 && (std::filesystem::is_directory(asset->path) ||
                                            asset->size == static_cast<kxInt32>(std::filesystem::file_size(asset->path)));
  return 0;
}

Found enumerate(const char* extension) {
  Found found;
  // The expectation sits inside the helper, so the walk for each pattern must report success.
  EXPECT_TRUE(kxAssetsManager_enumAssets("fonts", extension, collect, &found));
  return found;
}

TEST_F(Assets, EnumAssetsMatchesTheExtensionExactlyAndRecursively) {
  ASSERT_TRUE(kxAssetsManager_setWorkingDir(tree.path("data").c_str()));
  const Found ttf = enumerate("ttf");
  // Only an exact final extension matches: c.TTF and d.ttf.bak are left out, while sub/b.ttf is
  // found through the recursive walk.
  EXPECT_EQ(ttf.paths, (std::set<std::string>{"fonts/a.ttf", "fonts/sub/b.ttf"}));
  EXPECT_TRUE(ttf.allUnopened);
  EXPECT_TRUE(ttf.allWhole);
  // Both wildcard forms list every entry, including the sub folder itself.
  const std::set<std::string> all{"fonts/a.ttf", "fonts/sub/b.ttf", "fonts/c.TTF", "fonts/d.ttf.bak", "fonts/sub"};
  EXPECT_EQ(enumerate("*").paths, all);
  EXPECT_EQ(enumerate("*.*").paths, all);
  // The match is on the last extension only, so "bak" finds d.ttf.bak alone.
  EXPECT_EQ(enumerate("bak").paths, std::set<std::string>{"fonts/d.ttf.bak"});
  EXPECT_TRUE(enumerate("TTF").allWhole);
  EXPECT_EQ(currentDir(), tree.path("elsewhere"));
}

// With the current folder as the working directory a process with one descriptor to spare walks
// the assets and opens each: nothing is held open to come back to.
TEST_F(Assets, TheCurrentFolderAsWorkingDirCostsNoDescriptor) {
  ASSERT_TRUE(kxAssetsManager_setWorkingDir(""));
  ASSERT_EQ(chdir(tree.path("data").c_str()), 0);
  // In a child process left with one spare descriptor, both .ttf assets must open in turn inside
  // the walk and sections.ini must open after it. opened counts the successful opens, so a count
  // of 2 plus a non-null single means each open found a free descriptor.
  EXPECT_TRUE(kxTestPrepared_inChildWithin([] {
    int opened = 0;
    if (!kxTest_leaveSpareDescriptors(1)) return false;
    kxAssetsManager_enumAssets(
        "fonts", "ttf",
        [](kxAsset* asset, void* count) {
          if (kxAsset_openAsset(asset, false)) ++*static_cast<int*>(count);
          return 0;
        },
        &opened);
    kxAsset* single = kxAssetsManager_openAsset("sections.ini", true);
    const bool whole = opened == 2 && single;
    kxOOP_release(single);
    return whole;
  }));
}

// A FIFO among the assets is walked over, found and refused without waiting for a writer.
TEST_F(Assets, AFifoAmongTheAssetsIsNeverWaitedOn) {
  // pipe.ttf is a FIFO inside fonts; an open that waited for a writer would keep the child from
  // reporting back.
  ASSERT_TRUE(kxTestPrepared_make(kxTestPrepared::Fifo, tree.path("data/fonts/pipe.ttf"), tree.path("victims")));
  ASSERT_TRUE(kxAssetsManager_setWorkingDir(tree.path("data").c_str()));
  EXPECT_TRUE(kxTestPrepared_inChildWithin([&] {
    int walked = 0;
    kxAssetsManager_enumAssets(
        "fonts", "ttf", [](kxAsset*, void* n) { return ++*static_cast<int*>(n), 0; }, &walked);
    // walked is 3 because the walk visits the FIFO along with a.ttf and sub/b.ttf. fileExists
    // accepts the FIFO, while the parser, image and audio loaders all return null.
    return kxAssetsManager_fileExists("fonts/pipe.ttf") && !kxAssetsManager_loadParser("fonts/pipe.ttf") &&
           !kxAssetsManager_loadImage("fonts/pipe.ttf") && !kxAssetsManager_loadAudio("fonts/pipe.ttf") && walked == 3;
  }));
}

TEST_F(Assets, ACallbackOpensOrKeepsItsAsset) {
  ASSERT_TRUE(kxAssetsManager_setWorkingDir(tree.path("data").c_str()));
  kxAsset* kept = nullptr;
  kxAssetsManager_enumAssets(
      "fonts", "TTF",
      [](kxAsset* asset, void* data) {
        // Only c.TTF matches "TTF", so kept ends up as that asset. The extra reference keeps the
        // opened asset and its file past the walk, and kxOOP_release below drops it.
        if (kxAsset_openAsset(asset, false)) kxBaseClass_ref(asset);
        *static_cast<kxAsset**>(data) = asset;
        return 0;
      },
      &kept);
  ASSERT_NE(kept, nullptr);
  char text[32] = {};
  EXPECT_EQ(kxBaseIO_readBytes(kxAsset_getFile(kept), text, kept->size), kept->size);
  EXPECT_STREQ(text, "data/fonts/c.TTF");
  kxOOP_release(kept);
}

TEST_F(Assets, AssetOpensAtItsOffset) {
  // A fresh asset fails to open until offset is set. After that the file is positioned at the
  // offset, 5 here, and a failed open leaves no file behind.
  kxAsset* asset = kxAsset_ctor(nullptr, true);
  std::strcpy(asset->path, tree.path("data/fonts/a.ttf").c_str());
  EXPECT_FALSE(kxAsset_openAsset(asset, false)) << "no offset set yet";
  EXPECT_EQ(kxAsset_getFile(asset), nullptr);
  asset->offset = 5;
  ASSERT_TRUE(kxAsset_openAsset(asset, false));
  EXPECT_EQ(kxBaseIO_getPos(kxAsset_getFile(asset)), 5);
  std::strcpy(asset->path, tree.path("data/none").c_str());
  EXPECT_FALSE(kxAsset_openAsset(asset, false));
  EXPECT_EQ(kxAsset_getFile(asset), nullptr);
  kxOOP_release(asset);
}

TEST_F(Assets, OverlongPathsAndHugeFilesAreRefused) {
  // A string of exactly kxAssetsManager_WorkingDirSize characters leaves no room for the
  // terminator in a buffer of that many bytes. It is refused, and the previous directory is kept.
  const std::string longDir(kxAssetsManager_WorkingDirSize, 'x');
  ASSERT_TRUE(kxAssetsManager_setWorkingDir(tree.path("data").c_str()));
  EXPECT_FALSE(kxAssetsManager_setWorkingDir(longDir.c_str()));
  EXPECT_FALSE(kxAssetsManager_setWorkingDir(nullptr));
  EXPECT_EQ(workingDir(), tree.path("data"));
  std::string longPath;
  while (longPath.size() < kxAsset_PathSize) longPath += std::string(250, 'd') + "/";
  tree.file("data/" + longPath + "f");
  EXPECT_TRUE(kxAssetsManager_fileExists((longPath + "f").c_str()));
  EXPECT_EQ(kxAssetsManager_openAsset((longPath + "f").c_str(), false), nullptr);
  // 2147483648 bytes does not fit a signed 32-bit size, and openAsset refuses the file although
  // fileExists finds it.
  std::filesystem::resize_file(tree.file("data/huge.bin"), 1ll << 31);  // sparse
  EXPECT_TRUE(kxAssetsManager_fileExists("huge.bin"));
  EXPECT_EQ(kxAssetsManager_openAsset("huge.bin", false), nullptr);
}

}  // namespace
