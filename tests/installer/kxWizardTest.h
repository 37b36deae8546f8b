// The wizard tests' fixture: a package built by the package writer, read back and handed to the
// installer's main window, which runs without a desktop window under a GUI manager of its own.
// Events are pushed into the manager and frames run with its loop; the ends of the installer are
// recorded instead of ending the test program.
#pragma once

#include "kxInstallerTest.h"

#include <functional>
#include <memory>

#include "kxBaseButton.h"
#include "kxComboBox.h"
#include "kxFontManager.h"
#include "kxGroupBox.h"
#include "kxLabel.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxMessageBox.h"
#include "kxMouseEvent.h"
#include "kxPkgBasePage.h"
#include "kxPkgMainWindow.h"
#include "kxPkgWizard.h"
#include "kxPushButton.h"
#include "kxViewContainerManager.h"
#include "kxTestTempTree.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxImageLoader.h"
#include "kxapp.h"
#include "kxassets.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxgui.h"
#include "kximage.h"
#include "kxtext.h"

// The statuses the installer ended with, in order.
inline std::vector<int> kxWizardTest_exits;

// Writes a translation file of the module "kxpkg" for the locale below the program's translation
// root.
inline void kxWizardTest_writeTranslation(const std::string& language, const std::string& code,
                                          const std::vector<std::pair<std::string, std::string>>& pairs) {
  kxInstallerTest_write(kxTest_translationRoot().folder("locale/" + code) + "/kxpkg.kxo",
                        kxInstallerTest_translation(language, code, pairs));
}

// Writes a w x h PNG of one colour; its path.
inline std::string kxWizardTest_writePng(const std::string& path, int w, int h, kxUInt8 r, kxUInt8 g, kxUInt8 b) {
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, kxImageDepth_Rgba);
  kxImageData_allocate(image->imageData, kxImageDepth_Rgba, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) kxImage_setPixel(image, x, y, r, g, b, 255);
  kxImageLoader_save(path.c_str(), image);
  kxOOP_release(image);
  return path;
}

// Answers every message box the wizard opens, at the end of the frame that shows it: the box's
// title and text are recorded, and the chosen button pressed once `wait` frames have passed.
struct kxWizardTestAnswers {
  kxInt32 answer = kxMessageBoxButton_Ok;
  int wait = 0;
  std::vector<std::string> asked;
  std::function<void()> whileOpen;
};

class kxWizardTest : public kxInstallerTest {
 protected:
  static void SetUpTestSuite() {
    kxi18n_initLocaleEnv(kxTest_translationRoot().root().c_str());
    kxi18n_init("kxpkg");
    for (void (*classInit)() : {&kximageClassInit, &kxgraphicsClassInit, &kxassetsClassInit, &kxfontsClassInit,
                                &kxtextClassInit, &kxappClassInit, &kxguiClassInit, &kxpkgClassInit}) {
      classInit();
    }
    kxFontManager_registerFontHandler("kxImageFontHandler");
    kxFontManager_loadFonts(KX_KFF_DIR);
    if (kxFont* font = kxFontManager_getFont("kestrix", "14", "n")) kxGuiDefaults_setFont(font);
  }

  void SetUp() override {
    kxInstallerTest::SetUp();
    kxWizardTest_exits.clear();
    answers = {};
    previousExit_ = kxPkgWizard_setExitFn([](int status) { kxWizardTest_exits.push_back(status); });
  }

  void TearDown() override {
    closeWizard();
    kxPkgWizard_setExitFn(previousExit_);
    kxi18n_setLocale("en-us");
    kxInstallerTest::TearDown();
  }

  // Packs the manifest, reads it back and opens the wizard on it: 500 x 450, first page shown.
  void openWizard() {
    setup_ = pack();
    package_ = std::make_unique<kxInstallerTestPackage>(setup_);
    ASSERT_TRUE(package_->read);
    ASSERT_TRUE(kxpkg_resolveDestination(package_->package->destination));
    window = kxPkgMainWindow_ctor(nullptr, true);
    ASSERT_NE(window, nullptr);
    manager = window->guiManager;
    receiver_ = kxObject_ctor(nullptr, true);
    kxSigSlot_connect(manager, "sigIdle", receiver_, "answerBox", &answerBox);
    kxPkgMainWindow_setData(window, tree_.root().c_str(), package_->package);
    kxPkgInstaller_setSetupPath(window->pkgInstaller, setup_.c_str());
    const kxRect area{0, 0, kxPkgMainWindow_Width, kxPkgMainWindow_Height};
    kxWidget_setRect(window, &area);
    kxPkgMainWindow_start(window);
    frames(2);
  }

