/*
 * Keeps the toolkit-wide defaults of windowed programs in file-level objects that classInit makes
 * and classDestroy releases, so they outlive any single application object; many class functions
 * pass straight through to kxGuiDefaults. An application object connects to the current default
 * palette at creation, and again each time setPalette replaces it, and re-emits that palette's
 * colour changes as its own signals. init adds the built-in font folders, loads the fonts and
 * applies the look named in the settings. mainLoop runs the main window's desktop loop through
 * that window's GUI manager, and terminate and quit reach the running program through the same
 * manager. The main window is held through a weak observer, so every query of it answers null once
 * it has died.
 */
#include "kxGuiApplication.h"

#include <cstdlib>
#include <string>

#include "kx3DDecorator.h"
#include "kxAsset.h"
#include "kxAssetsManager.h"
#include "kxBaseDecorator.h"
#include "kxDecorator.h"
#include "kxFont.h"
#include "kxFontManager.h"
#include "kxFontMaps.h"
#include "kxGuiDefaults.h"
#include "kxGuiImages.h"
#include "kxGuiManager.h"
#include "kxGuiMaps.h"
#include "kxImage.h"
#include "kxImageFontHandler.h"
#include "kxLc.h"
#include "kxMainWindow.h"
#include "kxModuleClasses.h"
#include "kxMouseCursor.h"
#include "kxObserver.h"
#include "kxPalette.h"
#include "kxQuitEvent.h"
#include "kxReference.h"
#include "kxSettings.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxTTFFontHandler.h"
#include "kxWidget.h"
#include "platform/kxOSWindow.h"

KX_DEFINE_CLASS(kxGuiApplication)

namespace {

constexpr const char* kGuiSection = "app/gui";
constexpr const char* kDefaultLook = "kestrix";
constexpr const char* kArrowKey = "kxMouseCursor::kxCursorShape_Arrow";
constexpr const char* kIconImage = "@/images/kxgui_bm_mini_16x16.png";
constexpr const char* kIconFolder = "@/images";
constexpr const char* kIconName = "kxgui_bm_mini_16x16";

// The classes the defaults are made of, registered before the defaults are made.
using kxGuiApplicationUses =
    kxModuleClassList<kxFontManager, kxSettings, kxImage, kxMouseCursor, kxImageFontHandler, kxTTFFontHandler,
                      kxAssetsManager, kxAsset, kxStringArray, kxBaseDecorator, kxDecorator, kx3DDecorator>;

// These stay null until classInit runs, which is why each class function below checks them before
// use.
kxGlobalImageMap* classImages = nullptr;
kxStringArray* fontPaths = nullptr;
kxStringMouseCursorReferenceMap* systemCursors = nullptr;
// Weak: a main window released by its program leaves no dangling pointer behind.
kxObserver* mainWindow = nullptr;

kxGuiApplication* guiApplication() {
  return kxOOP_cast<kxGuiApplication>(static_cast<kxBaseClass*>(kxApplication_getApplication()));
}

kxMainWindow* liveMainWindow() {
  // Null both before classInit has made the observer and after the registered window has died.
  return mainWindow ? kxOOP_cast<kxMainWindow>(kxObserver_getPtr(mainWindow)) : nullptr;
}

void followPalette(kxGuiApplication* app, kxPalette* palette) {
  if (app && palette) {
    // Called once per palette object: a palette that replaces the default needs its own
    // connection, because the old connection points at the old palette.
    KX_CONNECT(palette, "sigColorChanged", app, slotPaletteColorChanged);
  }
}

void registerSystemCursors() {
  // The loop ends at the first null key. A cursor that addSystemMouseCursor refuses (for example a
  // duplicate key) got no reference from the registry, so it is released here instead of being
  // leaked.
  for (kxInt32 i = 0; const char* key = kxMouseCursor_systemCursorKey(i); ++i) {
    kxMouseCursor* cursor = kxMouseCursor_newSystemCursor(key);
    if (!kxGuiApplication_addSystemMouseCursor(key, cursor)) kxOOP_release(cursor);
  }
}

std::string settingsText(const char* key) {
  kxString* value = kxString_ctor(nullptr, true);
  // Without a string to read into, the default look name is answered, as if the setting were
  // absent.
  if (!value) return kDefaultLook;
  kxSettings_readString(kxApplication_getSettings(), kGuiSection, key, value, kDefaultLook);
  std::string text = kxString_get(value);
  kxOOP_release(value);
  return text;
}

void appendFontPath(const char* path) { kxGuiApplication_addFontPath(kxString_newString(path)); }

// Each comma-separated piece of KX_FONT_DIRS in order; empty pieces are skipped.
void addEnvironmentFontPaths() {
  // An unset variable adds nothing; the folders from init stay the only ones.
  const char* dirs = std::getenv("KX_FONT_DIRS");
  if (!dirs) return;
  std::string all = dirs;
  // The loop runs while start <= size so that the piece after the last comma is examined too. For
  // "a,,b": "a" (0 to 1), an empty piece (2 to 2) skipped, then "b" (3 to 4); start becomes 5 and
  // the loop ends. For "a," the trailing empty piece is skipped the same way.
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = all.find(',', start);
    if (end == std::string::npos) end = all.size();
    if (end > start) appendFontPath(all.substr(start, end - start).c_str());
    start = end + 1;
  }
}

