// The GUI application: the toolkit defaults it holds, start-up from the settings file, and the
// module's registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kxTestFreshProcess.h"
#include "kxTestScopedEnv.h"
#include "kx3DDecorator.h"
#include "kxBaseDecorator.h"
#include "kxDecorator.h"
#include "kxFont.h"
#include "kxFontManager.h"
#include "kxGuiApplication.h"
#include "kxImage.h"
#include "kxMouseCursor.h"
#include "kxPalette.h"
#include "kxSettings.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxWidget.h"
#include "kxassets.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxgui.h"
#include "kximage.h"

namespace fs = std::filesystem;

namespace {
// Tags of the locale test widgets, appended in the order they hear a locale change.
std::string localeOrder;
}  // namespace

// A widget that notes its tag when told of a new locale.
#define kxLocaleTestWidget_METHODS(X, C) X(C, OVERRIDE, localeChanged)
// Widget whose localeChanged override appends its one-character tag to localeOrder, so a test can
// read the order of visits.
struct kxLocaleTestWidget : kxWidget {
  KX_MEMBERS(kxLocaleTestWidget, kxWidget)
  char tag;
};
KX_CLASS(kxLocaleTestWidget)
KX_DEFINE_CLASS(kxLocaleTestWidget)
void kxLocaleTestWidget::localeChanged(kxLocaleTestWidget* self) { localeOrder += self->tag; }

