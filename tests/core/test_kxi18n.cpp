/*
 * Tests the translation tables. Translation files are written per locale code and module under a
 * shared root's locale folder; kxi18n_init loads each module's file for the current locale, and
 * kxi18n_setLocale reloads every registered module. KxoWriter writes the format that is read back:
 * three header texts, an entry count, and then key and value texts, each a 32-bit length followed
 * by that many bytes. Tables, locale, root and KX_LOCALE are process-wide, so the fixture clears
 * them around each test. Tests cover identity without tables, first-wins ordering, broken files,
 * KX_LOCALE, refused codes and use from several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kxDataStream.h"
#include "kxFile.h"
#include "kxStringArray.h"
#include "kxTestTempTree.h"
#include "kxi18n.h"

namespace {

using I18nPairs = std::vector<std::pair<std::string, std::string>>;

// Writes a translation file piece by piece with the framework's own data stream.
class KxoWriter {
 public:
  explicit KxoWriter(const std::string& path)
      : file_(kxFile_ctor(nullptr, true)), stream_(kxDataStream_ctor(nullptr, true)) {
    // Missing parent folders are created first, because opening for writing does not create them.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(kxFile_openFile(file_, path.c_str(), "wb"));
    // The stream writes through file_, which is why the destructor releases the stream before the
    // file.
    kxBaseStream_setIO(stream_, file_);
  }
  ~KxoWriter() {
    kxOOP_release(stream_);
    kxOOP_release(file_);
  }
  KxoWriter(const KxoWriter&) = delete;
  KxoWriter& operator=(const KxoWriter&) = delete;

  KxoWriter& integer(kxInt32 value) {
    EXPECT_TRUE(kxDataStream_writeInt(stream_, value));
    return *this;
  }
  // A text field of the given bytes, its length counting them all.
  KxoWriter& field(const std::string& bytes) {
    integer(static_cast<kxInt32>(bytes.size()));
    // The length counts every byte, including embedded zeros, which lets tests build fields with
    // junk after a zero.
    EXPECT_TRUE(kxDataStream_writeRawBytes(stream_, bytes.data(), static_cast<kxInt64>(bytes.size())));
    return *this;
  }
  // The terminating zero is part of the field, so "it" is written with length 3.
  KxoWriter& text(const std::string& text) { return field(text + '\0'); }
  KxoWriter& header(const std::string& language, const std::string& code) {
    // Header order is magic text, language name, locale code; getAvailableLocales reports the last
    // two.
    return text("kestrix").text(language).text(code);
  }
  KxoWriter& entries(const I18nPairs& pairs) {
    for (const auto& [key, value] : pairs) text(key).text(value);
    return *this;
  }

 private:
  kxFile* file_;
  kxDataStream* stream_;
};

// Each test starts with no locale folder, no tables and no KX_LOCALE.
const kxTestTempTree& sharedRoot() { return kxTest_translationRoot(); }

class Translations : public testing::Test {
 protected:
  void SetUp() override {
    // Tables are freed before KX_LOCALE is cleared and the locale folder removed, so no reload can
    // read an earlier test's files.
    kxi18n_free();
    unsetenv("KX_LOCALE");
    std::filesystem::remove_all(root().path("locale"));
    // Only the first accepted root is kept, so later calls with the same shared root change
    // nothing.
    kxi18n_initLocaleEnv(root().root().c_str());
  }
  void TearDown() override {
    kxi18n_free();
    unsetenv("KX_LOCALE");
  }

  static const kxTestTempTree& root() { return sharedRoot(); }

  static std::string kxo(const std::string& code, const std::string& module) {
    return root().path("locale/" + code + "/" + module + ".kxo");
  }

  // A complete file of module for locale code.
  static void writeFile(const std::string& code, const std::string& module, const I18nPairs& pairs,
                        const std::string& language = "Italiano") {
    // The writer is a temporary, destroyed at the end of the statement, before any test reads the
    // file.
    KxoWriter(kxo(code, module)).header(language, code).integer(static_cast<kxInt32>(pairs.size())).entries(pairs);
  }

  static std::string locale() {
    // 16 bytes fits the longest accepted code, 15 characters plus its zero. The "unset" preset
    // shows whether anything was written.
    char buffer[16] = "unset";
    kxi18n_getLocale(buffer);
    return buffer;
  }
};

// Copying into std::string makes comparisons by text rather than by pointer.
std::string translated(const char* text) { return kxi18n_translate(text); }

// A set ignores the order of the listed locales.
std::set<std::string> textsOfI18n(kxStringArray* array) {
  std::set<std::string> texts;
  for (kxInt32 i = 0; i < kxContainer_getSize(array); ++i) {
    texts.insert(kxString_get(static_cast<kxString*>(kxArray_getAt(array, i))));
  }
  return texts;
}

}  // namespace

TEST_F(Translations, IsTheIdentityWithoutTablesReturningTheSamePointer) {
  const char* name = "Name";
  // With no tables the very same pointer comes back, including null.
  EXPECT_EQ(kxi18n_translate(name), name);
  EXPECT_EQ(kxi18n_translate(nullptr), nullptr);
  writeFile("it", "kestrix", {{"Name", "Nome"}});
  ASSERT_TRUE(kxi18n_setLocale("it"));
  ASSERT_TRUE(kxi18n_init("kestrix"));
  EXPECT_EQ(translated(name), "Nome");
  kxi18n_free();
  EXPECT_EQ(kxi18n_translate(name), name);
  // After kxi18n_free, reinitialising the locale for the module returns false.
  EXPECT_FALSE(kxi18n_reInitLocale("kestrix"));
}

TEST_F(Translations, FirstInitPicksEnUsAndNoFileLeavesTextsAlone) {
  // The locale is empty only before any earlier test has set one, and only then does the first
  // init choose en-us.
  const bool freshProcess = locale().empty();
  EXPECT_FALSE(kxi18n_init("kestrix"));
  if (freshProcess) {
    EXPECT_EQ(locale(), "en-us");
  }
  const char* name = "Name";
  EXPECT_EQ(kxi18n_translate(name), name);
  kxStringArray* locales = kxStringArray_ctor(nullptr, true);
  // The list still holds the en-us entry although no file exists, but the call reports false.
  EXPECT_FALSE(kxi18n_getAvailableLocales(locales));
  EXPECT_EQ(textsOfI18n(locales), std::set<std::string>{"English US:en-us"});
  kxOOP_release(locales);
}

TEST_F(Translations, ATranslationIsNotTranslatedAgainUntilTheNextSwitch) {
  writeFile("it", "kestrix", {{"Name", "Nome"}, {"Nome", "Nome2"}});
  ASSERT_TRUE(kxi18n_setLocale("en-us"));
  ASSERT_FALSE(kxi18n_init("kestrix"));  // no file for en-us
  ASSERT_TRUE(kxi18n_setLocale("it"));
  EXPECT_EQ(locale(), "it");
  const char* first = kxi18n_translate("Name");
  EXPECT_STREQ(first, "Nome");
  // Repeated lookups return the same pointer into the loaded table.
  EXPECT_EQ(kxi18n_translate("Name"), first);  // the table's own text, not a copy
  const char* nome = "Nome";
  // Until the next switch a text equal to a translation already handed out comes back unchanged,
  // even though "Nome" is also a key. After setLocale it translates to "Nome2".
  EXPECT_EQ(kxi18n_translate(nome), nome);
  ASSERT_TRUE(kxi18n_setLocale("it"));
  EXPECT_EQ(translated("Nome"), "Nome2");
}

TEST_F(Translations, SwitchingToTheSameLocaleReloadsEveryModule) {
  writeFile("it", "kestrix", {{"Name", "Nome"}});
  writeFile("it", "kxgui", {{"Open", "Apri"}});
  ASSERT_TRUE(kxi18n_setLocale("it"));
  ASSERT_TRUE(kxi18n_init("kestrix"));
  // The module name is cut at its extension, so "kxgui.bin" registers kxgui, and a second init
  // does not register it twice.
  ASSERT_TRUE(kxi18n_init("kxgui.bin"));  // the extension is cut
  ASSERT_TRUE(kxi18n_init("kxgui"));      // registered once
  writeFile("it", "kxgui", {{"Open", "Aprire"}});
  // Switching to the same locale rereads every registered file, which picks up the rewritten
  // "Aprire".
  ASSERT_TRUE(kxi18n_setLocale("it"));
  EXPECT_EQ(translated("Name"), "Nome");
  EXPECT_EQ(translated("Open"), "Aprire");
  // A locale with no files still switches, leaving texts untranslated.
  ASSERT_TRUE(kxi18n_setLocale("de"));  // missing files still switch
  EXPECT_EQ(locale(), "de");
  EXPECT_EQ(translated("Name"), "Name");
}

TEST_F(Translations, EmptyValuesAreDroppedAndTheFirstTranslationWins) {
  writeFile("it", "kestrix", {{"Save", ""}, {"Open", "Apri"}, {"Open", "Aprire"}, {"Close", "Chiudi"}});
  writeFile("it", "kxgui", {{"Save", "Salva"}, {"Close", "Chiudere"}});
  ASSERT_TRUE(kxi18n_setLocale("it"));
  ASSERT_TRUE(kxi18n_init("kestrix"));
  ASSERT_TRUE(kxi18n_init("kxgui"));
  // The first value for a key wins, both within a file and across modules in registration order.
  // An empty value is not stored, which leaves "Save" free for kxgui.
  EXPECT_EQ(translated("Open"), "Apri");
  EXPECT_EQ(translated("Close"), "Chiudi");
  EXPECT_EQ(translated("Save"), "Salva");  // the empty value left the key free for kxgui
  ASSERT_TRUE(kxi18n_setLocale("it"));     // reloads in registration order
  EXPECT_EQ(translated("Close"), "Chiudi");
}

TEST_F(Translations, ABrokenFileKeepsTheEntriesReadBeforeTheBreak) {
  const I18nPairs three{{"One", "Uno"}, {"Two", "Due"}, {"Three", "Tre"}};
  struct Case {
    const char* what;
    void (*tail)(KxoWriter&);
  };
  // Each file declares 5 entries, holds 3 valid ones and then breaks in a different way. In the
  // last case the value claims 10 bytes but only 4 follow.
  const Case cases[] = {
      {"ends after 3 of 5 entries", [](KxoWriter&) {}},
      {"key longer than 4096", [](KxoWriter& w) { w.field(std::string(4097, 'k')).text("x"); }},
      {"negative value length", [](KxoWriter& w) { w.text("Four").integer(-1); }},
      {"value cut short", [](KxoWriter& w) { w.text("Four").integer(10).integer(0); }},
  };
  ASSERT_TRUE(kxi18n_setLocale("it"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Tables are freed before each case so each case starts empty.
    kxi18n_free();
    {
      KxoWriter w(kxo("it", "kestrix"));
      w.header("Italiano", "it").integer(5).entries(three);
      c.tail(w);
    }
    // A broken file makes init return false, but the entries read before the break stay loaded.
    EXPECT_FALSE(kxi18n_init("kestrix"));
    EXPECT_EQ(translated("One"), "Uno");
    EXPECT_EQ(translated("Three"), "Tre");
    EXPECT_EQ(translated("Four"), "Four");
  }
}

TEST_F(Translations, TextsUpTo4096BytesLoadAndStopAtTheirFirstZero) {
  // 4095 characters plus the terminating zero make the largest accepted text, 4096 bytes.
  const std::string longest(4095, 'v');
  {
    KxoWriter w(kxo("it", "kestrix"));
    w.header("Italiano", "it").integer(2).text("Long").text(longest);
    // A value with an embedded zero is stored only up to that zero.
    w.text("Zero").field(std::string("Zer\0junk", 8));
  }
  ASSERT_TRUE(kxi18n_setLocale("it"));
  EXPECT_TRUE(kxi18n_init("kestrix"));
  EXPECT_EQ(translated("Long"), longest);
  EXPECT_EQ(translated("Zero"), "Zer");
}

TEST_F(Translations, KxLocaleWinsAtEveryRegistration) {
  writeFile("it", "kestrix", {{"Name", "Nome"}});
  writeFile("it", "kxgui", {{"Open", "Apri"}});
  setenv("KX_LOCALE", "it", 1);
  ASSERT_TRUE(kxi18n_init("kestrix"));
  EXPECT_EQ(locale(), "it");
  EXPECT_EQ(translated("Name"), "Nome");
  ASSERT_TRUE(kxi18n_setLocale("en-us"));
  EXPECT_EQ(translated("Name"), "Name");
  // KX_LOCALE is applied again at each init, so registering kxgui switches the locale from en-us
  // back to it.
  ASSERT_TRUE(kxi18n_init("kxgui"));
  EXPECT_EQ(locale(), "it");
  EXPECT_EQ(translated("Open"), "Apri");
}

TEST_F(Translations, KxLocaleValuesThatAreNoLocaleCodeAreIgnored) {
  ASSERT_TRUE(kxi18n_setLocale("de"));
  // Values holding path parts, empty, or of 16 characters are not locale codes and leave "de" in
  // place.
  for (const char* value : {"../it", "it/x", "a\\b", "..", "", "sixteen-chars-xx"}) {
    SCOPED_TRACE(value);
    setenv("KX_LOCALE", value, 1);
    kxi18n_init("kestrix");
    EXPECT_EQ(locale(), "de");
  }
}

TEST_F(Translations, CodesThatLeaveTheLocaleFolderAreRefused) {
  writeFile("it", "kestrix", {{"Name", "Nome"}});
  // Where each refused code would lead: root/kestrix.kxo, root/locale/kestrix.kxo, a sibling.
  KxoWriter(root().path("kestrix.kxo")).header("Evil", "..").integer(1).entries({{"Name", "Evil"}});
  KxoWriter(root().path("locale/kestrix.kxo")).header("Evil", "").integer(1).entries({{"Name", "Evil"}});
  ASSERT_TRUE(kxi18n_setLocale("it"));
  ASSERT_TRUE(kxi18n_init("kestrix"));
  // Each refused code returns false and leaves the locale and loaded texts as they were. The decoy
  // files above would otherwise be loaded.
  for (const char* code : {"..", "../it", "it/..", "a/b", "a\\b", "/it", "", ".", "sixteen-chars-xx"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(kxi18n_setLocale(code));
    EXPECT_EQ(locale(), "it");
    EXPECT_EQ(translated("Name"), "Nome");
  }
  // Null returns true without changing the locale, and 15 characters is the longest accepted code.
  EXPECT_TRUE(kxi18n_setLocale(nullptr));
  EXPECT_EQ(locale(), "it");
  EXPECT_TRUE(kxi18n_setLocale("fifteen-chars-x"));
}

TEST_F(Translations, AvailableLocalesListEachReadableLocaleOnce) {
  writeFile("it", "kestrix", {{"Name", "Nome"}});
  writeFile("it", "kxgui", {});
  writeFile("de", "kestrix", {}, "Deutsch");
  // The code field stops at its first zero, so this file lists as "fr".
  KxoWriter(kxo("fr", "kestrix")).text("kestrix").text("Francais").field(std::string("fr\0abcdef", 9)).integer(0);
  KxoWriter(kxo("es", "kestrix")).text("kestrix").text("Espanol");                // no code
  KxoWriter(kxo("pt", "kestrix")).text("kestrix").field(std::string(5000, 'p'));  // impossible length
  KxoWriter(kxo("nl", "kestrix"));                                                // empty
  KxoWriter(kxo("xx", "kestrix")).header("Evil", "../x").integer(0);
  KxoWriter(root().path("locale/ot/kestrix.kxo.bak")).header("Other", "ot").integer(0);
  kxStringArray* locales = kxStringArray_ctor(nullptr, true);
  // Each locale is listed once as "language:code" however many modules it has. The files skipped
  // are those without a code, with an impossible length, empty, with a path in the code, or with
  // another extension.
  EXPECT_TRUE(kxi18n_getAvailableLocales(locales));
  EXPECT_EQ(textsOfI18n(locales), (std::set<std::string>{"English US:en-us", "Italiano:it", "Deutsch:de", "Francais:fr"}));
  EXPECT_EQ(kxContainer_getSize(locales), 4);
  kxOOP_release(locales);
  EXPECT_FALSE(kxi18n_getAvailableLocales(nullptr));
}

TEST_F(Translations, TranslationIsSafeFromAnyThread) {
  writeFile("it", "kestrix", {{"Name", "Nome"}});
  ASSERT_TRUE(kxi18n_setLocale("it"));
  ASSERT_TRUE(kxi18n_init("kestrix"));
  std::atomic<int> wrong{0};
  std::vector<std::thread> workers;
  // Four threads of 2000 lookups each must all see the loaded text.
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&wrong] {
      for (int i = 0; i < 2000; ++i) {
        if (std::strcmp(kxi18n_translate("Name"), "Nome") != 0) ++wrong;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(Translations, TranslationRacesWithReloadsWithoutHarm) {
  writeFile("it", "kestrix", {{"Name", "Nome"}});
  ASSERT_TRUE(kxi18n_setLocale("it"));
  ASSERT_TRUE(kxi18n_init("kestrix"));
  std::atomic<bool> stop{false};
  std::atomic<int> missing{0};
  // The workers only look at the pointer: a text returned before a reload is not to be read.
  std::thread worker([&] {
    while (!stop) {
      if (!kxi18n_translate("Name")) ++missing;
    }
  });
  // Fifty alternating switches reload the tables while the worker keeps translating.
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(kxi18n_setLocale(i % 2 ? "en-us" : "it"));
  kxi18n_free();
  stop = true;
  worker.join();
  EXPECT_EQ(missing.load(), 0);
}

TEST_F(Translations, ModuleNamesOf256BytesAreRefused) {
  // Module names of 256 bytes are refused, and so are null names.
  EXPECT_FALSE(kxi18n_init(std::string(256, 'm').c_str()));
  EXPECT_FALSE(kxi18n_init(nullptr));
  EXPECT_FALSE(kxi18n_reInitLocale(nullptr));
}

// The root is taken once: neither a refused root nor a later one replaces the first accepted.
TEST(TranslationRoot, IsSetOnceAndRefusesOverlongRoots) {
  kxTestTempTree other;
  // The overlong root and null are refused. By this point the shared root is already accepted, so
  // the later tree is ignored.
  kxi18n_initLocaleEnv(std::string(1280, 'r').c_str());
  kxi18n_initLocaleEnv(nullptr);
  kxi18n_initLocaleEnv(sharedRoot().root().c_str());
  kxi18n_initLocaleEnv(other.root().c_str());
  KxoWriter(sharedRoot().path("locale/it/kestrix.kxo")).header("Italiano", "it").integer(1).entries({{"A", "B"}});
  KxoWriter(other.path("locale/it/kestrix.kxo")).header("Italiano", "it").integer(1).entries({{"A", "C"}});
  ASSERT_TRUE(kxi18n_setLocale("it"));
  EXPECT_TRUE(kxi18n_init("kestrix"));
  // "B" comes from the shared root, not from the later tree's file, which would give "C".
  EXPECT_EQ(translated("A"), "B");
  kxi18n_free();
}