void loadFonts() {
  // The handlers are registered before any folder is loaded, so that each folder's files find a
  // handler.
  kxFontManager_registerFontHandler("kxImageFontHandler");
  kxFontManager_registerFontHandler("kxTTFFontHandler");
  addEnvironmentFontPaths();
  // The folders are loaded in the order they were added: init's "fonts/kff" and "fonts/ttf" first,
  // then the KX_FONT_DIRS pieces; a repeated path was already refused by addFontPath.
  for (kxInt32 i = 0; i < kxContainer_getSize(fontPaths); ++i) {
    kxFontManager_loadFonts(kxString_get(static_cast<kxString*>(kxArray_getAt(fontPaths, i))));
  }
  kxGuiApplication_setFont(kxFontManager_getFont("kestrix", "14", "n"));
}

// An unknown name changes nothing and says so, since the program runs on with the default look.
void applyLook() {
  std::string scheme = settingsText("theme");
  kxPalette* palette = kxPalette_newFromColorScheme(scheme.c_str());
  if (!palette) kxLc_log("unknown colour scheme \"%s\"; the default stays\n", scheme.c_str());
  // setPalette keeps its own copy and ignores null, so the palette made here is released right
  // after either way.
  kxGuiApplication_setPalette(palette);
  kxOOP_release(palette);
  std::string decorator = settingsText("decorator");
  kxBaseDecorator* made = kxBaseDecorator_newDecoratorFromName(decorator.c_str());
  if (!made) kxLc_log("unknown decorator \"%s\"; the default stays\n", decorator.c_str());
  // Not released here: setDecorator takes over the reference, and ignores a null one, so an
  // unknown name leaves the current decorator.
  kxGuiApplication_setDecorator(made);
}

kxBaseClass* heldBy(kxReference* reference) { return reference ? kxReference_getPtr(reference) : nullptr; }

}  // namespace

// ---- class-wide state ---------------------------------------------------------------------------

// The system cursors and the icon are built-in images: a class registered on first use, before
// the module's start-up, registers them itself, or it would start without any cursor for good.
void kxGuiApplication::classInit(kxClassRecord*) {
  // The built-in resource data is registered before anything below loads the built-in cursor and
  // icon images.
  kxr_kxguiInitResourceData();
  kxModuleClasses_register(kxGuiApplicationUses{});
  classImages = kxGlobalImageMap_ctor(nullptr, true);
  // Called only for its effect: the default palette exists from here on, before any application
  // object connects to it.
  kxGuiDefaults_getPalette();
  kxGuiDefaults_setDecorator(kxBaseDecorator_newDecoratorFromName(kDefaultLook));
  kxGuiDefaults_setFont(nullptr);
  fontPaths = kxStringArray_ctor(nullptr, true);
  mainWindow = kxObserver_ctor(nullptr, true);
  systemCursors = kxStringMouseCursorReferenceMap_ctor(nullptr, true);
  registerSystemCursors();
  // Must follow registerSystemCursors: with the registry still empty the lookup would fall back to
  // the default cursor, which is not yet set.
  kxGuiDefaults_setMouseCursor(kxGuiApplication_getSystemMouseCursor(kArrowKey));
  kxGuiDefaults_overrideMouseCursor(nullptr);
  kxImage* doubledIcon = kxGuiImages_loadDoubled(kIconFolder, kIconName);
  // The doubled icon is preferred; only when it cannot be loaded does the single 16x16 image file
  // serve.
  kxGuiDefaults_setImageIcon(doubledIcon ? doubledIcon : kxImage_loadImage(kIconImage));
}

