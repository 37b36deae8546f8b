#include "kxGridFileReader.h"

#include <cstring>
#include <limits>

#include "kxFile.h"
#include "kxStringArray.h"

KX_DEFINE_CLASS(kxGridFileReader)

namespace {

constexpr kxInt32 kLineSize = 4096;

// Drops line ends, turns tabs into spaces and, when quoted, drops the quotation marks while
// marking the spaces between each pair with line feeds so that they do not split the cell.
// False for an odd number of quotation marks.
bool normalize(char* line, bool quoted) {
  bool inside = false;
  char* out = line;
  for (const char* p = line; *p; ++p) {
    char c = *p == '\t' ? ' ' : *p;
    if (c == '\n' || c == '\r') continue;
    if (quoted && c == '"') {
      inside = !inside;
      continue;
    }
    *out++ = inside && c == ' ' ? '\n' : c;
  }
  *out = '\0';
  return !inside;
}

// Packs the non-empty space-separated cells of a normalized line as consecutive NUL-terminated
// texts at its start, turning the marked spaces back; the number of cells.
kxInt32 packCells(char* line) {
  kxInt32 count = 0;
  char* out = line;
  for (char* p = line;; ++p) {
    while (*p == ' ') ++p;
    if (!*p) break;
    char* start = p;
    while (*p && *p != ' ') ++p;
    bool more = *p != '\0';
    size_t length = static_cast<size_t>(p - start);
    memmove(out, start, length);
    for (size_t i = 0; i < length; ++i) out[i] = out[i] == '\n' ? ' ' : out[i];
    out += length;
    *out++ = '\0';
    ++count;
    if (!more) break;
  }
  return count;
}

// The cells of a data line packed at its start; -1 when the line is rejected.
kxInt32 splitLine(char* line, bool quoted) { return normalize(line, quoted) ? packCells(line) : -1; }

const char* cellAt(const char* line, kxInt32 k) {
  for (; k > 0; --k) line += strlen(line) + 1;
  return line;
}

// Reads one whole line for openFile; 0 at the end, -1 for a line longer than the buffer, which
// would otherwise come back in pieces read as separate rows.
kxInt64 readWholeLine(kxGridFileReader* self, char* line) {
  kxInt64 length = kxBaseIO_readLine(self->file, line, kLineSize);
  if (length < kLineSize - 1 || line[length - 1] == '\n') return length;
  char extra = 0;
  return kxBaseIO_readChar(self->file, &extra) ? -1 : length;
}

void reset(kxGridFileReader* self) {
  kxBaseIO_close(self->file);
  kxArray_empty(self->columnNames);
  kxArray_empty(self->lineOffsets);
  self->rowCount = 0;
  self->columnCount = 0;
}

// Reads the header's names; their number.
kxInt32 readGridHeader(kxGridFileReader* self, char* line) {
  kxInt32 count = splitLine(line, false);
  for (kxInt32 k = 0; k < count; ++k) kxArray_pushBack(self->columnNames, kxString_newString(cellAt(line, k)));
  if (count > 0) {
    kxInt32 offset = 0;
    self->columnCount = count;
    kxArray_pushBack(self->lineOffsets, &offset);
  }
  return count;
}

// Checks and records every data line; false at the first bad one.
bool readRows(kxGridFileReader* self, char* line) {
  for (;;) {
    kxInt64 position = kxBaseIO_getPos(self->file);
    kxInt64 length = readWholeLine(self, line);
    if (length == 0) return true;
    if (length < 0 || position < 0 || position > std::numeric_limits<kxInt32>::max()) return false;
    kxInt32 cells = splitLine(line, true);
    if (cells <= 0 || cells != self->columnCount) return false;
    auto offset = static_cast<kxInt32>(position);
    kxArray_pushBack(self->lineOffsets, &offset);
    self->rowCount++;
  }
}

// Cell k of line i (0 the header, r + 1 data row r), read again into line; null when it cannot
// be read.
const char* readCell(kxGridFileReader* self, kxInt64 i, kxInt32 k, char* line) {
  if (i < 0 || i > self->rowCount || !kxBaseIO_isOpen(self->file)) return nullptr;
  if (i >= kxContainer_getSize(self->lineOffsets)) return nullptr;
  kxInt32 offset = *static_cast<kxInt32*>(kxArray_getAt(self->lineOffsets, static_cast<kxInt32>(i)));
  if (!kxBaseIO_goToAbs(self->file, offset) || kxBaseIO_readLine(self->file, line, kLineSize) <= 0) return nullptr;
  if (splitLine(line, true) != self->columnCount || k < 0 || k >= self->columnCount) return nullptr;
  return cellAt(line, k);
}

kxInt32 findColumn(kxGridFileReader* self, const char* name) {
  kxInt32 count = name ? kxContainer_getSize(self->columnNames) : 0;
  for (kxInt32 k = 0; k < count; ++k) {
    if (!strcmp(kxString_get(static_cast<kxString*>(kxArray_getAt(self->columnNames, k))), name)) return k;
  }
  return -1;
}

// Stores 0 in out, then the converted cell of the data row; null when out is null or the cell
// cannot be read.
template <class T, class Convert>
T* readNumber(kxGridFileReader* self, kxInt32 row, kxInt32 column, T* out, Convert convert) {
  char line[kLineSize];
  if (!out) return nullptr;
  *out = 0;
  const char* cell = readCell(self, static_cast<kxInt64>(row) + 1, column, line);
  if (!cell) return nullptr;
  *out = convert(kxString_newString(cell));
  return out;
}

}  // namespace

