// The wizard driven through its GUI manager: the main window's banner, pages and title, the
// page frame's buttons and slides, the language switch, the appearance page, the installation
// handed over one file per frame, the cancel question, and the installer's ends.
#include <sys/stat.h>

#include <chrono>
#include <vector>

#include "kxComboBox.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxPalette.h"
#include "kxPicture.h"
#include "kxPkgDesktopIconPage.h"
#include "kxPkgInstallPage.h"
#include "kxPkgLanguagePage.h"
#include "kxPkgThemeDecoratorPage.h"
#include "kxProgressBar.h"
#include "kxStringArray.h"
#include "kxTestHangLimit.h"
#include "kxTextWidget.h"
#include "kxWizardTest.h"

namespace {

// Every wizard test starts with three files, which is why the progress bar's maximum is 3.
class Wizard : public kxWizardTest {
 protected:
  void SetUp() override {
    kxWizardTest::SetUp();
    addFile("", "a.txt", "alpha");
    addFile("bin", "tool", "#!/bin/sh\n", "", true, 1);
    addFile("data", "c.dat", std::string(5000, 'c'));
  }
  std::string title(kxPkgBasePage* p) const { return kxString_get(kxGroupBox_getTitle(p->groupBox)); }
  std::string windowTitle() const { return kxString_get(kxPkgMainWindow_getTitle(window)); }
  kxPkgInstallPage* installPage() const {
    // The installation page is always the last view and the language page the first.
    const kxInt32 last = kxViewContainerManager_getViewCount(stack()) - 1;
    return kxOOP_cast<kxPkgInstallPage>(kxTree_getChildAt(stack(), last));
  }
  kxPkgLanguagePage* languagePage() const { return kxOOP_cast<kxPkgLanguagePage>(kxTree_getChildAt(stack(), 0)); }
  void next() {
    click(page()->nextButton);
    settle();
  }
  // Next on every page up to the installation page, then Next there.
  void startInstallation() {
    while (page() != installPage()) next();
    // There is no settle after this last click, so each test controls the frames that follow it.
    click(page()->nextButton);
  }
  // Frames until the installation page shows its result; the worker is a real thread, so the
  // frames yield to it, up to the hang limit.
  void finish() {
    const auto end = std::chrono::steady_clock::now() + kxTestHangLimit;
    // The loop also ends at the hang limit, so a stuck worker fails the later checks instead of
    // hanging the test.
    while (!installPage()->installFinished && std::chrono::steady_clock::now() < end) {
      frames(1);
      sched_yield();
    }
  }
  // The list index of a "<language>:<code>" entry; -1 when it is not offered.
  kxInt32 localeIndex(const std::string& entry) const {
    kxStringArray* locales = languagePage()->locales;
    for (kxInt32 i = 0; i < kxContainer_getSize(locales); ++i) {
      if (entry == kxString_get(static_cast<kxString*>(kxArray_getAt(locales, i)))) return i;
    }
    return -1;
  }
  std::string status() const { return kxString_get(kxLabel_getText(installPage()->statusLabel)); }
};

TEST_F(Wizard, BannerIsShownAt500By200OverThePages) {
  // A small PNG written for the test; it must be scaled to 500 by 200.
  manifest_.banner = kxWizardTest_writePng(tree_.path("banner.png"), 50, 20, 200, 30, 30);
  openWizard();
  kxWidget* banner = kxPkgMainWindow_banner(window);
  ASSERT_NE(kxOOP_cast<kxPicture>(banner), nullptr);
  const kxRect* area = kxWidget_getRect(banner);
  EXPECT_EQ(0, area->y);
  EXPECT_EQ(500, area->w);
  EXPECT_EQ(200, area->h);
  // The pages start two pixels below the banner.
  EXPECT_EQ(202, kxWidget_getPosY(stack()));
  kxImage* shown = static_cast<kxPicture*>(banner)->image;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(500, kxImage_getWidth(shown));
  EXPECT_EQ(200, kxImage_getHeight(shown));
}

TEST_F(Wizard, OnlyAFourChannelBannerWithPixelsIsResized) {
  kxImage* single = kxImage_ctor(nullptr, true);
  kxImage_setDepth(single, kxImageDepth_Single);
  kxImageData_allocate(single->imageData, kxImageDepth_Single, 8, 8);
  kxImage* empty = kxImage_ctor(nullptr, true);
  // A single-channel image, an image with no pixels and null all give no banner image.
  EXPECT_EQ(nullptr, kxPkgMainWindow_bannerImage(single));
  EXPECT_EQ(nullptr, kxPkgMainWindow_bannerImage(empty));
  EXPECT_EQ(nullptr, kxPkgMainWindow_bannerImage(nullptr));
  kxOOP_release(single);
  kxOOP_release(empty);
  openWizard();
  // With no banner given, the banner widget takes no height.
  EXPECT_EQ(0, kxWidget_getHeight(kxPkgMainWindow_banner(window)));
}

TEST_F(Wizard, AppearancePageOnlyWhenAFieldIsNotDefault) {
  const struct {
    const char* scheme;
    const char* decorator;
    int pages;
  } cases[] = {{"Default", "Default", 2}, {"default", "Default", 3}, {"None", "Default", 3}, {"Default", "kestrix", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scheme) + "/" + c.decorator);
    manifest_.colorScheme = c.scheme;
    manifest_.decorator = c.decorator;
    openWizard();
    EXPECT_EQ(c.pages, kxViewContainerManager_getViewCount(stack()));
    EXPECT_EQ(c.pages == 3, kxOOP_cast<kxPkgThemeDecoratorPage>(kxTree_getChildAt(stack(), 1)) != nullptr);
    closeWizard();
  }
}