namespace {

// Copies each string of the array out, in index order.
std::vector<std::string> texts(kxStringArray* list) {
  std::vector<std::string> out;
  for (kxInt32 i = 0; i < kxContainer_getSize(list); ++i) {
    out.push_back(kxString_get(static_cast<kxString*>(kxArray_getAt(list, i))));
  }
  return out;
}

// The application's current font search list as plain strings; the temporary array is released
// before returning.
std::vector<std::string> fontPaths() {
  kxStringArray* list = kxStringArray_ctor(nullptr, true);
  kxGuiApplication_getFontPaths(list);
  std::vector<std::string> out = texts(list);
  kxOOP_release(list);
  return out;
}

// Each test runs in a home folder of its own, which is the current folder too (the settings file
// and the engine's log go there).
struct GuiApplication : ::testing::Test {
  // Temporary folder made for each test; SetUp points HOME at it and makes it the current folder.
  fs::path home;
  // Captured when the fixture is built, before SetUp changes folders, so that TearDown can go
  // back.
  fs::path previousFolder = fs::current_path();
  // Held by the fixture, so the HOME override lasts the whole test.
  std::unique_ptr<kxTestScopedEnv> homeVariable;
  void SetUp() override {
    // Registers the classes of the image, graphics, assets, fonts and GUI modules before each
    // test.
    kximageClassInit();
    kxgraphicsClassInit();
    kxassetsClassInit();
    kxfontsClassInit();
    kxguiClassInit();
    // mkdtemp replaces the XXXXXX in this writable array with a unique name and creates the
    // folder.
    char pattern[] = "/tmp/kxguihome_XXXXXX";
    home = mkdtemp(pattern);
    homeVariable = std::make_unique<kxTestScopedEnv>("HOME", home.c_str());
    fs::current_path(home);
  }
  void TearDown() override {
    // Leaves the folder before removing it, so no later test runs in a deleted current folder.
    fs::current_path(previousFolder);
    fs::remove_all(home);
  }
  // A started application whose settings say the given look (null: the key is left out).
  kxGuiApplication* started(const char* theme, const char* decorator) {
    kxGuiApplication* app = kxGuiApplication_ctor(nullptr, true);
    // The settings are written before init so that init finds them under the app/gui group.
    if (theme) kxSettings_writeString(kxApplication_getSettings(), "app/gui", "theme", kxString_newString(theme));
    if (decorator) {
      kxSettings_writeString(kxApplication_getSettings(), "app/gui", "decorator", kxString_newString(decorator));
    }
    // EXPECT rather than ASSERT, because gtest's fatal assertions work only in functions returning
    // void.
    EXPECT_TRUE(kxApplication_init(app, 0, nullptr));
    return app;
  }
};

// Other tests reset the defaults, so this one meets them as a program does, in a process of its own.
TEST_F(GuiApplication, RegistrationMakesTheDefaults) {
  if (kxTest_ranInFreshProcess()) return;
  EXPECT_NE(kxGuiApplication_getPalette(), nullptr);
  EXPECT_NE(kxOOP_cast<kxDecorator>(kxGuiApplication_getDecorator()), nullptr);
  kxImage* icon = kxGuiApplication_getImageIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(kxImage_getWidth(icon), 16);
  kxMouseCursor* arrow = kxGuiApplication_getMouseCursor();
  ASSERT_NE(arrow, nullptr);
  // The arrow is the default cursor: its own key answers it, and further down unknown keys and
  // null fall back to it.
  EXPECT_EQ(kxGuiApplication_getSystemMouseCursor("kxMouseCursor::kxCursorShape_Arrow"), arrow);
  kxMouseCursor* wait = kxGuiApplication_getSystemMouseCursor(kxMouseCursor_waitKey);
  ASSERT_NE(wait, arrow);
  // The wait cursor is a separate, animated one.
  EXPECT_TRUE(kxMouseCursor_getAnimate(wait));
  EXPECT_NE(kxGuiApplication_getSystemMouseCursor("kxMouseCursor::kxMouseCursorShape_Hand"), arrow);
  EXPECT_EQ(kxGuiApplication_getSystemMouseCursor("kxMouseCursor::kxNoSuchShape"), arrow);
  EXPECT_EQ(kxGuiApplication_getSystemMouseCursor(nullptr), arrow);

  kxStringArray* list = kxStringArray_ctor(nullptr, true);
  EXPECT_TRUE(kxPalette_getColorSchemeList(list));
  EXPECT_GE(kxContainer_getSize(list), 4);
  EXPECT_TRUE(kxBaseDecorator_getDecoratorList(list));
  std::vector<std::string> decorators = texts(list);
  decorators.resize(2);  // other tests may add their own after the built-in two
  EXPECT_EQ(decorators, (std::vector<std::string>{"kestrix", "kestrix3d"}));
  kxOOP_release(list);
  // A decorator class can be made from its name alone through the class registry.
  kxBaseClass* made = kxOOP_newFromName("kx3DDecorator");
  EXPECT_NE(kxOOP_cast<kx3DDecorator>(made), nullptr);
  kxOOP_release(made);
}

// A widget made before the toolkit's start-up registers the application class on first use; the
// built-in cursors must be there all the same (they once stayed missing for the whole run).
TEST(GuiRegistration, TheApplicationClassRegisteredOnFirstUseHasTheSystemCursors) {
  if (kxTest_ranInFreshProcess()) return;
  kxWidget* widget = kxWidget_ctor(nullptr, true);
  kxMouseCursor* arrow = kxGuiApplication_getSystemMouseCursor("kxMouseCursor::kxCursorShape_Arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_NE(kxGuiApplication_getSystemMouseCursor("kxMouseCursor::kxMouseCursorShape_Hand"), arrow);
  EXPECT_NE(kxGuiApplication_getImageIcon(), nullptr);
  kxOOP_release(widget);
}

TEST_F(GuiApplication, SystemCursorsRefuseNullAndKeysInUse) {
  kxMouseCursor* cursor = kxMouseCursor_ctor(nullptr, true);
  // Each refusal answers 0: a key already in use, a null cursor, a null key. A new key answers 1
  // once, then 0.
  EXPECT_EQ(kxGuiApplication_addSystemMouseCursor("kxMouseCursor::kxCursorShape_Arrow", cursor), 0);
  EXPECT_EQ(kxGuiApplication_addSystemMouseCursor("test::nothing", nullptr), 0);
  EXPECT_EQ(kxGuiApplication_addSystemMouseCursor(nullptr, cursor), 0);
  const char* key = "test::SystemCursorsRefuseNullAndKeysInUse";
  EXPECT_EQ(kxGuiApplication_addSystemMouseCursor(key, cursor), 1);
  EXPECT_EQ(kxGuiApplication_addSystemMouseCursor(key, cursor), 0);
  EXPECT_EQ(kxGuiApplication_getSystemMouseCursor(key), cursor);
  // A cursor constructed without any image reports width 0.
  EXPECT_EQ(kxMouseCursor_getWidth(cursor), 0);
}

TEST_F(GuiApplication, TheOverrideCursorWinsUntilRestored) {
  kxMouseCursor* hand = kxGuiApplication_getSystemMouseCursor("kxMouseCursor::kxMouseCursorShape_Hand");
  EXPECT_EQ(kxGuiApplication_getOverrideCursor(), nullptr);
  // With no override, the current cursor is the default one.
  EXPECT_EQ(kxGuiApplication_getCurrentMouseCursor(), kxGuiApplication_getMouseCursor());
  kxGuiApplication_overrideMouseCursor(hand);
  EXPECT_EQ(kxGuiApplication_getOverrideCursor(), hand);
  EXPECT_EQ(kxGuiApplication_getCurrentMouseCursor(), hand);
  // Restoring clears the override, so the current cursor falls back to the default.
  kxGuiApplication_restoreMouseCursor();
  EXPECT_EQ(kxGuiApplication_getOverrideCursor(), nullptr);
  EXPECT_EQ(kxGuiApplication_getCurrentMouseCursor(), kxGuiApplication_getMouseCursor());
}

TEST_F(GuiApplication, CursorVisibilityAnswersThePreviousFlag) {
  EXPECT_TRUE(kxGuiApplication_getMouseCursorVisible());
  // Each set answers the flag as it was before the call; the last call leaves the cursor visible
  // again for later tests.
  EXPECT_TRUE(kxGuiApplication_setMouseCursorVisible(false));
  EXPECT_FALSE(kxGuiApplication_getMouseCursorVisible());
  EXPECT_FALSE(kxGuiApplication_setMouseCursorVisible(true));
}

TEST_F(GuiApplication, ClassImagesKeepTheFirstPathAndListInClassOrder) {
  if (kxTest_ranInFreshProcess()) return;
  kxStringArray* list = kxStringArray_ctor(nullptr, true);
  kxGuiApplication_getImageClassesList(list);
  EXPECT_TRUE(texts(list).empty());
  kxGuiApplication_registerClassImage("kxWidget", "@/images/kxgui_bm_mini_16x16.png");
  kxGuiApplication_registerClassImage("kxLabel", "@/images/none.png");
  // A second path for a class already registered is ignored, and so is a null class name.
  kxGuiApplication_registerClassImage("kxWidget", "@/images/other.png");
  kxGuiApplication_registerClassImage(nullptr, "@/images/other.png");
  EXPECT_STREQ(kxGuiApplication_getClassImagePath("kxWidget"), "@/images/kxgui_bm_mini_16x16.png");
  // An unregistered class answers an empty path, not null.
  EXPECT_STREQ(kxGuiApplication_getClassImagePath("kxFrame"), "");
  kxGuiApplication_getImageClassesList(list);
  // One "class : path" entry per class; kxLabel, registered after kxWidget, is listed first.
  EXPECT_EQ(texts(list), (std::vector<std::string>{"kxLabel : @/images/none.png",
                                                   "kxWidget : @/images/kxgui_bm_mini_16x16.png"}));
  kxOOP_release(list);
  kxWidget* widget = kxWidget_ctor(nullptr, true);
  // The widget's image comes from the built-in path registered for its class; the test releases
  // it.
  kxImage* image = kxGuiApplication_getObjectImage(widget);
  EXPECT_NE(image, nullptr);
  kxOOP_release(image);
  EXPECT_EQ(kxGuiApplication_getClassImage("kxLabel"), nullptr);  // its file does not exist
  EXPECT_EQ(kxGuiApplication_getClassImage("kxFrame"), nullptr);
  kxOOP_release(widget);
}

TEST_F(GuiApplication, SetPaletteKeepsACopyAndTellsTheApplication) {
  if (kxTest_ranInFreshProcess()) return;
  kxGuiApplication* app = kxGuiApplication_ctor(nullptr, true);
  static std::vector<std::string> heard;
  heard.clear();
  kxObject* listener = kxObject_ctor(nullptr, true);
  // The unary plus turns each capture-less lambda into the plain function pointer the connection
  // takes. heard is static so the lambdas can reach it without captures.
  kxSigSlot_connect(app, "sigPaletteChanged", listener, "palette", +[](kxObject*, kxPalette* palette) {
    heard.push_back(std::string("palette:") + kxString_get(kxObject_getName(palette)));
  });
  kxSigSlot_connect(app, "sigPaletteColorChanged", listener, "role",
                    +[](kxObject*, kxInt32 role) { heard.push_back("role:" + std::to_string(role)); });

  kxPalette* windows = kxPalette_newFromColorScheme("Windows 10");
  kxGuiApplication_setPalette(windows);
  kxPalette* current = kxGuiApplication_getPalette();
  // setPalette stores a copy named after the scheme, not the object passed.
  ASSERT_NE(current, windows);
  EXPECT_STREQ(kxString_get(kxObject_getName(current)), "Windows 10");
  kxByteColor red{255, 0, 0, 255};
  kxPalette_setColor(windows, 3, &red);  // the caller's palette: nothing follows
  EXPECT_EQ(heard, (std::vector<std::string>{"palette:Windows 10"}));
  EXPECT_NE(kxPalette_getColor(current, 3)->r, 255);
  kxPalette_setColor(current, 3, &red);
  // Changing the held copy emits the role change, then the palette change again.
  EXPECT_EQ(heard, (std::vector<std::string>{"palette:Windows 10", "role:3", "palette:Windows 10"}));
  kxGuiApplication_setPalette(nullptr);
  // A null palette is ignored.
  EXPECT_EQ(kxGuiApplication_getPalette(), current);
  kxOOP_release(windows);
  kxOOP_release(listener);
  kxOOP_release(app);
}

TEST_F(GuiApplication, SetDecoratorTakesOverAndIgnoresNullAndTheCurrent) {
  kxBaseDecorator* before = kxGuiApplication_getDecorator();
  // Null and the decorator already current are both ignored, so the same one stays in place.
  kxGuiApplication_setDecorator(nullptr);
  kxGuiApplication_setDecorator(before);
  EXPECT_EQ(kxGuiApplication_getDecorator(), before);
  kxBaseDecorator* made = kxBaseDecorator_newDecoratorFromName("kestrix3d");
  // The application takes over the decorator it is given, so the test does not release it.
  kxGuiApplication_setDecorator(made);
  EXPECT_EQ(kxGuiApplication_getDecorator(), made);
  // Leaves the plain default for later tests.
  kxGuiApplication_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));
}