void kxGuiApplication::classDestroy(kxClassRecord*) {
  // The defaults are released first, then the file-level registries; each pointer is reset through
  // kxOOP_releaseField.
  kxGuiDefaults_release();
  kxOOP_releaseField(classImages);
  kxOOP_releaseField(systemCursors);
  kxOOP_releaseField(fontPaths);
  kxOOP_releaseField(mainWindow);
}

// ---- the application object ---------------------------------------------------------------------

bool kxGuiApplication::create(kxGuiApplication* self) {
  if (!kxSuper<kxGuiApplication>()->create(self)) return false;
  followPalette(self, kxGuiDefaults_getPalette());
  return true;
}

void kxGuiApplication::destroy(kxGuiApplication* self) {
  // The observer is cleared before the window is released, so getMainWindow and getGuiManager
  // already answer null while the window is being torn down.
  kxMainWindow* window = liveMainWindow();
  if (window) kxObserver_setPtr(mainWindow, nullptr);
  kxOOP_release(window);
  kxSuper<kxGuiApplication>()->destroy(self);
}

bool kxGuiApplication::init(kxGuiApplication* self, kxInt32 argc, char** argv) {
  if (!kxSuper<kxGuiApplication>()->init(self, argc, argv)) return false;
  appendFontPath("fonts/kff");
  appendFontPath("fonts/ttf");
  loadFonts();
  applyLook();
  return true;
}

// Without a window there is nothing to run, and run would call this again without end: the program
// ends as the base loop does. A window closed through kxOSWindow_quit ends it as a quit does; a
// window lost otherwise (it never opened) ends it with 1.
void kxGuiApplication::mainLoop(kxGuiApplication* self) {
  // Without a main window the desktop loop is skipped and the code goes straight to ending the
  // program.
  kxGuiManager* manager = kxGuiApplication_getGuiManager();
  if (manager) kxOSWindow_mainLoop(manager);
  // Still running after the desktop loop returns means no terminate ended it; the code below
  // decides the exit code itself.
  if (!kxApplication_isRunning(self)) return;
  // Trace: a window closed by the desktop has windowClosed set, so lost is false and the exit code
  // is 0. A manager whose window never opened has windowClosed 0, so lost is true and the exit
  // code is 1. Without a manager lost is false, giving 0.
  bool lost = manager && !manager->windowClosed;
  if (lost) kxLc_log("the application's window is gone\n");
  kxApplication_terminate(self, lost ? 1 : 0);
}

void kxGuiApplication::terminate(kxGuiApplication* self, kxInt32 exitCode) {
  // The base terminate runs first, so the exit code is set before closing the window lets
  // mainLoop's desktop loop return.
  kxSuper<kxGuiApplication>()->terminate(self, exitCode);
  if (kxGuiManager* manager = kxGuiApplication_getGuiManager()) kxOSWindow_quit(manager);
}

void kxGuiApplication::quit(kxGuiApplication*) {
  kxGuiManager* manager = kxGuiApplication_getGuiManager();
  if (!manager) return;
  // The quit event goes through the manager's queue and is delivered in a later peek, where
  // handleQuitEvent sends it to the main widget; a failed allocation drops the quit silently.
  if (kxQuitEvent* event = kxQuitEvent_ctor(nullptr, true)) kxGuiManager_pushEvent(manager, event);
}

void kxGuiApplication::localeChanged(kxGuiApplication*, kxString*) {
  // liveMainWindow may be null; propagateLocaleChanged then does nothing.
  kxGuiApplication_propagateLocaleChanged(liveMainWindow());
}

void kxGuiApplication::slotMainWindowTitleChanged(kxGuiApplication*, kxString* title) {
  // A null title leaves the desktop window's title as it is.
  if (title) kxOSWindow_setWindowTitle(kxGuiApplication_getGuiManager(), kxString_get(title));
}

void kxGuiApplication::slotPaletteColorChanged(kxGuiApplication* self, kxInt32 role) {
  // The role is forwarded first, then the whole current default palette, so listeners of either
  // signal hear about a single colour change.
  kxSigSlot_emit<"sigPaletteColorChanged">(self, role);
  kxSigSlot_emit<"sigPaletteChanged">(self, kxGuiDefaults_getPalette());
}

