#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kxFile.h"
#include "kxFileEdit.h"
#include "kxString.h"
#include "kxUtilsTestFiles.h"

namespace {

struct Editor : kxUtilsTestObject<kxFileEdit> {
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (kxListItem* l = kxFileEdit_nextLine(o, nullptr); l; l = kxFileEdit_nextLine(o, l)) {
      out.push_back(kxFileEdit_text(l));
    }
    return out;
  }
};

}  // namespace

TEST(kxFileEdit, ReadsAndNormalisesLines) {
  kxTestTempTree tree;
  const struct {
    std::string content;
    std::vector<std::string> lines;
    std::string saved;
  } cases[] = {
      {"", {}, ""},
      {"a\r\nb\r", {"a\n", "b\n"}, "a\nb\n"},
      {"one\ntwo", {"one\n", "two"}, "one\ntwo"},
      {"\r", {"\r"}, "\r"},
      {std::string(5000, 'x') + "\n",
       {std::string(4095, 'x'), std::string(905, 'x') + "\n"},
       std::string(5000, 'x') + "\n"},
  };
  for (const auto& c : cases) {
    const std::string path = tree.path("f.txt");
    kxUtilsTest_write(path, c.content);
    Editor e;
    ASSERT_TRUE(kxFileEdit_openFile(e.o, path.c_str()));
    EXPECT_EQ(e.lines(), c.lines);
    ASSERT_TRUE(kxFileEdit_writeChanges(e.o));
    EXPECT_EQ(kxUtilsTest_read(path), c.saved);
    EXPECT_EQ(kxUtilsTest_list(tree.root()), std::vector<std::string>{"f.txt"});
  }
}

TEST(kxFileEdit, OpenFailsOnMissingFileAndNewFileCreatesIt) {
  kxTestTempTree tree;
  Editor e;
  const std::string path = tree.path("new.txt");
  EXPECT_FALSE(kxFileEdit_openFile(e.o, path.c_str()));
  EXPECT_FALSE(kxFileEdit_openFile(e.o, tree.root().c_str()));
  ASSERT_TRUE(kxFileEdit_newFile(e.o, path.c_str()));
  EXPECT_TRUE(tree.has("new.txt"));
  kxFileEdit_insertLine(e.o, nullptr, 0, "hello\n");
  ASSERT_TRUE(kxFileEdit_writeChanges(e.o));
  EXPECT_EQ(kxUtilsTest_read(path), "hello\n");
}

TEST(kxFileEdit, OpenFileObjectTakesItOver) {
  kxTestTempTree tree;
  const std::string path = tree.path("f.txt");
  kxUtilsTest_write(path, "x\ny\n");
  kxFile* file = kxFile_ctor(nullptr, true);
  ASSERT_TRUE(kxFile_openFile(file, path.c_str(), "rt"));
  Editor e;
  ASSERT_TRUE(kxFileEdit_openFilef(e.o, file));
  EXPECT_EQ(e.lines(), (std::vector<std::string>{"x\n", "y\n"}));
  EXPECT_FALSE(kxBaseIO_isOpen(file));
  EXPECT_FALSE(kxFileEdit_openFilef(e.o, nullptr));
}

TEST(kxFileEdit, EditsByHandleAndIndex) {
  Editor e;
  EXPECT_EQ(kxFileEdit_insertLineAt(e.o, 0, 1, "z\n"), nullptr);
  kxListItem* b = kxFileEdit_insertLine(e.o, nullptr, 0, "b\n");
  kxFileEdit_insertLine(e.o, b, 1, "a\n");
  kxFileEdit_insertLine(e.o, b, 0, "c\n");
  kxFileEdit_insertLineAt(e.o, 0, 1, "0\n");
  EXPECT_EQ(e.lines(), (std::vector<std::string>{"0\n", "a\n", "b\n", "c\n"}));
  EXPECT_TRUE(kxFileEdit_replaceLineAt(e.o, 1, "A\n"));
  EXPECT_FALSE(kxFileEdit_replaceLineAt(e.o, 9, "Q\n"));
  EXPECT_FALSE(kxFileEdit_replaceLineAt(e.o, -1, "Q\n"));
  EXPECT_STREQ(kxFileEdit_text(kxFileEdit_removeLine(e.o, b)), "A\n");
  EXPECT_EQ(kxFileEdit_removeLineAt(e.o, 7), nullptr);
  EXPECT_STREQ(kxFileEdit_text(kxFileEdit_removeLineAt(e.o, 0)), "A\n");
  kxString* all = kxString_ctor(nullptr, true);
  kxFileEdit_getBuffer(e.o, all);
  EXPECT_STREQ(kxString_get(all), "A\nc\n");
  kxOOP_release(all);
  EXPECT_EQ(kxFileEdit_insertLine(e.o, nullptr, 0, nullptr), nullptr);
  kxFileEdit_closeFile(e.o);
  EXPECT_TRUE(e.lines().empty());
}