// A decorator a widget holds too stays alive for the widget when the default moves on.
TEST_F(GuiApplication, ASharedDecoratorOutlivesItsTimeAsTheDefault) {
  kxWidget* widget = kxWidget_ctor(nullptr, true);
  kxBaseDecorator* shared = kxBaseDecorator_newDecoratorFromName("kestrix3d");
  kxWidget_setDecorator(widget, shared);
  kxGuiApplication_setDecorator(shared);
  // Replacing the default does not free the decorator the widget also holds.
  kxGuiApplication_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));
  ASSERT_EQ(kxWidget_getDecorator(widget), shared);
  EXPECT_STREQ(kxOOP_objectClassName(kxWidget_getDecorator(widget)), "kx3DDecorator");
  kxOOP_release(widget);
}

// The look from the settings: known names apply, unknown names and a missing key keep the defaults.
TEST_F(GuiApplication, InitAppliesTheLookNamedInTheSettings) {
  if (kxTest_ranInFreshProcess()) return;
  const struct {
    const char* theme;
    const char* decorator;
    const char* scheme;
    bool threeD;
    const char* said;  // what the log says, each unknown name on a line of its own
  } cases[] = {
      {"Windows 10", "kestrix3d", "Windows 10", true, ""},
      {"No such scheme", "no such decorator", "kestrix", false,
       "kxog: unknown colour scheme \"No such scheme\"; the default stays\n"
       "kxog: unknown decorator \"no such decorator\"; the default stays\n"},
      {nullptr, nullptr, "kestrix", false, ""},
      {"", "", "kestrix", false, ""},
  };
  for (const auto& c : cases) {
    // Each case starts from the kestrix palette, because a previous case may have applied another
    // scheme.
    kxPalette* fresh = kxPalette_newFromColorScheme("kestrix");
    kxGuiApplication_setPalette(fresh);  // a copy: the palette stays ours
    kxOOP_release(fresh);
    testing::internal::CaptureStdout();
    kxGuiApplication* app = started(c.theme, c.decorator);
    // The unknown-name messages go to standard output, which is captured around init only.
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_STREQ(kxString_get(kxObject_getName(kxGuiApplication_getPalette())), c.scheme) << (c.theme ? c.theme : "-");
    // An empty expected text is found in any output, so only the unknown-name case checks the log.
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(kxOOP_cast<kx3DDecorator>(kxGuiApplication_getDecorator()) != nullptr, c.threeD);
    // Resets the decorator so the next case does not inherit the 3D one.
    kxGuiApplication_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));
    kxOOP_release(app);
  }
}

