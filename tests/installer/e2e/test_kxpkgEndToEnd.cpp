// The installer from end to end: a person runs kxpkg with a package appended and clicks through
// the wizard; what ends up on disk, in the log and on the screen is checked.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include "kxE2ETest.h"
#include "kxPalette.h"
#include "kxStringArray.h"
#include "kxTestDeepChain.h"
#include "kxTestTempTree.h"
#include "kxTestTempFolders.h"

namespace {

class EndToEnd : public kxE2ETest {
 protected:
  void SetUp() override {
    kxE2ETest::SetUp();
    addFile("", "readme.txt", "read me\n");
    addFile("bin", "demo", "#!/bin/sh\necho demo\n", "", true, 1);
    addFile("data", "big.bin", std::string(200000, 'x'));
    manifest_.iniValues = {"notes|greeting|kxString|hello|kxTrue"};
  }
  // Next on the language page, then on the installation page.
  void nextNext() {
    click(kNextX, kButtonsY);
    ASSERT_TRUE(waitForLog("kxpkg: page shown: kxPkgInstallPage")) << log();
    click(kNextX, kButtonsY);
  }
  // Clicks Next on the language page of another installer, then on its installation page.
  static void nextNextOn(kxE2EProgram& program) {
    EXPECT_TRUE(program.click({kNextX, kButtonsY}));
    ASSERT_TRUE(program.waitForText("kxpkg: page shown: kxPkgInstallPage")) << program.output();
    EXPECT_TRUE(program.click({kNextX, kButtonsY}));
  }
  // The installers' temporaries in a folder: hidden files beside what they write, resource
  // folders in the temporary folder.
  static std::vector<std::string> temporaries(const std::string& folder, const char* prefix = ".kxpkg-") {
    std::vector<std::string> found;
    for (const std::string& name : kxTest_names(folder)) {
      if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    return found;
  }
  // Adds a file of zero bytes large enough that its write is still under way when the installer
  // is stopped at its log line.
  void addHugeFile() {
    const std::string huge = tree_.folder("src") + "/huge.bin";
    kxInstallerTest_write(huge, "");
    ASSERT_EQ(truncate(huge.c_str(), kHugeSize), 0);
    manifest_.installFiles.push_back({huge, "data", "huge.bin", "", true, 0});
  }
  // Stops the installer while it writes the huge file, big.bin written beside it waiting in the
  // same batch to take its name.
  void stopInTheHugeWrite(kxE2EProgram& installer) {
    ASSERT_TRUE(installer.waitForText("writing file: " + appDir() + "/data/huge.bin")) << installer.output();
    ASSERT_TRUE(installer.pause(true));
    ASSERT_EQ(temporaries(appDir() + "/data").size(), 2u) << "the write is under way";
  }
  // Waits for the installation's end and closes the installer; the data files are whole and no
  // resource folder is left.
  void closeOnSuccessWithoutTemporaries() {
    ASSERT_TRUE(waitForLog("kxpkg: Demo 2.1.0 successfully installed on your system.")) << log();
    click(kCloseX, kButtonsY);
    EXPECT_EQ(0, waitForExit()) << log();
    EXPECT_EQ(kxTest_names(appDir() + "/data"), (std::vector<std::string>{"big.bin", "huge.bin"}));
    struct stat info {};
    ASSERT_EQ(stat((appDir() + "/data/huge.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_size, kHugeSize);
    EXPECT_TRUE(temporaries(tree_.path("tmp"), "kxpkg-").empty());
  }
  // Launches the installer where the destination cannot be made and clicks Next, Next: the error
  // box of the failed installation is up.
  void failTheInstallation() {
    // As root a folder without write permission is still written: a file in the folder's place is
    // what stops everyone.
    const std::string applications = home_ + "/Applications";
    if (!kxInstallerTest_exists(applications)) kxInstallerTest_write(applications, "not a folder");
    ASSERT_TRUE(launch()) << log();
    nextNext();
    ASSERT_TRUE(waitForLog(kErrorBox)) << log();
  }
  static constexpr const char* kErrorBox = "kxpkg: asking: Fatal error: Unable to create destination directory";
  static constexpr const char* kCancelQuestion =
      "kxpkg: asking: Cancel installation: Are you sure you want to cancel the installation?";
  static constexpr const char* kErrorLine = "kxpkg: There were errors installing Demo 2.1.0.";
  static constexpr off_t kHugeSize = off_t{256} << 20;
  static bool executable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IXUSR);
  }
};

TEST_F(EndToEnd, NextNextCloseInstallsEveryFileAndTheSettings) {
  ASSERT_TRUE(launch()) << log();
  nextNext();
  ASSERT_TRUE(waitForLog("kxpkg: Demo 2.1.0 successfully installed on your system.")) << log();
  screenshot();
  click(kCloseX, kButtonsY);
  EXPECT_EQ(0, waitForExit()) << log();
  EXPECT_EQ("read me\n", kxInstallerTest_read(appDir() + "/readme.txt"));
  EXPECT_EQ("#!/bin/sh\necho demo\n", kxInstallerTest_read(appDir() + "/bin/demo"));
  EXPECT_TRUE(executable(appDir() + "/bin/demo"));
  EXPECT_FALSE(executable(appDir() + "/readme.txt"));
  EXPECT_EQ(std::string(200000, 'x'), kxInstallerTest_read(appDir() + "/data/big.bin"));
  EXPECT_EQ("@app/info\npath=" + appDir() +
                "\nvermajor=2\nverminor=1\nverpatch=0\napp/info@\n\n@app/gui\nlocale=en-us\ntheme=kestrix\n"
                "decorator=kestrix\napp/gui@\n\n@notes\ngreeting=hello\nnotes@\n",
            kxInstallerTest_read(home_ + "/.Demo2/Demo.ini"));
}

// Files the user already has keep their modes when the package replaces them (a script stays
// executable, a shared text stays readable to all); new files get what the user's umask gives.
// A umask of 027 tells the two apart.
TEST_F(EndToEnd, ReplacedFilesKeepTheirModesAndNewFilesFollowTheUmask) {
  addFile("bin", "start.sh", "#!/bin/sh\necho new\n");
  tree_.folder("home/Applications/Demo/bin");
  const std::string readme = appDir() + "/readme.txt";
  const std::string script = appDir() + "/bin/start.sh";
  kxInstallerTest_write(readme, "old\n");
  kxInstallerTest_write(script, "#!/bin/sh\necho old\n");
  ASSERT_EQ(chmod(readme.c_str(), 0644), 0);
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  {
    const kxInstallerTestUmask mask(027);
    ASSERT_TRUE(launch()) << log();
  }
  nextNext();
  ASSERT_TRUE(waitForLog("kxpkg: Demo 2.1.0 successfully installed on your system.")) << log();
  click(kCloseX, kButtonsY);
  EXPECT_EQ(0, waitForExit()) << log();
  EXPECT_EQ("read me\n", kxInstallerTest_read(readme));
  EXPECT_EQ("#!/bin/sh\necho new\n", kxInstallerTest_read(script));
  EXPECT_EQ(kxInstallerTest_mode(readme), "0644");
  EXPECT_EQ(kxInstallerTest_mode(script), "0755");
  EXPECT_EQ(kxInstallerTest_mode(appDir() + "/bin/demo"), "0750");
  EXPECT_EQ(kxInstallerTest_mode(appDir() + "/data/big.bin"), "0640");
}

// A run killed while it writes a large file leaves the hidden temporaries of its batch beside the
// files and its resource folder in the temporary folder; the next run of the package removes them.
TEST_F(EndToEnd, TheRunAfterAKilledOneLeavesNoTemporaries) {
  addHugeFile();
  ASSERT_TRUE(launch()) << log();
  nextNext();
  stopInTheHugeWrite(program_);
  ASSERT_EQ(temporaries(tree_.path("tmp"), "kxpkg-").size(), 1u);
  ASSERT_EQ(kill(program_.pid(), SIGKILL), 0);
  EXPECT_EQ(-1, waitForExit());

  ASSERT_TRUE(launch()) << log();
  nextNext();
  closeOnSuccessWithoutTemporaries();
}

// A stale resource folder holding a tree 60,000 folders deep, as a killed run may leave: the next
// run shows its first frame and removes the tree, or names it in a line.
TEST_F(EndToEnd, AStaleResourceFolderSixtyThousandLevelsDeepGoesAndTheInstallerStarts) {
  const kxTestTempTree temp(kxTest_deepTreeParent());
  const std::string stale = temp.folder("kxpkg-Deep60");
  ASSERT_TRUE(kxTest_makeDeepChain(stale, 60000));
  EXPECT_TRUE(launch({"TMPDIR=" + temp.root()})) << log();
  EXPECT_TRUE(!temp.has("kxpkg-Deep60") || log().find(stale) != std::string::npos) << log();
  kxTest_removeDeepChain(stale);
}

// Two installers of one package into one home at once: the second runs from start to end while
// the first stands stopped in the middle of a write, keeps the first's temporaries, and both
// finish.
TEST_F(EndToEnd, TwoInstallersOfOnePackageAtOnceBothSucceed) {
  addHugeFile();
  ASSERT_TRUE(launch()) << log();
  nextNext();
  stopInTheHugeWrite(program_);
  const std::vector<std::string> first = temporaries(appDir() + "/data");
  const std::vector<std::string> firstResources = temporaries(tree_.path("tmp"), "kxpkg-");

  kxE2EProgram second;
  ASSERT_TRUE(launchAnother(second, "second.out")) << second.output();
  nextNextOn(second);
  ASSERT_TRUE(second.waitForText("kxpkg: Demo 2.1.0 successfully installed on your system.")) << second.output();
  EXPECT_TRUE(second.click({kCloseX, kButtonsY}));
  EXPECT_EQ(0, second.waitForExit()) << second.output();
  EXPECT_EQ(temporaries(appDir() + "/data"), first);
  EXPECT_EQ(temporaries(tree_.path("tmp"), "kxpkg-"), firstResources);

  ASSERT_TRUE(program_.pause(false));
  closeOnSuccessWithoutTemporaries();
}

TEST_F(EndToEnd, AnUnwritableDestinationShowsTheErrorBoxThenTheErrorLineAndEndsWithOne) {
  failTheInstallation();
  screenshot(".box");
  click(kUnwritableOkX, kErrorBoxOkY);
  ASSERT_TRUE(waitForLog(kErrorLine)) << log();
  screenshot();
  click(kCloseX, kButtonsY);
  EXPECT_EQ(1, waitForExit()) << log();
}

// After a failed installation every way out ends the installer with 1: with the error box up,
// the page's Cancel behind it confirmed, closing the window or Ctrl+Q; with the box closed, Close,
// closing the window or Ctrl+Q.
TEST_F(EndToEnd, EveryWayOutOfAFailedInstallationEndsWithOne) {
  const auto okThen = [this](const std::function<void()>& leave) {
    return [this, leave] {
      click(kUnwritableOkX, kErrorBoxOkY);
      ASSERT_TRUE(waitForLog(kErrorLine)) << log();
      leave();
    };
  };
  const auto closeWindow = [this] { EXPECT_TRUE(program_.closeWindow()); };
  const auto ctrlQ = [this] { key("ctrl+q"); };
  const struct {
    const char* way;
    std::function<void()> leave;
  } ways[] = {
      {"Cancel and Yes with the error box up",
       [this] {
         click(kCancelX, kButtonsY);
         ASSERT_TRUE(waitForLog(kCancelQuestion)) << log();
         screenshot(".question");
         // Without a banner the question stands over the whole window, as the error box does.
         click(kCancelYesX, kErrorBoxOkY);
       }},
      {"closing the window with the error box up", closeWindow},
      {"Ctrl+Q with the error box up", ctrlQ},
      {"Ok, then Close", okThen([this] { click(kCloseX, kButtonsY); })},
      {"Ok, then closing the window", okThen(closeWindow)},
      {"Ok, then Ctrl+Q", okThen(ctrlQ)},
  };
  for (const auto& [way, leave] : ways) {
    SCOPED_TRACE(way);
    failTheInstallation();
    if (HasFatalFailure()) return;
    leave();
    if (HasFatalFailure()) return;
    EXPECT_EQ(1, waitForExit()) << log();
  }
}

TEST_F(EndToEnd, CancelYesDuringTheInstallationStopsTheWorkerLeavesNoPartialFileAndEndsWithZero) {
  manifest_.banner = banner("banner.png", {200, 30, 30}, {200, 30, 30});  // stretched to 500 x 200
  for (int i = 0; i < 300; ++i) addFile("many", "f" + std::to_string(i), std::string(3000 + i, 'a' + i % 26));
  ASSERT_TRUE(launch()) << log();
  nextNext();
  ASSERT_TRUE(waitForLog("writing file: " + appDir() + "/many/f10")) << log();
  // The worker runs ahead of the frames: the shot waits for the bar's fill to reach the screen.
  kxE2EShot during;
  ASSERT_TRUE(program_.waitForShot([](const kxE2EShot& shot) { return shot.at(36, 287) != shot.at(460, 287); },
                                   "the bar's fill", ".during", &during));
  // The banner across the top, the frame's title box lighter than the page, and the bar's fill
  // started at its left end while its right end is still empty.
  EXPECT_EQ((kxE2EPixel{200, 30, 30}), during.at(250, 100));
  EXPECT_EQ((kxE2EPixel{200, 30, 30}), during.at(5, 195));
  EXPECT_NE(during.at(5, 222), during.at(100, 216));
  EXPECT_EQ(during.at(5, 222), during.at(250, 210));
  const kxE2EPixel fill = during.at(36, 287), empty = during.at(460, 287);
  EXPECT_NE(fill, empty);
  EXPECT_GT(fill.r, fill.b + 60) << "the bar fills in the selection colour";
  click(kCancelX, kButtonsY);
  ASSERT_TRUE(waitForLog(kCancelQuestion));
  screenshot();
  click(kCancelYesX, kCancelYesY);
  EXPECT_EQ(0, waitForExit()) << log();
  int installed = 0;
  for (int i = 0; i < 300; ++i) {
    const std::string path = appDir() + "/many/f" + std::to_string(i);
    if (!kxInstallerTest_exists(path)) continue;
    ++installed;
    EXPECT_EQ(std::string(3000 + i, 'a' + i % 26), kxInstallerTest_read(path)) << path;
  }
  EXPECT_GT(installed, 10);
  EXPECT_LT(installed, 300);
  EXPECT_EQ(std::vector<std::string>(kxTest_names(appDir() + "/many").size(), ""),
            std::vector<std::string>(installed, ""))
      << "only whole files are left";
  EXPECT_FALSE(kxInstallerTest_exists(home_ + "/.Demo2/Demo.ini"));
}

TEST_F(EndToEnd, CtrlQDuringTheInstallationStopsAndJoinsTheWorkerFirst) {
  for (int i = 0; i < 300; ++i) addFile("many", "f" + std::to_string(i), std::string(2000, 'q'));
  ASSERT_TRUE(launch()) << log();
  nextNext();
  ASSERT_TRUE(waitForLog("writing file: " + appDir() + "/many/f5")) << log();
  key("ctrl+q");
  EXPECT_EQ(0, waitForExit()) << log();
  for (const std::string& name : kxTest_names(appDir() + "/many")) {
    EXPECT_EQ(std::string(2000, 'q'), kxInstallerTest_read(appDir() + "/many/" + name)) << name;
  }
  EXPECT_LT(kxTest_names(appDir() + "/many").size(), 300u);
  EXPECT_FALSE(kxInstallerTest_exists(home_ + "/.Demo2/Demo.ini"));
}

TEST_F(EndToEnd, ItalianRelabelsTheWizardAtOnceAndIsWhatTheSettingsRecord) {
  const std::string italian = tree_.path("kxpkg.kxo");
  kxInstallerTest_write(italian, kxInstallerTest_translation("Italiano", "it-it",
                                                             {{"Welcome to %s %s installation\n", "Benvenuto in %s %s\n"},
                                                              {"Choose %s language", "Scegli la lingua di %s"},
                                                              {"Next", "Avanti"},
                                                              {"Cancel", "Annulla"},
                                                              {"%s %s installation", "Installazione di %s %s"},
                                                              {"%s %s successfully installed on your system.",
                                                               "%s %s installato."}}));
  manifest_.resourceFiles.push_back({italian, "locale/it-it", "kxpkg.kxo", "", true, 0});
  ASSERT_TRUE(launch()) << log();
  // The first frame is logged while it is drawn: the English page is read once its title and
  // buttons are on the screen, or the comparisons below would hold against an empty window.
  auto drawn = [](const std::vector<kxE2EPixel>& row) {
    return std::adjacent_find(row.begin(), row.end(), std::not_equal_to<>()) != row.end();
  };
  kxE2EShot english;
  ASSERT_TRUE(program_.waitForShot(
      [&](const kxE2EShot& shown) { return drawn(shown.row(20, 22, 160)) && drawn(shown.row(370, kButtonsY, 120)); },
      "the English page title and buttons", ".english", &english));
  click(250, kItalianY);
  ASSERT_TRUE(waitFor([&] { return windowName() == "Benvenuto in Demo 2.1.0"; }, "the Italian title")) << windowName();
  // The page title and the buttons are drawn anew in the frame that retitles the window; that
  // frame may reach the screen a little after the title does.
  EXPECT_TRUE(program_.waitForShot(
      [&](const kxE2EShot& shown) {
        return english.row(20, 22, 160) != shown.row(20, 22, 160) &&
               english.row(370, kButtonsY, 120) != shown.row(370, kButtonsY, 120);
      },
      "the Italian page title and buttons"));
  nextNext();
  ASSERT_TRUE(waitForLog("kxpkg: Demo 2.1.0 installato.")) << log();
  click(kCloseX, kButtonsY);
  EXPECT_EQ(0, waitForExit());
  EXPECT_NE(kxInstallerTest_read(home_ + "/.Demo2/Demo.ini").find("locale=it-it\n"), std::string::npos);
}

TEST_F(EndToEnd, AMissingExistingInstallationStopsTheInstallerWithOne) {
  manifest_.destination = "ExistingApp(Demo, 2)";
  ASSERT_TRUE(launch()) << log();
  click(kNextX, kButtonsY);
  ASSERT_TRUE(waitForLog("kxpkg: asking: Fatal error: Setup cannot continue")) << log();
  screenshot();
  click(kCannotContinueOkX, kErrorBoxOkY);
  EXPECT_EQ(1, waitForExit()) << log();
  EXPECT_FALSE(kxInstallerTest_exists(home_ + "/Applications"));
}

TEST_F(EndToEnd, APackageAskingForAColourSchemeShowsTheAppearancePageAndRecordsTheChoice) {
  kxStringArray* schemes = kxStringArray_ctor(nullptr, true);
  kxPalette_getColorSchemeList(schemes);
  ASSERT_GT(kxContainer_getSize(schemes), 2);
  manifest_.colorScheme = kxString_get(static_cast<kxString*>(kxArray_getAt(schemes, 0)));
  const std::string chosen = kxString_get(static_cast<kxString*>(kxArray_getAt(schemes, 2)));
  kxOOP_release(schemes);
  ASSERT_TRUE(launch()) << log();
  click(kNextX, kButtonsY);
  ASSERT_TRUE(waitForLog("kxpkg: page shown: kxPkgThemeDecoratorPage")) << log();
  const kxE2EShot before = screenshot(".before");
  ASSERT_GT(before.width(), 0);
  const kxE2EPixel closed = before.at(kSchemeX, kThirdSchemeY);
  click(kSchemeX, kSchemeY);
  // The drop-down opens under the combo box, over the third scheme's place.
  ASSERT_TRUE(program_.waitForShot([&](const kxE2EShot& shot) { return shot.at(kSchemeX, kThirdSchemeY) != closed; },
                                   "the open drop-down", ".open"));
  click(kSchemeX, kThirdSchemeY);
  nextNext();
  ASSERT_TRUE(waitForLog("kxpkg: Demo 2.1.0 successfully installed on your system.")) << log();
  screenshot();
  click(kCloseX, kButtonsY);
  EXPECT_EQ(0, waitForExit());
  EXPECT_NE(kxInstallerTest_read(home_ + "/.Demo2/Demo.ini").find("theme=" + chosen + "\n"), std::string::npos)
      << kxInstallerTest_read(home_ + "/.Demo2/Demo.ini");
}

// An unset HOME is no home: the user's folder in the password database receives the installation
// and the settings, and no folder named after the unexpanded reference appears.
TEST_F(EndToEnd, WithHomeUnsetTheUsersFolderInThePasswordDatabaseReceivesTheInstallation) {
  ASSERT_TRUE(launch({"HOME", "LD_PRELOAD=" KX_TEST_PASSWD_LIB, "KX_TEST_PASSWD_HOME=" + home_}));
  nextNext();
  ASSERT_TRUE(waitForLog("kxpkg: Demo 2.1.0 successfully installed on your system."));
  click(kCloseX, kButtonsY);
  EXPECT_EQ(0, waitForExit()) << log();
  EXPECT_EQ("read me\n", kxInstallerTest_read(appDir() + "/readme.txt"));
  EXPECT_NE(kxInstallerTest_read(home_ + "/.Demo2/Demo.ini").find("path=" + appDir() + "\n"), std::string::npos);
  EXPECT_FALSE(kxInstallerTest_exists(tree_.path("$(HOME)")));
}

// Without HOME (unset or empty) and without an entry in the password database there is no home
// folder: the installer says so in its log and on standard error and ends with 1 before it unpacks
// or writes anything.
TEST_F(EndToEnd, WithoutAnyHomeFolderTheInstallerRefusesWithOneAndWritesNothing) {
  const std::string why = "kxpkg: no home folder: HOME is unset or empty and the password database gives the user none\n";
  for (const char* home : {"HOME", "HOME="}) {
    ASSERT_TRUE(startWithErrorsApart({home, "LD_PRELOAD=" KX_TEST_PASSWD_LIB, "KX_TEST_PASSWD_HOME="}));
    EXPECT_EQ(1, waitForExit()) << log();
    EXPECT_NE(log().find("kxog: " + why), std::string::npos) << log();
    EXPECT_EQ(errors(), why);
    EXPECT_FALSE(kxInstallerTest_exists(tree_.path("$(HOME)")));
    EXPECT_TRUE(kxTest_names(tree_.path("tmp")).empty());
  }
}

// The temporary folder, as TMPDIR names it (kxTestTempFolders.h): an unusable one ends start-up
// with 1 before anything is made, saying so in the log and, in one line naming the folder, on
// standard error; a usable one (an empty TMPDIR stands for unset) takes the resources and the
// private folder, and nothing goes elsewhere.
TEST_F(EndToEnd, AnUnusableTemporaryFolderEndsStartUpBeforeAnythingIsMadeAUsableOneTakesTheResources) {
  for (const kxTestTempCase& c : kxTestTempCases_make(tree_.folder("temps"))) {
    SCOPED_TRACE(c.name);
    runner_ = c.runner;
    if (!c.reason.empty()) {
      ASSERT_TRUE(startWithErrorsApart(c.env));
      EXPECT_EQ(1, waitForExit()) << log();
      const std::string why = kxTestTempCases_refusal("kxpkg", c);
      // The log cuts its entries; standard error holds the whole line.
      EXPECT_NE(log().find("kxog: " + why.substr(0, 1000)), std::string::npos) << log();
      EXPECT_EQ(errors(), why);
      EXPECT_EQ(kxTestTempCases_made(c), std::vector<std::string>{});
      continue;
    }
    ASSERT_TRUE(launch(c.env)) << log();
    EXPECT_NE(log().find("writing resource file: " + c.folder + "/kxpkg-"), std::string::npos) << log();
    EXPECT_EQ(kxTestTempCases_named(c.folder, "kxpkg-").size(), 1u);
    EXPECT_EQ(kxTestTempCases_named(c.folder, "kx-").size(), 1u);
    EXPECT_EQ(kxTestTempCases_madeOutside(c, tree_.root()), std::vector<std::string>{});
    key("ctrl+q");
    EXPECT_EQ(0, waitForExit()) << log();
    EXPECT_EQ(kxTest_names(c.folder), std::vector<std::string>{});
  }
}

}  // namespace