TEST(kxFileEdit, FindsTextAndWholeWords) {
  Editor e;
  for (const char* l : {"mykey=1\n", "key2=1\n", "key=1\n", "x key\n", "key_x\n"})
    kxFileEdit_insertLine(e.o, nullptr, 0, l);
  kxListItem* second = kxFileEdit_findString(e.o, nullptr, "y2");
  EXPECT_STREQ(kxFileEdit_text(second), "key2=1\n");
  EXPECT_EQ(kxFileEdit_findString(e.o, second, "key"), second);
  std::vector<std::string> words;
  for (kxListItem* l = kxFileEdit_findStringExact(e.o, nullptr, "key"); l;
       l = l->next ? kxFileEdit_findStringExact(e.o, l->next, "key") : nullptr) {
    words.push_back(kxFileEdit_text(l));
  }
  EXPECT_EQ(words, (std::vector<std::string>{"key=1\n", "x key\n", "key_x\n"}));
  EXPECT_EQ(kxFileEdit_findStringExact(e.o, nullptr, ""), nullptr);
  kxFileEdit_insertLine(e.o, nullptr, 0, "keykey key\n");
  EXPECT_EQ(kxFileEdit_findStringExact(e.o, nullptr, "ykey"), nullptr);
}

TEST(kxFileEdit, SingleLineTest) {
  Editor e;
  const struct {
    const char* text;
    bool single;
  } cases[] = {{"a\\\n", false}, {"ab\n", true}, {"x", true}, {"", true}, {"\\\n", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(kxFileEdit_isSingleLine(e.o, kxFileEdit_insertLine(e.o, nullptr, 0, c.text)), c.single) << c.text;
  }
}

TEST(kxFileEdit, SaveReplacesTheTargetOnAnotherFileSystem) {
  char folder[] = "/dev/shm/kxfe-XXXXXX";
  if (!mkdtemp(folder)) GTEST_SKIP() << "no /dev/shm";
  const std::string path = std::string(folder) + "/f.txt";
  kxUtilsTest_write(path, "old\n");
  {
    Editor e;
    ASSERT_TRUE(kxFileEdit_openFile(e.o, path.c_str()));
    kxFileEdit_insertLine(e.o, nullptr, 0, "new\n");
    EXPECT_TRUE(kxFileEdit_writeChanges(e.o));
  }
  EXPECT_EQ(kxUtilsTest_read(path), "old\nnew\n");
  EXPECT_EQ(kxUtilsTest_list(folder), std::vector<std::string>{"f.txt"});
  std::filesystem::remove_all(folder);
}

TEST(kxFileEdit, FailedSaveLeavesTheOldFileAlone) {
  kxTestTempTree tree;
  const std::string path = tree.path("d/f.txt");
  tree.folder("d");
  kxUtilsTest_write(path, "old\n");
  Editor e;
  ASSERT_TRUE(kxFileEdit_openFile(e.o, path.c_str()));
  kxFileEdit_insertLine(e.o, nullptr, 0, "new\n");
  // The folder goes away and a plain file takes its name: nothing can be created there.
  std::filesystem::rename(tree.path("d"), tree.path("moved"));
  kxUtilsTest_write(tree.path("d"), "");
  EXPECT_FALSE(kxFileEdit_writeChanges(e.o));
  EXPECT_EQ(kxUtilsTest_read(tree.path("moved/f.txt")), "old\n");
  EXPECT_EQ(kxUtilsTest_list(tree.path("moved")), std::vector<std::string>{"f.txt"});
}

// A save keeps the target's permission bits; a target that is gone by the save is not made again.
TEST(kxFileEdit, SaveKeepsTheTargetsModeAndFailsWhenTheTargetVanished) {
  const struct {
    mode_t mode;
    bool vanished;
  } cases[] = {{0644, false}, {0664, false}, {0755, false}, {0600, false}, {0644, true}};
  for (const auto& c : cases) {
    kxTestTempTree tree;
    const std::string path = tree.path("f.txt");
    kxUtilsTest_write(path, "old\n");
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    Editor e;
    ASSERT_TRUE(kxFileEdit_openFile(e.o, path.c_str()));
    kxFileEdit_insertLine(e.o, nullptr, 0, "new\n");
    if (c.vanished) std::filesystem::remove(path);
    EXPECT_EQ(kxFileEdit_writeChanges(e.o), !c.vanished) << std::oct << c.mode;
    EXPECT_EQ(kxUtilsTest_list(tree.root()), c.vanished ? std::vector<std::string>{} : std::vector<std::string>{"f.txt"});
    if (c.vanished) continue;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode) << std::oct << c.mode;
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(kxUtilsTest_read(path), "old\nnew\n");
  }
}

TEST(kxFileEdit, SaveWithoutTargetFails) {
  Editor e;
  kxFileEdit_insertLine(e.o, nullptr, 0, "x\n");
  EXPECT_FALSE(kxFileEdit_writeChanges(e.o));
}
