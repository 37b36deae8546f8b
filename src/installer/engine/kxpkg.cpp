#include "kxpkg.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include "kxAssetsManager.h"
#include "kxByteByteArray.h"
#include "kxDataStream.h"
#include "kxDm.h"
#include "kxFile.h"
#include "kxGuiApplication.h"
#include "kxLc.h"
#include "kxModuleClasses.h"
#include "kxOOPStartup.h"
#include "kxPkgFileArray.h"
#include "kxPkgFormat.h"
#include "kxPkgDesktopIconPage.h"
#include "kxPkgInstallPage.h"
#include "kxPkgInstaller.h"
#include "kxPkgLanguagePage.h"
#include "kxPkgMainWindow.h"
#include "kxPkgThemeDecoratorPage.h"
#include "kxPkgPath.h"
#include "kxPkgTemp.h"
#include "kxPkgText.h"
#include "kxPluginManager.h"
#include "kxSignalCleanup.h"
#include "kxString.h"
#include "kxTempFolder.h"
#include "kxapp.h"
#include "kxassets.h"
#include "kxasync.h"
#include "kxaudio.h"
#include "kxclipboard.h"
#include "kxcolor.h"
#include "kxcore.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxgui.h"
#include "kxi18n.h"
#include "kximage.h"
#include "kxmath.h"
#include "kxmodels.h"
#include "kxos.h"
#include "kxtext.h"
#include "kxthreads.h"
#include "kxutils.h"

