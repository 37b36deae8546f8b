#include "kxFileEdit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kxFile.h"
#include "kxLockedTemp.h"
#include "kxSignalCleanup.h"
#include "kxString.h"
#include "kxStringList.h"

KX_DEFINE_CLASS(kxFileEdit)

namespace {

kxString* lineString(kxListItem* line) { return static_cast<kxString*>(line->data); }

// "\r\n" and a final lone "\r" become "\n"; a one-byte piece stays as it is.
void normaliseLineEnd(char* piece, kxInt64 length) {
  if (length < 2) return;
  if (piece[length - 2] == '\r' && piece[length - 1] == '\n') {
    piece[length - 2] = '\n';
    piece[length - 1] = '\0';
  } else if (piece[length - 1] == '\r') {
    piece[length - 1] = '\n';
  }
}

bool isWordByte(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool holdsWord(const char* line, const char* word) {
  const size_t length = std::strlen(word);
  const char* hit = std::strstr(line, word);
  while (hit) {
    if (hit > line && isWordByte(hit[-1])) {
      hit = std::strstr(hit + 1, word);
    } else if (isWordByte(hit[length])) {
      hit = std::strstr(hit + length + 1, word);  // the word byte after it is no start either
    } else {
      return true;
    }
  }
  return false;
}

std::atomic<kxFileEditWatcher> gFileEditWatcher{nullptr};

bool saveStepAllowed(const char* step) {
  const kxFileEditWatcher watcher = gFileEditWatcher.load();
  return !watcher || watcher(step);
}

// Lines are gathered into writes of about this many bytes.
constexpr size_t kSaveChunk = 64 * 1024;

// What kxLockedTemp adds to a prefix while a copy is made: six characters and ".new".
constexpr size_t kSaveNameExtra = 6 + 4;

// The copies of every file whose own name is too long to hide in theirs.
constexpr const char* kSaveSharedPrefix = ".kxsave-";

// A copy being written: its path, the descriptor holding its lock and its clean-up slot.
struct kxFileEditCopy {
  std::string path;
  int fd = -1;
  int slot = -1;
};

// The target's folder ("." for a bare name) and its own name.
void splitTarget(const std::string& target, std::string* folder, std::string* name) {
  const size_t slash = target.rfind('/');
  *folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
  *name = slash == std::string::npos ? target : target.substr(slash + 1);
}

// The prefix of the copies of one file, hidden and made of its name so that a sweep meets only
// that file's copies, never a file of the user's; the shared one when the folder's file system
// would refuse a name that long.
std::string copyPrefix(const std::string& folder, const std::string& name) {
  std::string own = "." + name + kSaveSharedPrefix;
  long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  if (limit < 0) limit = NAME_MAX;
  return own.size() + kSaveNameExtra <= static_cast<size_t>(limit) ? own : kSaveSharedPrefix;
}

// Makes the copy beside the target, locked and registered for removal on a signal, after
// removing those of the same file that killed saves left.
bool makeCopy(const std::string& folder, const std::string& name, kxFileEditCopy* copy) {
  const std::string prefix = copyPrefix(folder, name);
  kxLockedTemp_sweep(folder.c_str(), prefix.c_str(), kxLockedTempKind::File);
  if (!saveStepAllowed("create")) return false;
  std::vector<char> path(folder.size() + prefix.size() + kSaveNameExtra);
  copy->fd =
      kxLockedTemp_make(folder.c_str(), prefix.c_str(), kxLockedTempKind::File, path.data(), path.size(), &copy->slot);
  if (copy->fd >= 0) copy->path = path.data();
  return copy->fd >= 0;
}

bool writeBytes(int descriptor, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

bool writeLines(int descriptor, kxStringList* lines) {
  std::string chunk;
  for (kxListItem* line = lines->first; line; line = line->next) {
    chunk.append(kxString_get(lineString(line)), static_cast<size_t>(kxString_length(lineString(line))));
    if (chunk.size() < kSaveChunk) continue;
    if (!writeBytes(descriptor, chunk)) return false;
    chunk.clear();
  }
  return writeBytes(descriptor, chunk);
}

// The copy takes the target's owner where the process may change it, then the target's
// permission bits (it was made 0600, and the owner change may clear set-id bits).
bool takeOwnerAndMode(int descriptor, const struct stat& target) {
  if (fchown(descriptor, target.st_uid, target.st_gid) != 0 && errno != EPERM) return false;
  return fchmod(descriptor, target.st_mode & 07777) == 0;
}

// Writes every line into the copy, gives it the target's owner and mode and puts it on the disk.
bool fillCopy(int descriptor, kxStringList* lines, const struct stat& target) {
  return saveStepAllowed("write") && writeLines(descriptor, lines) && saveStepAllowed("mode") &&
         takeOwnerAndMode(descriptor, target) && saveStepAllowed("sync") && fsync(descriptor) == 0;
}

// One rename of the copy over the target, which a target gone meanwhile fails.
bool putInPlace(const kxFileEditCopy& copy, const std::string& target) {
  struct stat info {};
  return saveStepAllowed("rename") && lstat(target.c_str(), &info) == 0 &&
         std::rename(copy.path.c_str(), target.c_str()) == 0;
}

// Appends every line of the open file; false at a read that yields nothing before the end.
bool fe_read(kxFileEdit* self) {
  char piece[kxFileEdit_LineBufferSize];
  while (!kxBaseIO_isAtEnd(self->file)) {
    const kxInt64 length = kxBaseIO_readLine(self->file, piece, sizeof piece);
    if (length <= 0) return kxBaseIO_isAtEnd(self->file);
    normaliseLineEnd(piece, length);
    if (!kxFileEdit_insertLine(self, nullptr, 0, piece)) return false;
  }
  return true;
}

// Reads the open file and closes it; a failed read drops every line.
bool readAndClose(kxFileEdit* self) {
  if (!fe_read(self)) {
    kxFileEdit_closeFile(self);
    return false;
  }
  kxBaseIO_close(self->file);
  return true;
}

}  // namespace

bool kxFileEdit::newFile(kxFileEdit* self, const char* path) {
  if (!path || !kxFile_openFile(self->file, path, "wt")) return false;
  kxBaseIO_close(self->file);
  return true;
}

bool kxFileEdit::openFile(kxFileEdit* self, const char* path) {
  return path && kxFile_openFile(self->file, path, "rt+") && readAndClose(self);
}

bool kxFileEdit::openFilef(kxFileEdit* self, kxFile* file) {
  if (!file || !kxBaseIO_isOpen(file)) return false;
  if (file != self->file) {
    kxOOP_release(self->file);
    self->file = file;
  }
  return readAndClose(self);
}

void kxFileEdit::closeFile(kxFileEdit* self) {
  kxList_empty(self->lines);
  kxBaseIO_close(self->file);
}

bool kxFileEdit::writeChanges(kxFileEdit* self) {
  const std::string target = kxString_get(kxFile_getFileName(self->file));
  std::string folder;
  std::string name;
  splitTarget(target, &folder, &name);
  struct stat info {};
  kxFileEditCopy copy;
  if (name.empty() || stat(target.c_str(), &info) != 0 || !makeCopy(folder, name, &copy)) return false;
  const bool saved = fillCopy(copy.fd, self->lines, info) && putInPlace(copy, target);
  if (!saved) unlink(copy.path.c_str());
  kxSignalCleanup_remove(copy.slot);
  close(copy.fd);
  return saved;
}

kxListItem* kxFileEdit::insertLine(kxFileEdit* self, kxListItem* line, int before, const char* text) {
  if (!text) return nullptr;
  kxString* copy = kxString_newString(text);
  if (!line) return kxList_pushBack(self->lines, copy);
  return before ? kxList_insertPrev(self->lines, line, copy) : kxList_insertNext(self->lines, line, copy);
}

kxListItem* kxFileEdit::insertLineAt(kxFileEdit* self, kxInt32 index, int before, const char* text) {
  kxListItem* line = kxList_getItemAt(self->lines, index);
  return line ? kxFileEdit_insertLine(self, line, before, text) : nullptr;
}

kxListItem* kxFileEdit::findString(kxFileEdit* self, kxListItem* start, const char* text) {
  if (!text) return nullptr;
  for (kxListItem* line = start ? start : self->lines->first; line; line = line->next) {
    if (std::strstr(kxFileEdit_text(line), text)) return line;
  }
  return nullptr;
}

kxListItem* kxFileEdit::removeLine(kxFileEdit* self, kxListItem* line) {
  return line ? kxList_removeItem(self->lines, line) : nullptr;
}

kxListItem* kxFileEdit::removeLineAt(kxFileEdit* self, kxInt32 index) {
  kxListItem* line = kxList_getItemAt(self->lines, index);
  return line ? kxFileEdit_removeLine(self, line) : nullptr;
}

bool kxFileEdit::replaceLine(kxFileEdit*, kxListItem* line, const char* text) {
  return line && text && kxString_set(lineString(line), text);
}

bool kxFileEdit::replaceLineAt(kxFileEdit* self, kxInt32 index, const char* text) {
  kxListItem* line = kxList_getItemAt(self->lines, index);
  return line && kxFileEdit_replaceLine(self, line, text);
}

bool kxFileEdit::isSingleLine(kxFileEdit*, kxListItem* line) {
  const char* text = kxFileEdit_text(line);
  const size_t length = std::strlen(text);
  return length < 2 || text[length - 2] != '\\';
}

kxListItem* kxFileEdit::nextLine(kxFileEdit* self, kxListItem* line) { return line ? line->next : self->lines->first; }

void kxFileEdit::getBuffer(kxFileEdit* self, kxString* output) {
  if (!output) return;
  for (kxListItem* line = self->lines->first; line; line = line->next) kxString_cat(output, lineString(line));
}

kxListItem* kxFileEdit::findStringExact(kxFileEdit* self, kxListItem* start, const char* text) {
  if (!text || !*text) return nullptr;
  for (kxListItem* line = start ? start : self->lines->first; line; line = line->next) {
    if (holdsWord(kxFileEdit_text(line), text)) return line;
  }
  return nullptr;
}

const char* kxFileEdit_text(kxListItem* line) { return line ? kxString_get(lineString(line)) : ""; }

kxFileEditWatcher kxFileEdit_setWatcher(kxFileEditWatcher watcher) { return gFileEditWatcher.exchange(watcher); }
