#include "kxPkgInstaller.h"

#include <time.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "kxDataStream.h"
#include "kxFile.h"
#include "kxLc.h"
#include "kxPkgBatch.h"
#include "kxPkgFileArray.h"
#include "kxPkgFormat.h"
#include "kxPkgPath.h"
#include "kxPkgSettingsFile.h"
#include "kxPkgSync.h"
#include "kxPkgTemp.h"
#include "kxPkgText.h"
#include "kxSettings.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxi18n.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxPkgInstaller)

namespace {

// The single installer: set by create, cleared when it is destroyed.
std::atomic<kxPkgInstaller*> gInstance{nullptr};

constexpr long kPollNanoseconds = 20L * 1000 * 1000;

class kxPkgHandOver {
 public:
  explicit kxPkgHandOver(kxPkgInstaller* installer) : mutex_(&installer->handOver) { pthread_mutex_lock(mutex_); }
  ~kxPkgHandOver() { pthread_mutex_unlock(mutex_); }
  kxPkgHandOver(const kxPkgHandOver&) = delete;
  kxPkgHandOver& operator=(const kxPkgHandOver&) = delete;

 private:
  pthread_mutex_t* mutex_;
};

void copyText(kxPkgInstaller* self, kxString* from, kxString* out) {
  if (!self || !out) return;
  kxPkgHandOver guard(self);
  kxString_set(out, kxString_get(from));
}

// Stores the message, lowers the lock flag and logs the failure.
void failWith(kxPkgInstaller* self, const std::string& message) {
  {
    kxPkgHandOver guard(self);
    kxString_set(self->message, message.c_str());
    self->lockFlag = 0;
  }
  kxLc_log("kxPkgInstaller: %s\n", message.c_str());
}

bool cancelled(kxPkgInstaller* self) {
  kxPkgHandOver guard(self);
  return self->cancelFlag != 0;
}

// The window may be asleep: it is woken to take the file over.
void publish(kxPkgInstaller* self, const std::string& path, kxInt32 index) {
  {
    kxPkgHandOver guard(self);
    kxString_set(self->currentPath, path.c_str());
    self->currentIndex = index;
    self->lockFlag = 1;
  }
  kxOS_wakeMainLoop();
}

void setDone(kxPkgInstaller* self, kxUInt8 done) {
  kxPkgHandOver guard(self);
  self->doneFlag = done;
}

// Owned texts and the open setup file of one run, released on every path.
struct kxPkgRun {
  kxString* installDir = kxString_ctor(nullptr, true);
  kxString* base = kxString_ctor(nullptr, true);
  kxFile* setup = kxFile_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  // The folders rid of the temporaries that killed runs left, each swept before its first file.
  std::set<std::string> swept;
  // The written files waiting to take their names.
  kxPkgBatch batch;
  explicit kxPkgRun(std::size_t batchFiles) : batch(batchFiles) {}
  kxPkgRun(const kxPkgRun&) = delete;
  kxPkgRun& operator=(const kxPkgRun&) = delete;
  ~kxPkgRun() {
    kxOOP_release(stream);
    kxOOP_release(setup);
    kxOOP_release(base);
    kxOOP_release(installDir);
  }
  bool made() const { return installDir && base && setup && stream; }
};

// The destination joined with the subfolder, made with its missing folders; the destination must be an
// absolute folder by now and the sub-folder must stay inside it.
bool makeInstallDir(kxPkgFormat* package, kxString* installDir) {
  const char* destination = kxString_get(package->destination);
  const char* subfolder = kxString_get(package->subfolder);
  const std::string path = kxPkgPath_join(destination, subfolder);
  return kxPkgPath_isSafeAbsolute(destination) && kxString_set(installDir, path.c_str()) &&
         kxPkgPath_makeDirsInside(destination, subfolder, kxPkgPath_InstallDirMode);
}

// Opens the file the packaged blobs are read from, whose path goes into *named; false, errno kept,
// when it does not open.
bool openSetup(kxPkgInstaller* self, kxPkgRun& run, std::string* named) {
  kxString* path = kxString_ctor(nullptr, true);
  if (!path) return false;
  if (kxString_isEmpty(self->setupPath)) {
    kxOS_getExecutableFilePath(path);
  } else {
    kxString_set(path, kxString_get(self->setupPath));
  }
  *named = kxString_get(path);
  kxOOP_release(path);
  const bool opened = !named->empty() && kxFile_openOwnName(run.setup, named->c_str(), "rb");
  if (opened) kxBaseStream_setIO(run.stream, run.setup);
  return opened;
}

// Sets run.base for the file (empty when its folder begins with a token, which is then replaced
// in the description) and answers the folder the file goes to; false when the token cannot be
// replaced safely.
bool folderOf(kxPkgFile* file, kxPkgRun& run, std::string* folder) {
  if (kxPkgPath_hasToken(kxString_get(file->destSubdir))) {
    kxString_clear(run.base);
    if (!kxPkgPath_replaceToken(kxString_get(file->destSubdir), file->destSubdir)) return false;
    *folder = kxString_get(file->destSubdir);
    return true;
  }
  kxString_set(run.base, kxString_get(run.installDir));
  *folder = kxPkgPath_join(kxString_get(run.base), kxString_get(file->destSubdir));
  return true;
}

// Puts the written files waiting in the batch in place; false after storing the message.
bool putInPlace(kxPkgInstaller* self, kxPkgRun& run) {
  kxPkgBatchFailure failure;
  if (run.batch.putInPlace(&failure)) return true;
  failWith(self, failure.file.empty()
                     ? kxPkgText_format("Error writing to disk: %s", failure.folder.c_str())
                     : kxPkgText_format("Error writing: %s to: %s", failure.file.c_str(), failure.folder.c_str()));
  return false;
}

// Cancel keeps the files written before it, which the page has shown one by one, as it did when
// each took its name at once; false.
bool stopAtCancel(kxPkgInstaller* self, kxPkgRun& run) {
  putInPlace(self, run);
  return false;
}

// Writes the file into the batch. When descriptors ran out, the files waiting take their names,
// which lets theirs go, and the file is tried again: no batch needs more descriptors than writing
// one file at a time did. False with *error set to the failure's errno, or to -1 once putting the
// batch in place failed with its message stored.
bool writeIntoBatch(kxPkgInstaller* self, kxPkgFile* file, kxPkgRun& run, int* error) {
  if (kxPkgFormat_writePkgFile(file, run.base, run.stream, &run.batch)) return true;
  *error = errno;
  if (!kxPkgText_outOfDescriptors(*error)) return false;
  if (!putInPlace(self, run)) {
    *error = -1;
    return false;
  }
  if (kxPkgFormat_writePkgFile(file, run.base, run.stream, &run.batch)) return true;
  *error = errno;
  return false;
}

// Installs one file; false after storing the message, or at Cancel.
bool installFile(kxPkgInstaller* self, kxPkgFile* file, kxInt32 index, kxPkgRun& run) {
  std::string folder;
  const bool resolved = folderOf(file, run, &folder);
  const char* name = kxString_get(file->fileName);
  const std::string path = kxPkgPath_join(folder, name);
  publish(self, path, index);
  kxPkgInstaller_waitUnlock(self);
  if (cancelled(self)) return stopAtCancel(self, run);
  if (resolved && run.swept.insert(folder).second) kxPkgTemp_sweep(folder, kxPkgTempKind::File);
  // A name given again waits for the earlier file to take it, so the overwrite rule sees that one.
  if (resolved && run.batch.holds(folder, name) && !putInPlace(self, run)) return false;
  int error = 0;
  if (resolved && writeIntoBatch(self, file, run, &error)) return !run.batch.full() || putInPlace(self, run);
  // The files written before this one take their names, as they did when each took it at once.
  if (error >= 0 && putInPlace(self, run)) {
    failWith(self, kxPkgText_format("Error writing: %s to: %s", path.c_str(), folder.c_str()) +
                       kxPkgText_descriptorsReason(error));
  }
  return false;
}

bool installFiles(kxPkgInstaller* self, kxPkgRun& run) {
  char locale[16] = {};
  kxi18n_getLocale(locale);
  kxPkgFileArray* files = self->package->installFiles;
  for (kxInt32 j = 0; j < kxContainer_getSize(files); ++j) {
    auto* file = static_cast<kxPkgFile*>(kxArray_getAt(files, j));
    const char* filter = kxString_get(file->localeFilter);
    if (filter[0] && std::strcmp(filter, locale) != 0) continue;
    if (cancelled(self)) return stopAtCancel(self, run);
    if (!installFile(self, file, j + 1, run)) return false;
  }
  return putInPlace(self, run);
}

// Flushes every file system the installation wrote to (the folders of its files, the destination
// and the settings file's folder), so that all of it is on disk before it is called finished;
// false after storing the message.
bool syncInstalled(kxPkgInstaller* self, const kxPkgRun& run) {
  std::set<std::string> folders = run.swept;
  folders.insert(kxString_get(run.installDir));
  kxString* settings = kxString_ctor(nullptr, true);
  if (settings && kxPkgSettingsFile_pathOf(self->package, settings)) {
    const std::string path = kxString_get(settings);
    folders.insert(path.substr(0, path.rfind('/')));
  }
  kxOOP_release(settings);
  std::string failed;
  if (kxPkgSync_fileSystems(folders, &failed)) return true;
  const std::string reason = kxPkgText_descriptorsReason(errno);
  failWith(self, kxPkgText_format("Error writing to disk: %s", failed.c_str()) + reason);
  return false;
}

// The texts between "(" and ")" of an "ExistingApp(app, major)" destination, split at "," with
// every space removed; false unless there are exactly two pieces.
bool existingAppOf(const std::string& name, std::string* app, std::string* major) {
  std::string pieces[2];
  int count = 0;
  std::string piece;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != ',') {
      if (name[i] != ' ') piece += name[i];
      continue;
    }
    if (!piece.empty() && count++ < 2) pieces[count - 1] = piece;
    piece.clear();
  }
  *app = pieces[0];
  *major = pieces[1];
  return count == 2;
}