// ---- class functions ----------------------------------------------------------------------------

kxPalette* kxGuiApplication::getPalette(kxClassRecord*) { return kxGuiDefaults_getPalette(); }

void kxGuiApplication::setPalette(kxClassRecord*, kxPalette* palette) {
  if (!palette) return;
  kxGuiDefaults_setPalette(palette);
  // The copy, not the caller's palette, is what followPalette connects to and what the signal
  // carries.
  kxPalette* copy = kxGuiDefaults_getPalette();
  // Without a running kxGuiApplication the default still changes, but no connection is made and no
  // signal is emitted.
  if (kxGuiApplication* app = guiApplication()) {
    followPalette(app, copy);
    kxSigSlot_emit<"sigPaletteChanged">(app, copy);
  }
}

kxFont* kxGuiApplication::getFont(kxClassRecord*) { return kxGuiDefaults_getFont(); }
void kxGuiApplication::setFont(kxClassRecord*, kxFont* font) { kxGuiDefaults_setFont(font); }

kxBaseDecorator* kxGuiApplication::getDecorator(kxClassRecord*) { return kxGuiDefaults_getDecorator(); }
void kxGuiApplication::setDecorator(kxClassRecord*, kxBaseDecorator* decorator) {
  kxGuiDefaults_setDecorator(decorator);
}

kxMainWindow* kxGuiApplication::getMainWindow(kxClassRecord*) { return liveMainWindow(); }

void kxGuiApplication::setMainWindow(kxClassRecord*, kxMainWindow* window) {
  // A second call while the first window lives changes nothing; once that window has died a new
  // one can be registered.
  if (!mainWindow || liveMainWindow() || !window) return;
  kxObserver_setPtr(mainWindow, window);
  kxGuiApplication* app = guiApplication();
  if (!app) return;
  KX_CONNECT(window, "sigTitleChanged", app, slotMainWindowTitleChanged);
  // Called once by hand so the desktop window takes the current title at once, not only at the
  // next title change.
  kxGuiApplication_slotMainWindowTitleChanged(app, kxWindow_getTitle(window));
}

kxGuiManager* kxGuiApplication::getGuiManager(kxClassRecord*) {
  kxMainWindow* window = liveMainWindow();
  // The returned manager is the window's field; no reference is taken for the caller.
  return window ? window->guiManager : nullptr;
}

void kxGuiApplication::registerClassImage(kxClassRecord*, const char* className, const char* imagePath) {
  if (!classImages || !className || !imagePath) return;
  // The path string is copied into a new kxString, whose local reference is dropped after
  // kxMap_push.
  kxString* path = kxString_ctor(nullptr, true);
  if (!path) return;
  kxString_set(path, imagePath);
  kxMap_push(classImages, kxString_newString(className), path);
  kxOOP_release(path);
}

const char* kxGuiApplication::getClassImagePath(kxClassRecord*, const char* className) {
  // Answers "" rather than null, so callers such as getClassImage can test the first character
  // without a null check.
  if (!classImages || !className) return "";
  auto* path = static_cast<kxString*>(kxMap_findValue(classImages, kxString_newString(className)));
  return path ? kxString_get(path) : "";
}

void kxGuiApplication::getImageClassesList(kxClassRecord*, kxStringArray* list) {
  if (!list) return;
  kxArray_empty(list);
  kxFontMaps_forEach(classImages, [&](kxMapItem* entry) {
    // Each entry becomes one line; a class "A" registered with path "p" gives "A : p".
    std::string line = std::string(kxString_get(static_cast<kxString*>(entry->data))) + " : " +
                       kxString_get(static_cast<kxString*>(entry->value));
    kxArray_pushBack(list, kxString_newString(line.c_str()));
    return false;
  });
}

kxMouseCursor* kxGuiApplication::getMouseCursor(kxClassRecord*) { return kxGuiDefaults_getMouseCursor(); }

void kxGuiApplication::overrideMouseCursor(kxClassRecord*, kxMouseCursor* cursor) {
  kxGuiDefaults_overrideMouseCursor(cursor);
}
void kxGuiApplication::restoreMouseCursor(kxClassRecord*) { kxGuiDefaults_overrideMouseCursor(nullptr); }
kxMouseCursor* kxGuiApplication::getOverrideCursor(kxClassRecord*) { return kxGuiDefaults_getOverrideCursor(); }