TEST_F(GuiApplication, FontPathsComeInOrderWithoutDuplicates) {
  if (kxTest_ranInFreshProcess()) return;
  // Paths added before init come first, in the order added; a duplicate or null answers 0.
  EXPECT_EQ(kxGuiApplication_addFontPath(kxString_newString("/opt/setup/kff")), 1);
  EXPECT_EQ(kxGuiApplication_addFontPath(kxString_newString("/opt/setup/ttf")), 1);
  EXPECT_EQ(kxGuiApplication_addFontPath(kxString_newString("/opt/setup/ttf")), 0);
  EXPECT_EQ(kxGuiApplication_addFontPath(nullptr), 0);
  // The entries of KX_FONT_DIRS are comma-separated. The empty entry is skipped, and so is
  // fonts/kff, already listed by default, so only KX_KFF_DIR and /opt/extra follow fonts/kff and
  // fonts/ttf.
  kxTestScopedEnv dirs("KX_FONT_DIRS", (std::string(KX_KFF_DIR) + ",,fonts/kff,/opt/extra").c_str());
  kxGuiApplication* app = started(nullptr, nullptr);
  EXPECT_EQ(fontPaths(), (std::vector<std::string>{"/opt/setup/kff", "/opt/setup/ttf", "fonts/kff", "fonts/ttf",
                                                   KX_KFF_DIR, "/opt/extra"}));
  kxFont* font = kxGuiApplication_getFont();
  ASSERT_NE(font, nullptr);
  // The default font is the one the font manager serves for kestrix, 14, n.
  EXPECT_EQ(kxGuiApplication_getFont(), kxFontManager_getFont("kestrix", "14", "n"));
  kxOOP_release(app);
}