// The "path" of the earlier installation's settings file into destination; the file is only
// read, never created, and an empty or relative path counts as not found.
bool readExistingPath(const std::string& app, const std::string& major, kxString* destination) {
  kxString* file = kxString_ctor(nullptr, true);
  kxString* path = kxString_ctor(nullptr, true);
  kxSettings* settings = kxSettings_ctor(nullptr, true);
  bool found = file && path && settings && kxPkgSettingsFile_path(app.c_str(), major.c_str(), file) &&
               kxFile_fileExist(kxString_get(file)) && kxSettings_open(settings, 2, kxString_get(file)) &&
               kxSettings_readString(settings, "app/info", "path", path, "") &&
               kxPkgPath_isSafeAbsolute(kxString_get(path));
  if (found) kxString_set(destination, kxString_get(path));
  kxOOP_release(settings);
  kxOOP_release(path);
  kxOOP_release(file);
  return found;
}

}  // namespace

bool kxPkgInstaller::create(kxPkgInstaller* self) {
  bool made = kxFields_create(self);
  self->lockFlag = 0;
  self->doneFlag = 0;
  self->cancelFlag = 0;
  self->currentIndex = 0;
  self->batchFiles = 0;
  pthread_mutex_init(&self->handOver, nullptr);
  pthread_condattr_t attributes;
  pthread_condattr_init(&attributes);
  pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
  pthread_cond_init(&self->unlocked, &attributes);
  pthread_condattr_destroy(&attributes);
  gInstance.store(self);
  return made;
}