TEST_F(Wizard, TitlesNameTheProductAndFullVersionWithoutALineEnd) {
  openWizard();
  // The translated key for this title ends in a line break, which the title must not keep.
  EXPECT_EQ("Welcome to Demo 2.1.0 installation", windowTitle());
  EXPECT_EQ("Choose Demo language", title(page()));
  EXPECT_EQ("Demo 2.1.0 installation", title(installPage()));
}

TEST_F(Wizard, NextAndBackSlideAndShowOnlyTheWaysThatExist) {
  openWizard();
  // The first page offers no way back.
  EXPECT_FALSE(kxWidget_isVisible(page()->backButton));
  EXPECT_TRUE(kxWidget_isVisible(page()->nextButton));
  EXPECT_EQ("Next", textOf(page()->nextButton));
  EXPECT_EQ("Cancel", textOf(page()->cancelButton));
  click(page()->nextButton);
  // Next starts a right-to-left slide; with no appearance page, the next view is the installation
  // page.
  EXPECT_TRUE(stack()->animating);
  EXPECT_EQ(kxPkgBasePage_SlideFromRight, stack()->transitionKind);
  settle();
  EXPECT_EQ(installPage(), page());
  EXPECT_TRUE(kxWidget_isVisible(page()->backButton));
  EXPECT_TRUE(kxWidget_isVisible(page()->nextButton));
  click(page()->backButton);
  EXPECT_EQ(kxPkgBasePage_SlideFromLeft, stack()->transitionKind);
  settle();
  EXPECT_EQ(languagePage(), page());
}