namespace {

using kxpkgClasses = kxModuleClassList<kxPkgFile, kxPkgFileArray, kxByteByteArray, kxPkgFormat, kxPkgInstaller,
                                 kxPkgBasePage, kxPkgLanguagePage,
                                 kxPkgThemeDecoratorPage, kxPkgInstallPage, kxPkgDesktopIconPage, kxPkgMainWindow>;

std::atomic<bool> gHookRan{false};

struct kxpkgModule {
  const char* name;
  void (*classInit)();
  void (*main)();
};

template <auto Main>
void runMain() {
  Main();
}

// The framework's modules in start-up order (the ones this build has).
constexpr kxpkgModule kModules[] = {
    {"kxcore", &kxcoreClassInit, &runMain<&kxcoreMain>},
    {"kxcolor", &kxcolorClassInit, &runMain<&kxcolorMain>},
    {"kxfonts", &kxfontsClassInit, &runMain<&kxfontsMain>},
    {"kximage", &kximageClassInit, &runMain<&kximageMain>},
    {"kxgraphics", &kxgraphicsClassInit, &runMain<&kxgraphicsMain>},
    {"kxgui", &kxguiClassInit, &runMain<&kxguiMain>},
    {"kxapp", &kxappClassInit, &runMain<&kxappMain>},
    {"kxos", &kxosClassInit, &runMain<&kxosMain>},
    {"kxutils", &kxutilsClassInit, &runMain<&kxutilsMain>},
    {"kxthreads", &kxthreadsClassInit, &runMain<&kxthreadsMain>},
    {"kxassets", &kxassetsClassInit, &runMain<&kxassetsMain>},
    {"kxclipboard", &kxclipboardClassInit, &runMain<&kxclipboardMain>},
    {"kxmath", &kxmathClassInit, &runMain<&kxmathMain>},
    {"kxtext", &kxtextClassInit, &runMain<&kxtextMain>},
    {"kxmodels", &kxmodelsClassInit, &runMain<&kxmodelsMain>},
    {"kxasync", &kxasyncClassInit, &runMain<&kxasyncMain>},
    {"kxaudio", &kxaudioClassInit, &runMain<&kxaudioMain>},
    {"kxpkg", &kxpkgClassInit, &runMain<&kxpkgMain>},
};

void startModules() {
  for (const kxpkgModule& module : kModules) {
    kxOOP_Init("kestrix");
    kxi18n_init(module.name);
    module.classInit();
    module.main();
  }
}

// The private resource folder, removed at exit whichever way the process ends, and the descriptor
// that holds its lock until then.
std::mutex gResourceMutex;
std::string gResourceDir;
int gResourceLock = -1;
int gResourceSlot = -1;

// The lock goes first: its descriptor is one more for the removal, which a process at its limit
// may need. The signal clean-up stays registered until the folder is gone.
void removeResourceDir() {
  std::lock_guard<std::mutex> lock(gResourceMutex);
  kxSignalCleanup_setHeldDescriptor(gResourceSlot, -1);
  if (gResourceLock >= 0) close(gResourceLock);
  gResourceLock = -1;
  if (!gResourceDir.empty()) kxDm_deleteDir(gResourceDir.c_str());
  kxSignalCleanup_remove(std::exchange(gResourceSlot, -1));
  gResourceDir.clear();
}

// A fresh folder of this process alone below the temporary folder, once the folders that killed
// runs left there are gone; empty when it cannot be made.
std::string makeResourceDir(const std::string& temp) {
  kxPkgTemp_sweep(temp, kxPkgTempKind::Folder);
  std::string made;
  int slot = -1;
  const int locked = kxPkgTemp_make(temp, kxPkgTempKind::Folder, &made, &slot);
  if (locked < 0) return "";
  static std::once_flag registered;
  std::call_once(registered, [] { std::atexit(removeResourceDir); });
  std::lock_guard<std::mutex> lock(gResourceMutex);
  gResourceDir = made;
  gResourceLock = locked;
  gResourceSlot = slot;
  return made;
}

// Start-up's objects, released on every path.
struct kxpkgStartup {
  kxPkgFormat* package = kxPkgFormat_ctor(nullptr, true);
  kxString* exePath = kxString_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  kxFile* file = kxFile_ctor(nullptr, true);
  kxpkgStartup() = default;
  kxpkgStartup(const kxpkgStartup&) = delete;
  kxpkgStartup& operator=(const kxpkgStartup&) = delete;
  ~kxpkgStartup() {
    kxOOP_release(stream);
    kxOOP_release(file);
    kxOOP_release(exePath);
    kxOOP_release(package);
  }
  bool made() const { return package && exePath && stream && file; }
};

int failStartup(const char* message) {
  kxpkg_sayStartupFailure("%s", message);
  return 1;
}

// The longest name start-up makes below the temporary folder: the resource folder ("/kxpkg-" and
// six characters) with the longest resource's path in it, or the framework's own names.
std::size_t longestNameBelowTemp(kxPkgFormat* package) {
  constexpr std::size_t resourceFolder = 13;
  std::size_t longest = kxTempFolder_LongestOwnName;
  for (kxInt32 i = 0; i < kxContainer_getSize(package->resourceFiles); ++i) {
    auto* file = static_cast<kxPkgFile*>(kxArray_getAt(package->resourceFiles, i));
    const std::string subdir = kxPkgPath_join("/", kxString_get(file->destSubdir));
    const std::string path = kxPkgPath_join(subdir, kxString_get(file->fileName));
    longest = std::max(longest, resourceFolder + path.size());
  }
  return longest;
}

// Says why the temporary folder cannot take names of up to longest bytes; false when it can.
bool refuseTempFolder(std::size_t longest) {
  const std::string failure = kxTempFolder_failureLine("kxpkg", longest);
  if (failure.empty()) return false;
  kxpkg_sayStartupFailure("%s", failure.c_str());
  return true;
}

bool extractResource(kxPkgFile* file, const std::string& root, kxDataStream* stream) {
  const std::string dir = kxPkgPath_join(root, kxString_get(file->destSubdir));
  if (!kxPkgPath_makeDirsInside(root.c_str(), kxString_get(file->destSubdir), 0700)) {
    kxpkg_sayStartupFailure("kxpkg_prepare_resource: Unable to create destination dir: %s - %d\n", dir.c_str(), errno);
    return false;
  }
  const std::string path = kxPkgPath_join(dir, kxString_get(file->fileName));
  kxLc_log("kxpkg_prepare_resource: writing resource file: %s\n", path.c_str());
  if (kxPkgFormat_extractBlob(file, stream, path.c_str())) return true;
  const std::string reason = kxPkgText_lackingDescriptor(path, errno);
  if (!reason.empty()) {
    kxpkg_sayStartupFailure("Error: kxpkg_write_pkg_file: unable to open%s\n", reason.c_str());
  } else {
    kxpkg_sayStartupFailure("Error: kxpkg_write_pkg_file: compression error\n");
  }
  return false;
}

bool extractResources(kxPkgFormat* package, const std::string& root, kxDataStream* stream) {
  for (kxInt32 i = 0; i < kxContainer_getSize(package->resourceFiles); ++i) {
    if (!extractResource(static_cast<kxPkgFile*>(kxArray_getAt(package->resourceFiles, i)), root, stream)) return false;
  }
  return true;
}

// Unpacks the resources into a fresh private folder with it as the current directory; its
// path, or empty after logging the failure.
std::string prepareResources(kxPkgFormat* package, kxDataStream* stream) {
  char previous[kxDm_PathBufferSize] = {};
  kxDm_getCurrentDir(previous);
  const std::string temp = kxTempFolder_path();
  const std::string root = makeResourceDir(temp);
  const std::string reason = root.empty() ? kxPkgText_lackingDescriptor(temp, errno) : "";
  if (!reason.empty()) {
    kxpkg_sayStartupFailure("kxpkg_prepare_resource: unable to make a resource folder in%s\n", reason.c_str());
    return "";
  }
  if (root.empty() || !kxDm_setCurrentDir(root.c_str())) {
    kxpkg_sayStartupFailure("kxpkg_prepare_resource: unable to switch to temporary dir: %s\n",
                            root.empty() ? temp.c_str() : root.c_str());
    return "";
  }
  if (!extractResources(package, root, stream)) {
    kxpkg_sayStartupFailure("kxpkg: error preparing resource\n");
    return "";
  }
  if (!kxDm_setCurrentDir(previous)) {
    kxpkg_sayStartupFailure("kxpkg: unable to switch to installation dir: %s\n", previous);
    return "";
  }
  return root;
}

}  // namespace

