/*
 * Holds a text file as a list of kxString lines. Opening reads the file line by line into a fixed
 * buffer, normalises line ends, appends each line through insertLine and then closes the file, so
 * it is not open while lines are edited. Index-based methods find the item with kxList_getItemAt
 * and pass it to their handle-based twin. Saving goes through kxSaveBeside_save, whose callback
 * streams the lines to a descriptor; newFile uses the same save with a callback that writes
 * nothing.
 */
#include "kxFileEdit.h"

#include <cstring>
#include <string>

#include "kxFile.h"
#include "kxSaveBeside.h"
#include "kxString.h"
#include "kxStringList.h"

KX_DEFINE_CLASS(kxFileEdit)

namespace {

kxString* lineString(kxListItem* line) { return static_cast<kxString*>(line->data); }

// "\r\n" and a final lone "\r" become "\n"; a one-byte piece stays as it is.
void normaliseLineEnd(char* piece, kxInt64 length) {
  if (length < 2) return;
  // Shortening "\r\n" puts the NUL where the line feed was, so "ab\r\n" (length 4) is stored as
  // "ab\n", because the copy stops at the first NUL.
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
  // A hit inside a longer word is passed over. For "foo" in "foobar foo" the first hit is followed
  // by 'b', so the search goes on to the second, which stands alone.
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

// Lines are gathered into writes of about this many bytes.
constexpr size_t kSaveChunk = 64 * 1024;

bool writeLines(int descriptor, kxStringList* lines) {
  std::string chunk;
  for (kxListItem* line = lines->first; line; line = line->next) {
    chunk.append(kxString_get(lineString(line)), static_cast<size_t>(kxString_length(lineString(line))));
    // Lines gather until the chunk reaches 64 KiB. The last, shorter chunk is written after the
    // loop, even when no line was held.
    if (chunk.size() < kSaveChunk) continue;
    if (!kxSaveBeside_writeAll(descriptor, chunk.data(), chunk.size())) return false;
    chunk.clear();
  }
  return kxSaveBeside_writeAll(descriptor, chunk.data(), chunk.size());
}

// Appends every line of the open file; false at a read that yields nothing before the end.
bool fe_read(kxFileEdit* self) {
  char piece[kxFileEdit_LineBufferSize];
  while (!kxBaseIO_isAtEnd(self->file)) {
    const kxInt64 length = kxBaseIO_readLine(self->file, piece, sizeof piece);
    // A read that yields nothing ends the file cleanly only when it left the stream at its end;
    // otherwise it counts as a failed read.
    if (length <= 0) return kxBaseIO_isAtEnd(self->file);
    normaliseLineEnd(piece, length);
    if (!kxFileEdit_insertLine(self, nullptr, 0, piece)) return false;
  }
  return true;
}

// Reads the open file and closes it; a failed read drops every line.
bool readAndClose(kxFileEdit* self) {
  // closeFile empties the whole list, so lines held before this open are dropped too, not only
  // those just read.
  if (!fe_read(self)) {
    kxFileEdit_closeFile(self);
    return false;
  }
  kxBaseIO_close(self->file);
  return true;
}

}  // namespace

// An empty file put in place as any save puts one: a link at the name is replaced, never written
// through (nor is a file made where a dangling one points), and an existing file keeps its owner
// and mode.
bool kxFileEdit::newFile(kxFileEdit* self, const char* path) {
  // The callback writes nothing, so the save leaves an empty file; ExistingOrNew lets it make one
  // where none exists.
  if (!path || !kxSaveBeside_save(path, kxSaveBesideTarget::ExistingOrNew, [](int) { return true; })) return false;
  // The file object is closed and only given the new name; it is not opened on the new file.
  kxBaseIO_close(self->file);
  kxFile_setFileName(self->file, kxStringKey(path).get());
  return true;
}

bool kxFileEdit::openFile(kxFileEdit* self, const char* path) {
  return path && kxFile_openFile(self->file, path, kxFileEdit_OpenMode) && readAndClose(self);
}

bool kxFileEdit::openFilef(kxFileEdit* self, kxFile* file) {
  if (!file || !kxBaseIO_isOpen(file)) return false;
  // Passing the editor's own file must not release it. Any other file replaces the old one, whose
  // reference is released.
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
  // With the Existing target, the save fails rather than making a file when nothing is at the
  // name.
  return kxSaveBeside_save(kxString_get(kxFile_getFileName(self->file)), kxSaveBesideTarget::Existing,
                           [self](int descriptor) { return writeLines(descriptor, self->lines); });
}

kxListItem* kxFileEdit::insertLine(kxFileEdit* self, kxListItem* line, int before, const char* text) {
  if (!text) return nullptr;
  kxString* copy = kxString_newString(text);
  // The text is copied, so the caller keeps its own buffer.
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
    // The search includes start itself. An empty text matches the first line searched, because
    // strstr finds it at once.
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
  // The byte before the final one decides. A line ending in a backslash and a line feed counts as
  // continued; a line under two bytes counts as single.
  return length < 2 || text[length - 2] != '\\';
}

kxListItem* kxFileEdit::nextLine(kxFileEdit* self, kxListItem* line) { return line ? line->next : self->lines->first; }

void kxFileEdit::getBuffer(kxFileEdit* self, kxString* output) {
  if (!output) return;
  for (kxListItem* line = self->lines->first; line; line = line->next) kxString_cat(output, lineString(line));
}

kxListItem* kxFileEdit::findStringExact(kxFileEdit* self, kxListItem* start, const char* text) {
  // An empty word would match at every position, so it is refused before holdsWord runs.
  if (!text || !*text) return nullptr;
  for (kxListItem* line = start ? start : self->lines->first; line; line = line->next) {
    if (holdsWord(kxFileEdit_text(line), text)) return line;
  }
  return nullptr;
}

const char* kxFileEdit_text(kxListItem* line) { return line ? kxString_get(lineString(line)) : ""; }