TEST_F(Wizard, ChoosingALanguageRelabelsEveryPageAndTheWindowAtOnce) {
  kxWizardTest_writeTranslation("Italiano", "it-it",
                                {{"Next", "Avanti"},
                                 {"Cancel", "Annulla"},
                                 {"Choose %s language", "Scegli la lingua di %s"},
                                 {"%s %s installation", "Installazione di %s %s"},
                                 {"Welcome to %s %s installation\n", "Benvenuto in %s %s\n"},
                                 {"Setup is ready to install %s%s", "Pronto per %s%s"}});
  openWizard();
  kxListWidget* list = languagePage()->localeList;
  const kxInt32 italian = localeIndex("Italiano:it-it");
  // Index 0 is the default language, which the test clicks at the end to bring English back.
  ASSERT_GT(italian, 0);
  EXPECT_EQ(kxContainer_getSize(languagePage()->locales), kxListWidget_getCount(list));
  clickRow(list, italian);
  EXPECT_EQ("Scegli la lingua di Demo", title(page()));
  EXPECT_EQ("Avanti", textOf(page()->nextButton));
  // Pages not on screen and the window title are relabeled at once as well.
  EXPECT_EQ("Annulla", textOf(installPage()->cancelButton));
  EXPECT_EQ("Installazione di Demo 2.1.0", title(installPage()));
  EXPECT_EQ("Benvenuto in Demo 2.1.0", windowTitle());
  EXPECT_EQ(0u, std::string(kxString_get(kxTextWidget_getText(installPage()->summaryText))).find("Pronto per Demo"));
  clickRow(list, 0);
  EXPECT_EQ("Choose Demo language", title(page()));
  EXPECT_EQ("Next", textOf(page()->nextButton));
}

TEST_F(Wizard, ATranslationAskingForOtherConversionsIsNotUsedAsAFormat) {
  // The translation asks for %d %s %s %n where the key has %s%s, so it must not be used as a
  // format.
  kxWizardTest_writeTranslation("Broken", "xx-xx", {{"%s %s installation", "%d %s %s %n"}, {"Next", "Weiter"}});
  openWizard();
  ASSERT_TRUE(kxPkgLanguagePage_applyLocale("xx-xx"));
  // Other entries of the same locale are still used.
  EXPECT_EQ("Weiter", textOf(installPage()->nextButton));
  EXPECT_EQ("Demo 2.1.0 installation", title(installPage()));
  // The locale is removed so that later tests are not offered it.
  std::filesystem::remove_all(kxTest_translationRoot().path("locale/xx-xx"));
}

TEST_F(Wizard, AppearancePageShowsTheAskedRowsAndAppliesAChoice) {
  manifest_.colorScheme = "Default";
  manifest_.decorator = "kestrix";
  openWizard();
  auto* appearance = kxOOP_cast<kxPkgThemeDecoratorPage>(kxTree_getChildAt(stack(), 1));
  ASSERT_NE(appearance, nullptr);
  // With the scheme left at Default, only the decorator choice is shown.
  EXPECT_FALSE(kxWidget_isVisible(appearance->schemeCombo));
  EXPECT_TRUE(kxWidget_isVisible(appearance->decoratorCombo));
  closeWizard();
  manifest_.colorScheme = "kestrix";
  openWizard();
  appearance = kxOOP_cast<kxPkgThemeDecoratorPage>(kxTree_getChildAt(stack(), 1));
  next();
  EXPECT_EQ(static_cast<kxPkgBasePage*>(appearance), page());
  EXPECT_EQ("Choose Demo appearance", title(page()));
  kxStringArray* schemes = kxStringArray_ctor(nullptr, true);
  kxPalette_getColorSchemeList(schemes);
  ASSERT_GT(kxContainer_getSize(schemes), 1);
  const std::string second = kxString_get(static_cast<kxString*>(kxArray_getAt(schemes, 1)));
  kxOOP_release(schemes);
  choose(appearance->schemeCombo, 1);
  // Choosing row 1 applies the second scheme in the list as the palette; row 0 is chosen again
  // afterwards.
  EXPECT_EQ(second, kxString_get(kxObject_getName(kxGuiDefaults_getPalette())));
  choose(appearance->schemeCombo, 0);
}