// Font folders that are missing or hold only broken font files leave the default font empty.
TEST_F(GuiApplication, WithoutUsableFontsTheDefaultFontStaysEmpty) {
  if (kxTest_ranInFreshProcess()) return;
  fs::create_directories(home / "broken");
  // Neither file holds a readable font: one has text that is no font header, the other 300 filler
  // bytes.
  std::ofstream(home / "broken" / "kestrix-14-n-x1.kff") << "KFF? not a font";
  std::ofstream(home / "broken" / "kestrix.ttf") << std::string(300, '\x01');
  kxTestScopedEnv dirs("KX_FONT_DIRS", (home / "broken").c_str());
  kxGuiApplication* app = started(nullptr, nullptr);
  // The folder still joins the search list after the two defaults; only loading a font from it
  // fails.
  EXPECT_EQ(fontPaths(), (std::vector<std::string>{"fonts/kff", "fonts/ttf", (home / "broken").string()}));
  EXPECT_EQ(kxGuiApplication_getFont(), nullptr);
  kxOOP_release(app);
}

TEST_F(GuiApplication, WithoutAMainWindowTheLoopCallsDoNothing) {
  if (kxTest_ranInFreshProcess()) return;
  kxGuiApplication* app = started(nullptr, nullptr);
  EXPECT_EQ(kxGuiApplication_getMainWindow(), nullptr);
  EXPECT_EQ(kxGuiApplication_getGuiManager(), nullptr);
  kxApplication_quit(app);  // no queue to go to
  EXPECT_EQ(kxApplication_run(app), 0);  // mainLoop returns at once; run ends through terminate
}