  void closeWizard() {
    if (!window) return;
    kxOOP_release(window);
    kxOOP_release(receiver_);
    receiver_ = nullptr;
    window = nullptr;
    manager = nullptr;
    package_.reset();
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      kxGuiManager_loop(manager);
      // Without a painter the frame lays nothing out: the tree is fitted as a painted frame would.
      kxWidget_validate(window);
    }
  }

  // Runs frames until the page stack has stopped moving (at most 100).
  void settle() {
    for (int i = 0; i < 100 && stack()->animating; ++i) frames(1);
    frames(1);
  }

  kxViewContainerManager* stack() const { return window->pageManager; }
  kxPkgBasePage* page() const { return static_cast<kxPkgBasePage*>(kxViewContainerManager_getCurrentView(stack())); }

  // A press and release at the centre of the widget, as the window layer would push them.
  void click(kxWidget* widget) {
    queueClick(widget);
    frames(1);
  }

  // A press and release at (x, y) of the window.
  void clickAt(kxInt32 x, kxInt32 y) {
    queueClickAt(x, y);
    frames(1);
  }

  // A click at the centre of the widget, queued for the next frame: clicks queued together reach
  // the wizard in one frame, as a quick user's do.
  void queueClick(kxWidget* widget) {
    const kxPoint at = kxWidget_getAbsolutePos(widget);
    const kxRect* r = kxWidget_getRect(widget);
    queueClickAt(at.x + r->w / 2, at.y + r->h / 2);
  }

  void queueClickAt(kxInt32 x, kxInt32 y) {
    for (kxInt32 type : {kxEventType_MouseMove, kxEventType_MousePress, kxEventType_MouseRelease}) {
      kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
      kxMouseEvent_mouseEvent(e, nullptr, type, 0, kxMouseButton_Left, x, y);
      kxGuiManager_pushEvent(manager, e);
    }
  }

  // A click at the middle of the list's row at index, as seen through its viewport.
  void clickRow(kxListWidget* list, kxInt32 index) {
    kxListWidgetElement* row = kxListWidget_getElementFromIndex(list, index);
    ASSERT_NE(row, nullptr);
    kxWidget* view = list->viewPort;
    const kxPoint at = kxWidget_getAbsolutePos(view);
    clickAt(at.x + row->rect.x + row->rect.w / 2 - list->scrollX, at.y + row->rect.y + row->rect.h / 2 - list->scrollY);
  }

  // Opens the combo box's drop-down with a click and clicks its row at index.
  void choose(kxComboBox* combo, kxInt32 index) {
    click(combo);
    frames(1);
    clickRow(combo->listWidget, index);
  }

  static std::string textOf(kxBaseButton* button) { return kxString_get(kxBaseButton_getText(button)); }

  kxPkgMainWindow* window = nullptr;
  kxGuiManager* manager = nullptr;
  std::string setup_;
  static inline kxWizardTestAnswers answers;

 private:
  static void answerBox(kxObject*) {
    kxMessageBox* box = find<kxMessageBox>(kxGuiManager_getMainWidget(kxGuiManager_getInstance()),
                                           [](kxMessageBox* b) { return kxWidget_isVisible(b); });
    if (!box) return;
    if (answers.asked.empty() || answers.asked.back() != boxText(box)) {
      answers.asked.push_back(boxText(box));
    }
    if (answers.whileOpen) answers.whileOpen();
    if (answers.wait-- > 0) return;
    press(box, answers.answer);
  }

  // The first widget of type T below root, depth first, that match accepts; null when none.
  template <typename T, typename Match>
  static T* find(kxTree* root, Match match) {
    for (kxInt32 i = 0; root && i < kxTree_getChildCount(root); ++i) {
      kxTree* child = kxTree_getChildAt(root, i);
      if (auto* hit = kxOOP_cast<T>(child); hit && match(hit)) return hit;
      if (T* below = find<T>(child, match)) return below;
    }
    return nullptr;
  }

  // Clicks the box's button of that answer, found by its text as a person would.
  static void press(kxMessageBox* box, kxInt32 answer) {
    const char* label = answer == kxMessageBoxButton_Yes ? "Yes" : answer == kxMessageBoxButton_No ? "No" : "Ok";
    auto byText = [label](kxPushButton* b) { return textOf(b) == kxi18n_translate(label); };
    if (kxPushButton* button = find<kxPushButton>(box, byText)) kxSigSlot_emit(button, "click");
  }

  static std::string boxText(kxMessageBox* box) {
    kxLabel* text = find<kxLabel>(box, [](kxLabel*) { return true; });
    return std::string(kxString_get(kxWindow_getTitle(box))) + " / " + (text ? kxString_get(kxLabel_getText(text)) : "");
  }
  kxObject* receiver_ = nullptr;
  std::unique_ptr<kxInstallerTestPackage> package_;
  kxPkgWizard_ExitFn previousExit_ = nullptr;
};