kxMouseCursor* kxGuiApplication::getSystemMouseCursor(kxClassRecord*, const char* key) {
  // A null key or a missing registry gives no entry, which leads to the default cursor below.
  auto* entry = systemCursors && key
                    ? static_cast<kxReference*>(kxMap_findValue(systemCursors, kxString_newString(key)))
                    : nullptr;
  auto* cursor = kxOOP_cast<kxMouseCursor>(heldBy(entry));
  return cursor ? cursor : kxGuiDefaults_getMouseCursor();
}

kxInt32 kxGuiApplication::addSystemMouseCursor(kxClassRecord*, const char* key, kxMouseCursor* cursor) {
  if (!systemCursors || !key || !cursor) return 0;
  kxString* name = kxString_newString(key);
  // An existing key is refused before any holder is made, so the cursor under that key stays the
  // first one registered.
  if (kxMap_find(systemCursors, name)) return 0;
  kxReference* holder = kxReference_ctor(nullptr, true);
  if (!holder) return 0;
  kxReference_setPtr(holder, cursor);
  bool pushed = kxMap_push(systemCursors, name, holder) != nullptr;
  // The local reference to the holder is dropped; on success the map's entry keeps it, and the
  // holder keeps the cursor.
  kxOOP_release(holder);
  return pushed ? 1 : 0;
}

kxMouseCursor* kxGuiApplication::getCurrentMouseCursor(kxClassRecord*) {
  // This choice differs from the one a GUI manager paints: it uses the mouse-focused widget and
  // never the wait cursor.
  if (kxMouseCursor* override = kxGuiDefaults_getOverrideCursor()) return override;
  if (kxWidget* under = kxWidget_getMouseFocusedWidget()) {
    if (kxMouseCursor* cursor = kxWidget_getMouseCursor(under)) return cursor;
  }
  return kxGuiDefaults_getMouseCursor();
}

void kxGuiApplication::setImageIcon(kxClassRecord*, kxImage* image) { kxGuiDefaults_setImageIcon(image); }
kxImage* kxGuiApplication::getImageIcon(kxClassRecord*) { return kxGuiDefaults_getImageIcon(); }

bool kxGuiApplication::setMouseCursorVisible(kxClassRecord*, bool visible) {
  return kxGuiDefaults_setCursorVisible(visible);
}
bool kxGuiApplication::getMouseCursorVisible(kxClassRecord*) { return kxGuiDefaults_getCursorVisible(); }

kxInt32 kxGuiApplication::addFontPath(kxClassRecord*, kxString* path) {
  // kxArray_find refuses a path already listed, so repeated folders are loaded once.
  if (!fontPaths || !path || kxArray_find(fontPaths, path)) return 0;
  kxArray_pushBack(fontPaths, path);
  return 1;
}

void kxGuiApplication::getFontPaths(kxClassRecord*, kxStringArray* list) {
  if (!list) return;
  kxArray_empty(list);
  for (kxInt32 i = 0; fontPaths && i < kxContainer_getSize(fontPaths); ++i) {
    // The list's elements are the stored path objects, pushed as they are, one per folder in
    // order.
    kxArray_pushBack(list, kxArray_getAt(fontPaths, i));
  }
}

kxImage* kxGuiApplication::getClassImage(kxClassRecord*, const char* className) {
  const char* path = kxGuiApplication_getClassImagePath(className);
  // An empty path (unknown class) gives null without trying to load anything.
  return *path ? kxImage_loadImage(path) : nullptr;
}

kxImage* kxGuiApplication::getObjectImage(kxClassRecord*, kxBaseClass* object) {
  return object ? kxGuiApplication_getClassImage(kxOOP_objectClassName(object)) : nullptr;
}

void kxGuiApplication_propagateLocaleChanged(kxWidget* widget) {
  // Recursion ends at a null widget; a child that is not a kxWidget casts to null and is skipped
  // the same way.
  if (!widget) return;
  kxWidget_localeChanged(widget);
  for (kxInt32 i = 0; i < kxTree_getChildCount(widget); ++i) {
    kxGuiApplication_propagateLocaleChanged(
        kxOOP_cast<kxWidget>(static_cast<kxBaseClass*>(kxTree_getChildAt(widget, i))));
  }
}