bool kxGridFileReader::create(kxGridFileReader* self) {
  if (!kxFields_create(self)) return false;
  self->rowCount = 0;
  self->columnCount = 0;
  return true;
}

bool kxGridFileReader::openFile(kxGridFileReader* self, const char* path) {
  reset(self);
  char line[kLineSize];
  if (!path || !kxFile_openFile(self->file, path, "rt")) return false;
  if (readWholeLine(self, line) <= 0) return false;
  kxInt32 names = readGridHeader(self, line);
  return readRows(self, line) && names > 0;
}

void kxGridFileReader::closeFile(kxGridFileReader* self) { reset(self); }

kxString* kxGridFileReader::getColName(kxGridFileReader* self, kxInt32 column, kxString* out) {
  char line[kLineSize];
  if (!out) return nullptr;
  kxString_clear(out);
  const char* cell = readCell(self, 0, column, line);
  return cell ? kxString_set(out, cell) : nullptr;
}

kxInt32* kxGridFileReader::toInt(kxGridFileReader* self, kxInt32 row, kxInt32 column, kxInt32* out) {
  return readNumber(self, row, column, out, [](kxString* s) { return kxString_toInt(s); });
}

double* kxGridFileReader::toFloat(kxGridFileReader* self, kxInt32 row, kxInt32 column, double* out) {
  return readNumber(self, row, column, out, [](kxString* s) { return kxString_toFloat(s); });
}

kxString* kxGridFileReader::toString(kxGridFileReader* self, kxInt32 row, kxInt32 column, kxString* out) {
  char line[kLineSize];
  if (!out) return nullptr;
  kxString_clear(out);
  const char* cell = readCell(self, static_cast<kxInt64>(row) + 1, column, line);
  return cell ? kxString_set(out, cell) : nullptr;
}

kxInt32* kxGridFileReader::toIntByName(kxGridFileReader* self, const char* name, kxInt32 row, kxInt32* out) {
  kxInt32 column = findColumn(self, name);
  return column < 0 ? nullptr : kxGridFileReader_toInt(self, row, column, out);
}

double* kxGridFileReader::toFloatByName(kxGridFileReader* self, const char* name, kxInt32 row, double* out) {
  kxInt32 column = findColumn(self, name);
  return column < 0 ? nullptr : kxGridFileReader_toFloat(self, row, column, out);
}

kxString* kxGridFileReader::toStringByName(kxGridFileReader* self, const char* name, kxInt32 row, kxString* out) {
  if (out) kxString_clear(out);
  kxInt32 column = findColumn(self, name);
  return column < 0 ? nullptr : kxGridFileReader_toString(self, row, column, out);
}

kxInt32 kxGridFileReader::getNumRows(kxGridFileReader* self) { return self->rowCount; }

kxInt32 kxGridFileReader::getNumCols(kxGridFileReader* self) { return self->columnCount; }

bool kxGridFileReader::getColNames(kxGridFileReader* self, kxStringArray* out) {
  if (!out) return false;
  kxBaseClass_assign(out, self->columnNames);
  return kxContainer_getSize(out) > 0;
}
