/*
 * Copies objects to the clipboard and pastes them back through kxClipBoardManager. Strings are
 * mirrored to the system clipboard as text. Other registered classes go through a store file via
 * their own write and read. The fixture clears the system clipboard, registers the test point
 * class and starts the module before each test. Tests that depend on a once-per-process state
 * return early when the runner reruns them in a fresh process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "kxTestFreshProcess.h"
#include "kxClipBoardBaseClassHandler.h"
#include "kxClipBoardManager.h"
#include "kxClipText.h"
#include "kxDataStream.h"
#include "kxOOP.h"
#include "kxString.h"
#include "kxSysClipboard.h"
#include "kxclipboard.h"

// A small serializable object that is not text.
#define kxClipTestPoint_METHODS(X, C) \
  X(C, OVERRIDE, read)                \
  X(C, OVERRIDE, write)

// x and y are the two fields the store round-trips: write emits them in order, and read takes them
// back in the same order.
struct kxClipTestPoint : kxBaseClass {
  KX_MEMBERS(kxClipTestPoint, kxBaseClass)
  kxInt32 x;
  kxInt32 y;
};
KX_CLASS(kxClipTestPoint)
KX_DEFINE_CLASS(kxClipTestPoint)
bool kxClipTestPoint::write(kxClipTestPoint* self, kxDataStream* stream) {
  return kxDataStream_writeInt(stream, self->x) && kxDataStream_writeInt(stream, self->y);
}
// The unnamed kxUInt32 argument is not used.
bool kxClipTestPoint::read(kxClipTestPoint* self, kxDataStream* stream, kxUInt32) {
  return kxDataStream_readInt(stream, &self->x) && kxDataStream_readInt(stream, &self->y);
}

namespace {

struct Clipboard : ::testing::Test {
  void SetUp() override {
    kxSysClipboard_clear();
    // Registered so that "kxClipTestPoint" can be used as a type name in copy and paste.
    kxClassEngine<kxClipTestPoint>::ensureRegistered();
    kxclipboardClassInit();
    ASSERT_TRUE(kxclipboardMain());
  }
  void TearDown() override { kxSysClipboard_clear(); }

  static kxString* text(const char* value) {
    kxString* s = kxString_ctor(nullptr, true);
    kxString_set(s, value);
    return s;
  }
  // "<untouched>" and "<failed>" let a failed paste be told apart from pasted text.
  static std::string pasteText() {
    kxString* s = text("<untouched>");
    std::string out = kxClipBoardManager_paste(s, "kxString") ? kxString_get(s) : "<failed>";
    kxOOP_release(s);
    return out;
  }
  static std::string systemText() {
    kxString* s = text("<none>");
    getClipText(s);
    std::string out = kxString_get(s);
    kxOOP_release(s);
    return out;
  }
  static bool copyPoint(kxInt32 x, kxInt32 y) {
    kxClipTestPoint* p = kxClipTestPoint_ctor(nullptr, true);
    p->x = x;
    p->y = y;
    bool copied = kxClipBoardManager_copy(p, "kxClipTestPoint");
    kxOOP_release(p);
    return copied;
  }
  // Gives -1 when the store cannot be stat'ed, so a missing store never compares equal to a size.
  static off_t storeSize() {
    struct stat st {};
    return ::stat(kxClipBoardManager_storePath(), &st) == 0 ? st.st_size : -1;
  }
};

TEST_F(Clipboard, StoreIsAPrivateFileInAPrivateFolder) {
  if (kxTest_ranInFreshProcess()) return;  // the store starts empty once per process
  const char* path = kxClipBoardManager_storePath();
  ASSERT_NE(path, nullptr);
  std::string name = path;
  // The last 24 characters of the path are the store file's fixed name.
  EXPECT_EQ(name.substr(name.size() - 24), "__kestrix_clipboard_tmp_");
  struct stat st {};
  ASSERT_EQ(::stat(path, &st), 0);
  // The file is expected to be readable and writable by its owner only, and its folder to be
  // owner-only at 0700.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(name.substr(0, name.rfind('/')).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(storeSize(), 0);
}

TEST_F(Clipboard, StoreFileIsDeletedWhenTheClassesGo) {
  if (kxTest_ranInFreshProcess()) return;  // the module's classes go for good
  std::string path = kxClipBoardManager_storePath();
  // Freeing the module's classes is expected to delete the store and unregister the manager.
  kxclipboardClassFree();
  struct stat st {};
  EXPECT_NE(::stat(path.c_str(), &st), 0);
  EXPECT_FALSE(kxOOP_isClassRegistered("kxClipBoardManager"));
}

TEST_F(Clipboard, TextCopiedIsPastedAndMirroredToTheSystem) {
  kxString* s = text("hello clipboard");
  ASSERT_TRUE(kxClipBoardManager_copy(s, "kxString"));
  kxOOP_release(s);
  EXPECT_EQ(systemText(), "hello clipboard");
  EXPECT_EQ(pasteText(), "hello clipboard");
}

TEST_F(Clipboard, TextFromOtherApplicationsIsPastedIntoStrings) {
  kxString* s = text("ours");
  ASSERT_TRUE(kxClipBoardManager_copy(s, "kxString"));
  kxOOP_release(s);
  // Text set later by another application is expected to win over the copy made in this test.
  kxSysClipboard_setText("theirs");
  EXPECT_EQ(pasteText(), "theirs");
}

TEST_F(Clipboard, ObjectsAreCopiedThroughTheStoreWithoutTouchingSystemText) {
  kxSysClipboard_setText("system text");
  ASSERT_TRUE(copyPoint(7, -9));
  EXPECT_EQ(systemText(), "system text");
  kxClipTestPoint* p = kxClipTestPoint_ctor(nullptr, true);
  ASSERT_TRUE(kxClipBoardManager_paste(p, "kxClipTestPoint"));
  EXPECT_EQ(p->x, 7);
  EXPECT_EQ(p->y, -9);
  kxOOP_release(p);
}

TEST_F(Clipboard, AShortRecordAfterALongOneIsReadByItsOwnSize) {
  kxString* s = text(std::string(500, 'z').c_str());
  ASSERT_TRUE(kxClipBoardManager_copy(s, "kxString"));
  kxOOP_release(s);
  // The point's record is shorter than the 500-byte string's; the store is expected to keep its
  // size, so paste must read by the record's own length rather than to the end of the file.
  off_t longSize = storeSize();
  ASSERT_TRUE(copyPoint(1, 2));
  EXPECT_EQ(storeSize(), longSize);
  kxClipTestPoint* p = kxClipTestPoint_ctor(nullptr, true);
  ASSERT_TRUE(kxClipBoardManager_paste(p, "kxClipTestPoint"));
  EXPECT_EQ(p->x, 1);
  EXPECT_EQ(p->y, 2);
  kxOOP_release(p);
}

TEST_F(Clipboard, UnknownTypesAreRefusedButCanCopyIgnoresTheType) {
  // canCopy and canPaste accept any name, but copy, paste and getHandler still refuse a class
  // without a handler.
  EXPECT_TRUE(kxClipBoardManager_canCopy("kxNoSuchClass"));
  EXPECT_TRUE(kxClipBoardManager_canPaste("kxNoSuchClass"));
  kxString* s = text("x");
  EXPECT_FALSE(kxClipBoardManager_copy(s, "kxNoSuchClass"));
  EXPECT_FALSE(kxClipBoardManager_paste(s, "kxNoSuchClass"));
  EXPECT_FALSE(kxClipBoardManager_copy(nullptr, "kxString"));
  EXPECT_FALSE(kxClipBoardManager_copy(s, nullptr));
  EXPECT_EQ(kxClipBoardManager_getHandler("kxNoSuchClass"), nullptr);
  EXPECT_NE(kxClipBoardManager_getHandler("kxString"), nullptr);
  kxOOP_release(s);
  EXPECT_EQ(systemText(), "<none>");
}

TEST_F(Clipboard, HandlersAreRegisteredOnceAndOnlyHandlerClasses) {
  // Each registration is expected to fail: the base handler (per the test name, already
  // registered), an unknown name, a non-handler class, and null.
  EXPECT_FALSE(kxClipBoardManager_registerHandler("kxClipBoardBaseClassHandler"));
  EXPECT_FALSE(kxClipBoardManager_registerHandler("kxNoSuchHandler"));
  EXPECT_FALSE(kxClipBoardManager_registerHandler("kxString"));
  EXPECT_FALSE(kxClipBoardManager_registerHandler(nullptr));
}

TEST_F(Clipboard, SystemTextRoundTripsByteForByte) {
  // Non-ASCII UTF-8 bytes, to check that the system clipboard returns them unchanged.
  kxString* s = text("caf\xc3\xa9 \xe2\x82\xac");
  setClipText(s);
  EXPECT_TRUE(canPasteTextFromOS());
  EXPECT_EQ(systemText(), "caf\xc3\xa9 \xe2\x82\xac");
  kxOOP_release(s);
  kxSysClipboard_clear();
  EXPECT_FALSE(canPasteTextFromOS());
}

}  // namespace