TEST_F(Wizard, InstallationTakesOneFilePerFrameAndCloseEndsWithZero) {
  openWizard();
  kxPkgInstallPage* p = installPage();
  // The bar's value at the end of every frame from the click on Next on, the click's own frames
  // included: the worker may hand its first file over in any of them.
  static kxProgressBar* bar;
  // Static, because the slot is a captureless lambda turned into a plain function pointer by the
  // unary plus.
  static std::vector<int> seen;
  bar = p->progressBar;
  seen.clear();
  kxObject* watcher = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(manager, "sigIdle", watcher, "noteProgress",
                    +[](kxObject*) { seen.push_back(kxProgressBar_getValue(bar)); });
  startInstallation();
  EXPECT_FALSE(kxWidget_isVisible(p->summaryText));
  EXPECT_FALSE(kxWidget_isVisible(p->nextButton));
  EXPECT_FALSE(kxWidget_isVisible(p->backButton));
  EXPECT_TRUE(kxWidget_isVisible(p->progressBar));
  EXPECT_EQ(3, kxProgressBar_getMaximum(p->progressBar));
  finish();
  kxOOP_release(watcher);
  // Every file was shown, one a frame: no frame moved the bar on by more than one file.
  std::vector<int> shown;
  for (int value : seen) {
    if (shown.empty() || shown.back() != value) shown.push_back(value);
  }
  // Repeated values are merged and a leading 0 from before the first file is dropped, so a skipped
  // file would appear as a gap.
  if (!shown.empty() && shown.front() == 0) shown.erase(shown.begin());
  EXPECT_EQ((std::vector<int>{1, 2, 3}), shown);
  EXPECT_EQ("Demo 2.1.0 successfully installed on your system.", status());
  EXPECT_FALSE(kxWidget_isVisible(p->progressBar));
  EXPECT_FALSE(kxWidget_isVisible(p->cancelButton));
  EXPECT_EQ("Close", textOf(p->nextButton));
  EXPECT_EQ("#!/bin/sh\n", kxInstallerTest_read(appDir() + "/bin/tool"));
  click(p->nextButton);
  // Close ends the installer with exit code 0.
  EXPECT_EQ(std::vector<int>{0}, kxWizardTest_exits);
}

TEST_F(Wizard, APackageWithoutFilesEndsAtOnceWithAnEmptyBar) {
  manifest_.installFiles.clear();
  openWizard();
  startInstallation();
  finish();
  // No files leaves the bar's maximum at 0, yet the installation still succeeds.
  EXPECT_EQ(0, kxProgressBar_getMaximum(installPage()->progressBar));
  EXPECT_EQ("Demo 2.1.0 successfully installed on your system.", status());
}

TEST_F(Wizard, AFailedInstallationShowsTheBoxThenTheErrorLineAndEndsWithOne) {
  // A file where the applications folder should be: no folder can be made below it, root or not.
  kxInstallerTest_write(home_ + "/Applications", "not a folder");
  openWizard();
  startInstallation();
  finish();
  ASSERT_EQ(1u, answers.asked.size());
  // Each recorded entry joins the box title and message with " / ".
  EXPECT_EQ("Fatal error / Unable to create destination directory", answers.asked[0]);
  EXPECT_EQ("There were errors installing Demo 2.1.0.", status());
  click(installPage()->nextButton);
  EXPECT_EQ(std::vector<int>{1}, kxWizardTest_exits);
}

TEST_F(Wizard, CancelQuestionHoldsTheWorkerAndNoGoesOn) {
  openWizard();
  startInstallation();
  // Two frames let the worker start on the files.
  frames(2);
  kxPkgInstaller* installer = window->pkgInstaller;
  const kxInt32 before = kxPkgInstaller_getCurrentIndex(installer);
  answers.answer = kxMessageBoxButton_No;
  answers.wait = 5;
  std::vector<kxInt32> seen;
  answers.whileOpen = [&] { seen.push_back(kxPkgInstaller_getCurrentIndex(installer)); };
  click(installPage()->cancelButton);
  EXPECT_EQ("Cancel installation / Are you sure you want to cancel the installation?", answers.asked.at(0));
  // With wait set to 5, the fixture calls whileOpen six times while the box is open.
  ASSERT_EQ(6u, seen.size());
  // While the question is open, the worker moves on by at most one file.
  for (kxInt32 index : seen) EXPECT_LE(index, before + 1);
  finish();
  // No closes the question and the installation runs to success without exiting.
  EXPECT_TRUE(kxWizardTest_exits.empty());
  EXPECT_EQ("Demo 2.1.0 successfully installed on your system.", status());
}