TEST_F(GuiApplication, LocaleChangesReachEveryWidgetParentsFirst) {
  kxLocaleTestWidget* widgets[4];
  for (int i = 0; i < 4; ++i) {
    widgets[i] = kxLocaleTestWidget_ctor(nullptr, true);
    widgets[i]->tag = static_cast<char>('a' + i);
  }
  kxTree_addChild(widgets[0], widgets[1]);
  kxTree_addChild(widgets[0], widgets[2]);
  // a holds b and c, and b holds d. Visiting depth-first, each widget before its children and
  // children in the order added, gives abdc.
  kxTree_addChild(widgets[1], widgets[3]);
  localeOrder.clear();
  kxGuiApplication_propagateLocaleChanged(widgets[0]);
  EXPECT_EQ(localeOrder, "abdc");
  // A null root changes nothing.
  kxGuiApplication_propagateLocaleChanged(nullptr);
  EXPECT_EQ(localeOrder, "abdc");
  kxOOP_release(widgets[0]);
}

// The module's order, as its registration runs it; what is not built yet is skipped.
TEST(GuiRegistration, ClassesRegisterInTheModuleOrder) {
  const std::vector<std::string> order = {
      "kxPropertyViewItemBool", "kxWindow", "kxBaseView", "kxGuiManager", "kxBaseElement", "kxTreeView",
      "kxModelNodeTreeElementMap", "kxModelComboSelector", "kxVector3Widget", "kxClassFilterWidgetItem",
      "kxGridLayout", "kxPropertyViewItemDirChooser", "kxPropertyView", "kxTreePtrArray", "kxClassList",
      "kxPropertyViewItemContainerArray", "kxAction", "kxFrame", "kxVector2Widget", "kxToolBar", "kxRibbonBar",
      "kxPropertyViewItemCallBack", "kxTextWidget", "kxPropertyViewItemGroup", "kxListView",
      "kxModelNodeListElementMap", "kxToolTip", "kxDialog", "kxBorderLayout", "kxPropertyViewItemFloatColor",
      "kxPropertyViewItemNodeSelector", "kxStatusIndicatorItem", "kxSplitterHandle", "kxTreeViewElement",
      "kxFlowLayout", "kxClassFilterWidget", "kxHeader", "kxLabel", "kxImagePreviewCB",
      "kxPropertyViewItemsManager", "kxStringStringListMap", "kxWidget", "kxBaseViewImageHandler",
      "kxPropertyViewItemText", "kxStatusIndicator", "kxIntSpinBox", "kxPalette", "kxModelListViewSelector",
      "kxLineEdit", "kx3dWidget", "kxPropertyViewItemFileChooser", "kxWidgetElement", "kxHeaderData",
      "kxHeaderDataArray", "kxPropertyViewItemVector2", "kxPropertyViewItem", "kxScrollBar", "kxGroupBox", "kxMenu",
      "kxTreeWidgetElement", "kxTreeElementArray", "kxLayoutElement", "kxPropertyViewItemString",
      "kxPropertyViewItemFloat", "kxToolButton", "kxTableWidget", "kxScrollWidget", "kxMainWindow",
      "kxViewContainerManager", "kxFileDir", "kxSeparator", "kxListWidget", "kxBaseSpinBox", "kxDecorator",
      "kxBaseScrollable", "kxPropertyViewItemVector3", "kxShortcut", "kxTextFileDialogCB", "kxFileDirChooser",
      "kxColorWidget", "kxBaseDecorator", "kxSplitter", "kxSplitterDataArray", "kxSplitterLayoutDataArray",
      "kxVirtualKeyboard", "kxBaseSlider", "kxPropertyViewItemInt", "kx3DDecorator", "kxMessageBox",
      "kxModelControlView", "kxViewNavigationContainer", "kxCheckBox", "kxFocusManager", "kxTaskDialog",
      "kxPushButton", "kxColorWheel", "kxMenuBar", "kxTabBar", "kxMouseCursor", "kxColorPickerWidget",
      "kxHBoxLayout", "kxDeviceSpecs", "kxPopupWidget", "kxOpenFileDialogCB", "kxVBoxLayout", "kxSpringElement",
      "kxToolTipWidget", "kxFileDirNode", "kxGuiApplication", "kxCaret", "kxFloatColorWidget", "kxFloatSpinBox",
      "kxListWidgetElement", "kxRibbonWidget", "kxStatusWidget", "kxLayout", "kxProgressBar", "kxPicture",
      "kxPropertyViewItemContainer", "kxPropertyViewGridItem", "kxModelCompoundView", "kxComboBox", "kxSlider",
      "kxRadioButton", "kxOpenFileDialog", "kxBoxLayout", "kxEventLoop", "kxTabWidget", "kxTreeWidget",
      "kxFileDirView", "kxViewContainer", "kxPropertyViewItemStringsequence", "kxTableWidgetElement",
      "kxBaseButton"};
  // Guards the list itself against a lost or an added name.
  ASSERT_EQ(order.size(), 134u);
  kxInt32 count = 0;
  // The module reports its class names, and their number through count.
  const char* const* names = kxguiClassNames(&count);
  std::vector<std::string> listed(names, names + count);
  std::vector<std::string> ordered, rest;
  // Splits the module's names into those the order mentions and the rest.
  for (const std::string& name : listed) {
    (std::find(order.begin(), order.end(), name) != order.end() ? ordered : rest).push_back(name);
  }
  std::vector<std::string> expected;
  // The order filtered to the names the module actually lists, which is what ordered must equal.
  for (const std::string& name : order) {
    if (std::find(listed.begin(), listed.end(), name) != listed.end()) expected.push_back(name);
  }
  EXPECT_EQ(ordered, expected);
  // Helper tables the order does not name (scheme records, image maps, ...) come after it.
  EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + ordered.size()), ordered);
  // The cursor map is one of the helper tables outside the order.
  EXPECT_NE(std::find(rest.begin(), rest.end(), "kxStringMouseCursorReferenceMap"), rest.end());
  kxguiClassInit();
  for (const std::string& name : listed) EXPECT_TRUE(kxOOP_isClassRegistered(name.c_str())) << name;
  // A second call to the module entry answers 1 as well.
  EXPECT_EQ(kxguiMain(), 1);
  EXPECT_EQ(kxguiMain(), 1);
}

TEST(GuiRegistration, FreeUnregistersEveryClassOfTheModule) {
  if (kxTest_ranInFreshProcess()) return;
  kxguiClassInit();
  kxguiClassFree();
  kxInt32 count = 0;
  const char* const* names = kxguiClassNames(&count);
  for (kxInt32 i = 0; i < count; ++i) EXPECT_FALSE(kxOOP_isClassRegistered(names[i])) << names[i];
}

}  // namespace