void kxpkgClassInit() { kxModuleClasses_register(kxpkgClasses{}); }

void kxpkgClassFree() { kxModuleClasses_free(kxpkgClasses{}); }

bool kxpkgMain() { return true; }

extern "C" void kxr_kxpkgInitResourceData() { gHookRan.store(true); }

bool kxpkg_resourceHookRan() { return gHookRan.load(); }

// The log cuts its entries; standard error gets the whole line, however long the paths it names.
void kxpkg_sayStartupFailure(const char* format, ...) {
  va_list arguments, again;
  va_start(arguments, format);
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::string line(static_cast<std::size_t>(std::max(length, 0)), '\0');
  std::vsnprintf(line.data(), line.size() + 1, format, again);
  va_end(again);
  if (length <= 0) return;
  kxLc_log("%s", line.c_str());
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

bool kxpkg_resolveDestination(kxString* destination) {
  const char* text = destination ? kxString_get(destination) : "";
  const bool token = std::strcmp(text, "UserAppDir") == 0 || std::strcmp(text, "AppDir") == 0 ||
                     std::strcmp(text, "UserDir") == 0;
  if (token) return kxPkgPath_replaceToken(text, destination);
  return std::strstr(text, "ExistingApp") != nullptr;
}

int kxpkg_run(int argc, char** argv, const char* setupPath, kxpkg_Launcher launch) {
  // The resources' own names are known once the package is read; the framework's are checked
  // before anything is made.
  if (refuseTempFolder(kxTempFolder_LongestOwnName)) return 1;
  startModules();
  // Everything the installer writes lies below the home folder; without one it would land at the
  // file-system root or in a folder named after the unexpanded reference.
  char home[kxOS_PathBufferSize];
  if (!kxOS_getUserDirectory(home)) {
    return failStartup("kxpkg: no home folder: HOME is unset or empty and the password database gives the user none\n");
  }
  kxpkgStartup startup;
  if (!startup.made()) return failStartup("kxpkg: unable to open self file for resource extraction\n");
  kxAssetsManager_setWorkingDir("");
  if (setupPath) {
    kxString_set(startup.exePath, setupPath);
  } else {
    kxOS_getExecutableFilePath(startup.exePath);
  }
  kxLc_log("kxpkg: executable path is: %s\n", kxString_get(startup.exePath));
  errno = 0;
  if (kxString_isEmpty(startup.exePath) || !kxFile_openOwnName(startup.file, kxString_get(startup.exePath), "rb")) {
    const std::string reason = kxPkgText_lackingDescriptor(kxString_get(startup.exePath), errno);
    return failStartup(("kxpkg: unable to open self file for resource extraction" + reason + "\n").c_str());
  }
  kxBaseStream_setIO(startup.stream, startup.file);
  if (!kxPkgFormat_readPackage(startup.package, startup.stream)) return failStartup("Error reading kxpkg data\n");
  if (!kxpkg_resolveDestination(startup.package->destination)) {
    return failStartup("Error processing destination directory\n");
  }
  if (refuseTempFolder(longestNameBelowTemp(startup.package))) return 1;
  const std::string resources = prepareResources(startup.package, startup.stream);
  if (resources.empty()) return 1;
  for (const char* kind : {"kff", "ttf"}) {
    const std::string fonts = resources + "/fonts/" + kind;
    kxGuiApplication_addFontPath(kxString_newString(fonts.c_str()));
    kxLc_log("kxpkg: %s font path: %s\n", kind, fonts.c_str());
  }
  kxi18n_initLocaleEnv(resources.c_str());
  kxLc_log("kxpkg: locale path: %s\n", resources.c_str());
  const std::string plugins = resources + "/plugins";
  kxPluginManager_addPluginsPath(plugins.c_str());
  kxLc_log("kxpkg: plugins path: %s\n", plugins.c_str());
  const int status = launch ? launch(startup.package, resources.c_str(), argc, argv, startup.exePath,
                                     startup.stream, startup.file)
                            : 0;
  removeResourceDir();
  return status;
}
