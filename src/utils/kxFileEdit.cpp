#include "kxFileEdit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kxFile.h"
#include "kxString.h"
#include "kxStringList.h"

KX_DEFINE_CLASS(kxFileEdit)

namespace {

// Temporary names are the target's path, a dot and six random characters.
constexpr int kSiblingNameSize = 4096 + 16;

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

// Creates an empty file named after the target (mode 0600, exclusively); its descriptor, or -1.
int makeSibling(const char* target, char* name) {
  const int length = std::snprintf(name, kSiblingNameSize, "%s.XXXXXX", target);
  if (length < 0 || length >= kSiblingNameSize) return -1;
  return mkstemp(name);
}

bool writeLines(FILE* stream, kxStringList* lines) {
  for (kxListItem* line = lines->first; line; line = line->next) {
    const size_t length = static_cast<size_t>(kxString_length(lineString(line)));
    if (std::fwrite(kxString_get(lineString(line)), 1, length, stream) != length) return false;
  }
  return std::fflush(stream) == 0 && fsync(fileno(stream)) == 0;
}

// The fresh file takes the target's owner where the process may change it, then the target's
// permission bits (mkstemp made it 0600, and the owner change may clear set-id bits).
bool takeOwnerAndMode(int descriptor, const struct stat& target) {
  if (fchown(descriptor, target.st_uid, target.st_gid) != 0 && errno != EPERM) return false;
  return fchmod(descriptor, target.st_mode & 07777) == 0;
}

// Writes every line into a fresh file beside the target, with its owner and mode; false (nothing
// left behind) on failure.
bool writeSibling(const char* target, const struct stat& info, kxStringList* lines, char* name) {
  const int descriptor = makeSibling(target, name);
  if (descriptor < 0) return false;
  if (!takeOwnerAndMode(descriptor, info)) {
    close(descriptor);
    unlink(name);
    return false;
  }
  FILE* stream = fdopen(descriptor, "w");
  if (!stream) close(descriptor);
  const bool written = stream && writeLines(stream, lines);
  if ((stream && std::fclose(stream) != 0) || !written) {
    unlink(name);
    return false;
  }
  return true;
}

// Moves the fresh file over the target, keeping the old one under a second name until the new
// one is in place. A target gone meanwhile fails the save.
bool replaceTarget(const char* target, const char* fresh) {
  char backup[kSiblingNameSize];
  const int descriptor = makeSibling(target, backup);
  if (descriptor < 0) return false;
  close(descriptor);
  if (rename(target, backup) != 0) {
    unlink(backup);
    return false;
  }
  if (rename(fresh, target) != 0) {
    rename(backup, target);
    return false;
  }
  unlink(backup);
  return true;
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
  const char* target = kxString_get(kxFile_getFileName(self->file));
  char fresh[kSiblingNameSize];
  struct stat info {};
  if (!*target || stat(target, &info) != 0 || !writeSibling(target, info, self->lines, fresh)) return false;
  if (replaceTarget(target, fresh)) return true;
  unlink(fresh);
  return false;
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