void kxPkgInstaller::destroy(kxPkgInstaller* self) {
  kxPkgInstaller* expected = self;
  gInstance.compare_exchange_strong(expected, nullptr);
  kxPkgInstaller_cancel(self);
  // kxThread's destroy waits for a running body, which needs the hand-over state until it ends.
  kxSuper<kxPkgInstaller>()->destroy(self);
  kxFields_release(self);
  pthread_cond_destroy(&self->unlocked);
  pthread_mutex_destroy(&self->handOver);
}

void kxPkgInstaller::run(kxPkgInstaller* self) {
  setDone(self, 0);
  kxPkgRun run(static_cast<std::size_t>(self->batchFiles));
  if (!self->package || !run.made() || !makeInstallDir(self->package, run.installDir)) {
    failWith(self, kxi18n_translate("Unable to create destination directory"));
    return;
  }
  std::string setup;
  if (!openSetup(self, run, &setup)) {
    const std::string reason = kxPkgText_lackingDescriptor(setup, errno);
    failWith(self, kxi18n_translate("Unable to open setup executable") + reason);
    return;
  }
  if (installFiles(self, run) && !cancelled(self) && kxPkgInstaller_performPostInstallationTask(self, run.installDir) &&
      syncInstalled(self, run)) {
    setDone(self, 1);
  }
}

void kxPkgInstaller::setData(kxPkgInstaller* self, kxPkgFormat* package) { self->package = package; }

void kxPkgInstaller::cancel(kxPkgInstaller* self) {
  kxPkgHandOver guard(self);
  self->cancelFlag = 1;
  pthread_cond_broadcast(&self->unlocked);
}