TEST_F(Wizard, CancelYesStopsAndJoinsTheWorkerThenEndsWithZero) {
  openWizard();
  startInstallation();
  frames(1);
  answers.answer = kxMessageBoxButton_Yes;
  click(installPage()->cancelButton);
  // Yes ends with 0 only after the worker has stopped and been joined.
  EXPECT_EQ(std::vector<int>{0}, kxWizardTest_exits);
  EXPECT_FALSE(kxThread_isRunning(window->pkgInstaller));
  EXPECT_FALSE(kxPkgInstaller_isDone(window->pkgInstaller));
  // The last file was never written.
  EXPECT_FALSE(kxInstallerTest_exists(appDir() + "/data/c.dat"));
}

// Next and Cancel in one frame: the worker fails while the question is open, before the page has
// shown the failure. Yes then ends the installer with 1, as every way out of a failed installation
// does.
TEST_F(Wizard, CancelYesAfterTheInstallationFailedEndsWithOne) {
  kxInstallerTest_write(home_ + "/Applications", "not a folder");
  openWizard();
  while (page() != installPage()) next();
  kxPkgInstaller* installer = window->pkgInstaller;
  bool failedWhileAsked = false;
  answers.whileOpen = [&] {
    const bool question = answers.asked.back().rfind("Cancel installation / ", 0) == 0;
    answers.answer = question ? kxMessageBoxButton_Yes : kxMessageBoxButton_Ok;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (question && !kxPkgInstaller_hasFailed(installer) && std::chrono::steady_clock::now() < end) sched_yield();
    if (question) failedWhileAsked = kxPkgInstaller_hasFailed(installer);
  };
  queueClick(installPage()->nextButton);
  queueClick(installPage()->cancelButton);
  // Both queued clicks are handled in this one frame, so the question opens before the page has
  // seen the failure.
  frames(1);
  EXPECT_TRUE(failedWhileAsked);
  ASSERT_FALSE(answers.asked.empty());
  EXPECT_EQ("Cancel installation / Are you sure you want to cancel the installation?", answers.asked[0]);
  EXPECT_EQ(std::vector<int>{1}, kxWizardTest_exits);
}

TEST_F(Wizard, AMissingExistingInstallationIsFatalAndEndsWithOne) {
  manifest_.destination = "ExistingApp(Demo, 2)";
  openWizard();
  // The missing installation is found at the first Next, before any file is installed.
  click(page()->nextButton);
  EXPECT_EQ(std::vector<std::string>{"Fatal error / Setup cannot continue"}, answers.asked);
  EXPECT_EQ(std::vector<int>{1}, kxWizardTest_exits);
}

TEST_F(Wizard, DesktopIconPageStartsAsThePackageSays) {
  for (bool flag : {false, true}) {
    manifest_.createDesktopIcon = flag;
    openWizard();
    // The page is built directly, taking its initial state from the package the wizard opened.
    kxPkgDesktopIconPage* icon = kxPkgDesktopIconPage_ctor(nullptr, true);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(flag, kxBaseButton_isChecked(icon->iconCheckBox));
    EXPECT_EQ("Desktop icon choice", title(icon));
    EXPECT_EQ("Create a desktop icon", textOf(icon->iconCheckBox));
    kxOOP_release(icon);
    closeWizard();
  }
}

}  // namespace
