/*
 * Writes the grid file with three counters: columnCount counts the declared names, rowCount counts
 * the data rows begun, and cellPosition is the index of the next cell on the current line. pushCol
 * writes header names until the first cell arrives. Each push of a cell goes through beginCell,
 * which opens a new line and advances rowCount, or writes a tab, and then checks the column's
 * type. endCell then writes the text and advances cellPosition. newFile and closeFile clear all
 * three counters and the type list, so a new header can follow.
 */
#include "kxGridFileWriter.h"

#include <cstdio>
#include <cstring>

#include "kxFile.h"
#include "kxStringArray.h"

KX_DEFINE_CLASS(kxGridFileWriter)

namespace {

constexpr const char* kTypes[] = {"kxInt", "kxFloat", "kxString"};

bool write(kxGridFileWriter* self, const char* bytes, size_t count) {
  // An empty write succeeds without touching the file; any other write must report every byte
  // written, or the caller sees false.
  return count == 0 ||
         kxBaseIO_writeBytes(self->file, bytes, static_cast<kxInt64>(count)) == static_cast<kxInt64>(count);
}

bool writeText(kxGridFileWriter* self, const char* text) { return write(self, text, strlen(text)); }

void resetWriter(kxGridFileWriter* self) {
  self->columnCount = 0;
  self->rowCount = 0;
  self->cellPosition = 0;
  kxArray_empty(self->columnTypes);
}

bool isColumnType(const char* type) {
  for (const char* t : kTypes) {
    if (type && !strcmp(type, t)) return true;
  }
  return false;
}

// A tab in a name would split it into two names when read; line ends would break the line.
bool isValidName(const char* name) { return name && *name && !strpbrk(name, " \t\n\r"); }

// Steps 1 to 3 of every cell write: the separator, then the column's type check.
bool beginCell(kxGridFileWriter* self, const char* type) {
  if (self->columnCount <= 0) return false;
  // rowCount 0 means the header line is still open, so the first cell always starts a new line.
  // With 3 columns, cellPosition reaches 3 after a row's third cell, and the next push writes a
  // line feed and starts the following row at position 0.
  if (self->rowCount == 0 || self->cellPosition == self->columnCount) {
    if (!writeText(self, "\n")) return false;
    self->cellPosition = 0;
    self->rowCount++;
  } else if (self->cellPosition > 0 && !writeText(self, "\t")) {
    return false;
  }
  // cellPosition is below columnCount here, so the index always names a declared column.
  auto* columnType = static_cast<kxString*>(kxArray_getAt(self->columnTypes, self->cellPosition));
  return !strcmp(kxString_get(columnType), type);
}

bool endCell(kxGridFileWriter* self, const char* text, size_t length) {
  if (!write(self, text, length)) return false;
  self->cellPosition++;
  return true;
}

}  // namespace

bool kxGridFileWriter::create(kxGridFileWriter* self) {
  if (!kxFields_create(self)) return false;
  self->columnCount = 0;
  self->rowCount = 0;
  self->cellPosition = 0;
  return true;
}

bool kxGridFileWriter::newFile(kxGridFileWriter* self, const char* path) {
  kxBaseIO_close(self->file);
  resetWriter(self);
  return path && kxFile_openFile(self->file, path, "wt");
}

void kxGridFileWriter::closeFile(kxGridFileWriter* self) {
  kxBaseIO_close(self->file);
  resetWriter(self);
}

bool kxGridFileWriter::pushCol(kxGridFileWriter* self, const char* name, const char* type) {
  if (self->rowCount > 0 || !isColumnType(type) || !isValidName(name)) return false;
  // A tab goes only between names: after the first name, cellPosition is at least 1.
  if (self->cellPosition > 0 && !writeText(self, "\t")) return false;
  if (!writeText(self, name)) return false;
  kxArray_pushBack(self->columnTypes, kxString_newString(type));
  self->columnCount++;
  self->cellPosition++;
  return true;
}

bool kxGridFileWriter::pushInt(kxGridFileWriter* self, kxInt32 value) {
  char text[16];
  if (!beginCell(self, "kxInt")) return false;
  // Any kxInt32 prints in at most 11 characters, so the 16-byte buffer holds the whole text.
  int length = snprintf(text, sizeof text, "%d", value);
  return endCell(self, text, static_cast<size_t>(length));
}

bool kxGridFileWriter::pushFloat(kxGridFileWriter* self, double value) {
  char text[32];
  if (!beginCell(self, "kxFloat")) return false;
  // %g prints at most six significant digits plus sign and exponent, well within 32 bytes.
  int length = snprintf(text, sizeof text, "%g", value);
  return endCell(self, text, static_cast<size_t>(length));
}

bool kxGridFileWriter::pushString(kxGridFileWriter* self, kxString* value) {
  if (!beginCell(self, "kxString")) return false;
  const char* text = value ? kxString_get(value) : nullptr;
  if (!text || strpbrk(text, "\"\n\r")) return false;
  if (!*text) text = "null";
  if (!writeText(self, "\"") || !writeText(self, text)) return false;
  return endCell(self, "\"", 1);
}