kxUInt8 kxPkgInstaller::setLock(kxPkgInstaller* self, kxUInt8 value) {
  kxPkgHandOver guard(self);
  const kxUInt8 previous = self->lockFlag;
  self->lockFlag = value ? 1 : 0;
  if (!self->lockFlag) pthread_cond_broadcast(&self->unlocked);
  return previous;
}

void kxPkgInstaller::waitUnlock(kxPkgInstaller* self) {
  kxPkgHandOver guard(self);
  while (self->lockFlag && !self->cancelFlag) {
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_nsec += kPollNanoseconds;
    if (deadline.tv_nsec >= 1000000000L) {
      deadline.tv_sec += 1;
      deadline.tv_nsec -= 1000000000L;
    }
    pthread_cond_timedwait(&self->unlocked, &self->handOver, &deadline);
  }
}

void kxPkgInstaller::lockAndwait(kxPkgInstaller* self) {
  kxPkgInstaller_setLock(self, 1);
  kxPkgInstaller_waitUnlock(self);
}

kxUInt8 kxPkgInstaller::getLock(kxPkgInstaller* self) {
  kxPkgHandOver guard(self);
  return self->lockFlag;
}

bool kxPkgInstaller::performPostInstallationTask(kxPkgInstaller* self, kxString* installDir) {
  char locale[16] = {};
  kxi18n_getLocale(locale);
  std::string theme;
  std::string decorator;
  {
    kxPkgHandOver guard(self);
    theme = kxString_get(self->themeName);
    decorator = kxString_get(self->decoratorName);
  }
  std::string error;
  if (self->package && kxPkgSettingsFile_write(self->package, kxString_get(installDir), locale, theme.c_str(),
                                               decorator.c_str(), &error)) {
    return true;
  }
  failWith(self, error.empty() ? kxi18n_translate("Setup is corrupted") : error);
  return false;
}

bool kxPkgInstaller::checkExistingApp(kxPkgInstaller* self) {
  if (!self->package) return false;
  const std::string destination = kxString_get(self->package->destination);
  if (destination.find("ExistingApp") == std::string::npos) return true;
  const std::size_t open = destination.find('(');
  std::string name;
  if (open != std::string::npos) {
    const std::size_t close = destination.find(')', open + 1);
    name = destination.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    std::string app;
    std::string major;
    if (existingAppOf(name, &app, &major) && readExistingPath(app, major, self->package->destination)) return true;
  }
  failWith(self, kxPkgText_format("Unable to find an installation of: %s", name.c_str()));
  return false;
}

kxPkgInstaller* kxPkgInstaller::getInstance(kxClassRecord*) { return gInstance.load(); }

kxPkgFormat* kxPkgInstaller_getData(kxPkgInstaller* installer) { return installer ? installer->package : nullptr; }

void kxPkgInstaller_getCurrentPath(kxPkgInstaller* installer, kxString* out) {
  copyText(installer, installer ? installer->currentPath : nullptr, out);
}

kxInt32 kxPkgInstaller_getCurrentIndex(kxPkgInstaller* installer) {
  if (!installer) return 0;
  kxPkgHandOver guard(installer);
  return installer->currentIndex;
}

void kxPkgInstaller_getMessage(kxPkgInstaller* installer, kxString* out) {
  copyText(installer, installer ? installer->message : nullptr, out);
}

bool kxPkgInstaller_isDone(kxPkgInstaller* installer) {
  if (!installer) return false;
  kxPkgHandOver guard(installer);
  return installer->doneFlag != 0;
}

int kxPkgInstaller_exitStatus(kxPkgInstaller* installer) {
  if (!installer) return 1;
  kxPkgHandOver guard(installer);
  return installer->doneFlag && kxString_isEmpty(installer->message) ? 0 : 1;
}

bool kxPkgInstaller_hasFailed(kxPkgInstaller* installer) {
  if (!installer) return false;
  kxPkgHandOver guard(installer);
  return !kxString_isEmpty(installer->message);
}

void kxPkgInstaller_setSetupPath(kxPkgInstaller* installer, const char* path) {
  if (installer) kxString_set(installer->setupPath, path);
}

void kxPkgInstaller_setBatchFiles(kxPkgInstaller* installer, kxInt32 files) {
  if (installer) installer->batchFiles = files > 0 ? files : 0;
}

void kxPkgInstaller_setAppearance(kxPkgInstaller* installer, const char* theme, const char* decorator) {
  if (!installer) return;
  kxPkgHandOver guard(installer);
  kxString_set(installer->themeName, theme);
  kxString_set(installer->decoratorName, decorator);
}
