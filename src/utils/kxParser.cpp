/*
 * Implements the section-file parser on the line list of its kxFileEdit. The helpers in the
 * unnamed namespace sort lines into begin lines ("@name"), end lines ("name@") and value lines
 * ("key=value"), find sections and run the one forward scan that every reader uses. The public
 * methods move three shared handles (sectionBegin, sectionEnd, cursor) together with name. Opening
 * or rewinding puts all three handles on the first line. makeCurrent sets the name and begin line
 * before it searches for the end line, because that search matches on self->name.
 */
#include "kxParser.h"

#include <cstdio>
#include <cstring>

#include "kxFile.h"

KX_DEFINE_CLASS(kxParser)

namespace {

// A rebuilt value line must fit a line read from a file.
constexpr size_t kMaxRebuiltLine = kxFileEdit_LineBufferSize - 1;

// key matches one given key, anyKey takes any value line, and wholeLine hands back the line
// itself.
enum class kxScanMode { key, anyKey, wholeLine };

const char* skipBlanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// Up to 125 bytes, so "@" + name + "@" or "\n" + NUL still fits a buffer of kxParser_NameSize or
// kxParser_NameSize + 1 bytes.
bool validName(const char* name) { return name && std::strlen(name) <= kxParser_MaxName; }

// Copies length bytes and a terminator when they fit size bytes; false (nothing copied) otherwise.
bool copyOut(char* out, size_t size, const char* text, size_t length) {
  // A length equal to size leaves no room for the terminator: size 128 takes at most 127 bytes. A
  // null out only tests the fit, which lets getValue(nullptr) check for a key.
  if (length >= size) return false;
  if (out) {
    std::memcpy(out, text, length);
    out[length] = '\0';
  }
  return true;
}

// The length of text without one trailing line feed; a line without one keeps its last byte.
size_t withoutLineEnd(const char* text) {
  const size_t length = std::strlen(text);
  // "a=b\n" gives 3 and "a=b" gives 3.
  return length && text[length - 1] == '\n' ? length - 1 : length;
}

// True when the line holds the name immediately followed by "@".
bool endsSection(kxListItem* line, const char* name) {
  char needle[kxParser_NameSize + 1];
  if (!line || !validName(name)) return false;
  std::snprintf(needle, sizeof needle, "%s@", name);
  // The match may sit anywhere in the line, not only at its start.
  return std::strstr(kxFileEdit_text(line), needle);
}

// How a line changes the nesting depth: +1 for a begin line, -1 for an end line, 0 otherwise.
int depthChange(const char* text) {
  // A line containing "=" is a value line, even when its value holds "@".
  if (std::strchr(text, '=')) return 0;
  const char* at = std::strchr(text, '@');
  if (!at) return 0;
  // "@app\n" and "\t@sub\n" give +1, "sub@\n" gives -1, and "x=a@b" gives 0.
  return at == text || (at[1] != '\0' && at[1] != '\t' && at[1] != '\n') ? 1 : -1;
}

// The name of a line whose first non-blank byte is "@", into name; false for any other line or a
// name too long.
bool beginLineName(const char* text, char* name) {
  const char* p = skipBlanks(text);
  // The limit of kxParser_MaxName + 1 refuses names over 125 bytes. Trailing blanks stay part of
  // the name.
  return *p == '@' && copyOut(name, kxParser_MaxName + 1, p + 1, withoutLineEnd(p + 1));
}

void makeCurrent(kxParser* self, kxListItem* line, const char* name) {
  std::snprintf(self->name, sizeof self->name, "%s", name);
  self->sectionBegin = line;
  self->cursor = line;
  // Null when no end line follows, which later makes addValue and createSubSection refuse.
  self->sectionEnd = kxParser_getEndOfSection(self);
}

void setAllHandles(kxParser* self, kxListItem* line) {
  self->sectionBegin = line;
  self->sectionEnd = line;
  self->cursor = line;
}

int afterOpen(kxParser* self, bool opened) {
  // On failure the handles keep their old lines.
  if (opened) setAllHandles(self, kxFileEdit_nextLine(self->editor, nullptr));
  return opened;
}

// The first line from start holding "@" and the name (and one more byte when required).
kxListItem* findBeginLine(kxListItem* start, const char* name, bool moreByte) {
  char needle[kxParser_NameSize + 1];
  std::snprintf(needle, sizeof needle, "@%s", name);
  for (kxListItem* line = start; line; line = line->next) {
    const char* hit = std::strstr(kxFileEdit_text(line), needle);
    // Substring match, so "app" also hits "@app/gui". With moreByte, a final "@name" line that has
    // no newline does not count.
    if (hit && (!moreByte || hit[std::strlen(needle)])) return line;
  }
  return nullptr;
}

// Walks on from the cursor to the next begin line; with within, gives up at the current
// section's or the parent's end line.
int walkToSection(kxParser* self, bool within, const char* parent, char* out) {
  if (!self->cursor) return 0;
  char found[kxParser_NameSize];
  for (kxListItem* line = self->cursor->next; line; line = line->next) {
    // The cursor moves to every line it examines, so a miss leaves it on the last line examined.
    self->cursor = line;
    // A null parent fails validName and so never ends the walk.
    if (within && (endsSection(line, self->name) || endsSection(line, parent))) return 0;
    if (beginLineName(kxFileEdit_text(line), found)) {
      makeCurrent(self, line, found);
      return !out || copyOut(out, kxParser_NameSize, found, std::strlen(found));
    }
  }
  return 0;
}

// Checks a value line against the key (any key in anyKey mode) and copies key and value out.
bool matchValue(const char* text, kxScanMode mode, const char* key, char* keyOut, char* valueOut) {
  const char* start = text;
  if (mode == kxScanMode::key) {
    // In key mode a comment line is skipped. In anyKey mode a leading "#" stops strcspn at once,
    // scanned is 0 and the line fails.
    if (text[0] == '#') return false;
    start = std::strstr(text, key);
    if (!start) return false;
  }
  const char* stop = start + std::strcspn(start, "\n#=@");
  const size_t scanned = static_cast<size_t>(stop - start);
  // In key mode nothing but the key may stand before "=": for key "locale", "locale = x" scans 7
  // bytes and fails.
  if (!scanned || *stop != '=' || (mode == kxScanMode::key && scanned > std::strlen(key))) return false;
  char found[kxParser_NameSize];
  size_t length = 0;
  // Blanks are dropped from the key: in anyKey mode "  locale = en-us\n" yields key "locale" and
  // value " en-us".
  for (const char* p = start; p < stop; ++p) {
    if (*p == ' ' || *p == '\t') continue;
    if (length + 1 >= sizeof found) return false;
    found[length++] = *p;
  }
  return copyOut(keyOut, kxParser_NameSize, found, length) &&
         copyOut(valueOut, kxParser_ValueSize, stop + 1, withoutLineEnd(stop + 1));
}

// The scan shared by the value and line readers.
int scan(kxParser* self, bool fromBegin, kxScanMode mode, const char* key, char* keyOut, char* out, bool stop) {
  if (!self->cursor || (mode == kxScanMode::key && !key)) return 0;
  if (fromBegin) self->cursor = self->sectionBegin;
  if (!self->cursor) return 0;
  // Depth counts from the starting cursor. Nested begin lines raise it and their end lines lower
  // it, so only lines at the starting level are examined. A nested end line brings depth back to 0
  // and is itself examined.
  int depth = 0;
  for (kxListItem* line = self->cursor->next; line; line = line->next) {
    // This tests the line already consumed. The section's own end line first drives depth to -1,
    // and on the next pass the scan stops with the cursor resting on that end line.
    if (stop && endsSection(self->cursor, self->name)) return 0;
    self->cursor = line;
    const char* text = kxFileEdit_text(line);
    depth += depthChange(text);
    if (depth != 0) continue;
    if (mode == kxScanMode::wholeLine) return copyOut(out, kxParser_ValueSize, text, std::strlen(text));
    if (matchValue(text, mode, key, keyOut, out)) return 1;
  }
  return 0;
}

// Builds "key=value\n" into line (kxParser_ValueSize bytes), cut to fit.
void formatValueLine(char* line, const char* key, const char* value) {
  // A longer pair is cut to 4223 bytes, so its newline is lost first.
  std::snprintf(line, kxParser_ValueSize, "%s=%s\n", key, value);
}

// Inserts the begin and end lines of a section before anchor (at the end for none) and makes it
// current.
bool insertSection(kxParser* self, kxListItem* anchor, const char* name) {
  char line[kxParser_NameSize];
  // 128 bytes hold "@", up to 125 name bytes, "\n" and NUL exactly.
  std::snprintf(line, sizeof line, "@%s\n", name);
  kxListItem* begin = kxFileEdit_insertLine(self->editor, anchor, 1, line);
  std::snprintf(line, sizeof line, "%s@\n", name);
  // Both lines go before the same anchor, giving begin, end, anchor. When the end line cannot be
  // added, the begin line already inserted stays and the current section is unchanged.
  kxListItem* end = begin ? kxFileEdit_insertLine(self->editor, anchor, 1, line) : nullptr;
  if (!end) return false;
  std::snprintf(self->name, sizeof self->name, "%s", name);
  self->sectionBegin = begin;
  self->sectionEnd = end;
  self->cursor = begin;
  return true;
}

}  // namespace

bool kxParser::create(kxParser* self) {
  if (!kxFields_create(self)) return false;
  // With null handles, the methods that need a cursor or end line refuse until a file is open.
  setAllHandles(self, nullptr);
  self->name[0] = '\0';
  return true;
}

int kxParser::newfile(kxParser* self, const char* path) {
  return afterOpen(self, kxFileEdit_newFile(self->editor, path));
}

int kxParser::openFile(kxParser* self, const char* path) {
  return afterOpen(self, kxFileEdit_openFile(self->editor, path));
}

int kxParser::openFilef(kxParser* self, kxFile* file) {
  return afterOpen(self, kxFileEdit_openFilef(self->editor, file));
}

int kxParser_openOwnFile(kxParser* self, const char* path) {
  kxFile* file = self && path ? kxFile_ctor(nullptr, true) : nullptr;
  // On success the file reference passes to openFilef, so it is not released here.
  if (!file || !kxFile_openOwnName(file, path, kxFileEdit_OpenMode)) {
    kxOOP_release(file);
    return 0;
  }
  return kxParser_openFilef(self, file);
}

void kxParser::closeFile(kxParser* self) {
  kxFileEdit_closeFile(self->editor);
  setAllHandles(self, nullptr);
}

int kxParser::createSection(kxParser* self, const char* name) {
  if (!validName(name)) return 0;
  // The blank separator is added only when the file already has a line; if it cannot be added, the
  // section is not added either.
  if (kxFileEdit_nextLine(self->editor, nullptr) && !kxFileEdit_insertLine(self->editor, nullptr, 0, "\n")) return 0;
  return insertSection(self, nullptr, name);
}

int kxParser::createSubSection(kxParser* self, const char* name) {
  // The new section becomes current, so a further call nests deeper. Restore the parent with
  // goToSection to add a sibling.
  return validName(name) && self->sectionEnd && insertSection(self, self->sectionEnd, name);
}

kxListItem* kxParser::addValue(kxParser* self, const char* key, const char* value) {
  char line[kxParser_ValueSize];
  if (!key || !value || !self->sectionEnd) return nullptr;
  formatValueLine(line, key, value);
  // Values are added at the end of the section, after any subsections. The cursor does not move.
  return kxFileEdit_insertLine(self->editor, self->sectionEnd, 1, line);
}

int kxParser::openSection(kxParser* self, const char* name) {
  if (!validName(name)) return 0;
  kxListItem* line = findBeginLine(kxFileEdit_nextLine(self->editor, nullptr), name, true);
  if (line) makeCurrent(self, line, name);
  return line != nullptr;
}

int kxParser::openNextSection(kxParser* self, const char* name) {
  if (!validName(name) || !self->sectionBegin) return 0;
  // The search starts after the begin line, not after the cursor.
  kxListItem* line = findBeginLine(self->sectionBegin->next, name, false);
  if (line) makeCurrent(self, line, name);
  return line != nullptr;
}

int kxParser::findNextSection(kxParser* self, char* name) { return walkToSection(self, false, nullptr, name); }

int kxParser::findNextSubSection(kxParser* self, const char* parent, char* name) {
  return walkToSection(self, true, parent, name);
}

void kxParser::closeCurrentSection(kxParser* self) { self->cursor = self->sectionEnd; }

int kxParser::isEndOfSection(kxParser* self, const char* name) { return endsSection(self->cursor, name); }

int kxParser::isAnEndSection(kxParser* self, char* name) {
  const char* text = kxFileEdit_text(self->cursor);
  const char* at = std::strchr(text, '@');
  const char* start = skipBlanks(text);
  // This refuses a line without "@", with a second "@", or whose first non-blank byte is "@" (a
  // begin line). "  app/gui@\n" gives "app/gui".
  if (!self->cursor || !at || std::strchr(at + 1, '@') || *start == '@') return 0;
  size_t length = withoutLineEnd(start);
  if (length && start[length - 1] == '@') --length;
  return copyOut(name, kxParser_MaxName + 1, start, length);
}

int kxParser::isBeginSection(kxParser* self, char* name) {
  if (!self->cursor) return 0;
  const char* p = skipBlanks(kxFileEdit_text(self->cursor));
  if (*p != '@') return 0;
  ++p;
  // Extra leading "@" bytes are skipped: "@@name" yields "name", while "@a@b" is refused.
  while (std::strchr(p, '@')) {
    p = skipBlanks(p);
    if (*p != '@') return 0;
    ++p;
  }
  char found[kxParser_NameSize];
  if (!copyOut(found, kxParser_MaxName + 1, p, withoutLineEnd(p))) return 0;
  makeCurrent(self, self->cursor, found);
  return copyOut(name, kxParser_NameSize, found, std::strlen(found));
}

int kxParser::findValue(kxParser* self, const char* section, const char* key, const char* expected, int next) {
  char value[kxParser_ValueSize];
  // openSection makes that section current and puts the cursor on its begin line, so the first
  // getNextValue starts right after it.
  if (!expected || !kxParser_openSection(self, section)) return 0;
  if (!next) return kxParser_getValue(self, key, value) && std::strcmp(value, expected) == 0;
  while (kxParser_getNextValue(self, key, value)) {
    if (std::strcmp(value, expected) == 0) return 1;
  }
  return 0;
}

void kxParser::rewindAll(kxParser* self) { setAllHandles(self, kxFileEdit_nextLine(self->editor, nullptr)); }

void kxParser::goToBegin(kxParser* self) { self->cursor = self->sectionBegin; }

kxInt32 kxParser::getNumValues(kxParser* self) {
  if (!self->sectionBegin) return 0;
  kxInt32 count = 0;
  // Comments, blank lines and nested sections' lines all count. For "@a", "x=1", "@b", "b@", "a@"
  // the count is 3. Without an end line, counting runs to the end of the file.
  for (kxListItem* line = self->sectionBegin->next; line && line != self->sectionEnd; line = line->next) ++count;
  return count;
}

int kxParser::getValue(kxParser* self, const char* key, char* value) {
  return scan(self, true, kxScanMode::key, key, nullptr, value, true);
}

int kxParser::getNextValue(kxParser* self, const char* key, char* value) {
  return scan(self, false, kxScanMode::key, key, nullptr, value, true);
}

int kxParser::findNextValue(kxParser* self, char* key, char* value) {
  return scan(self, false, kxScanMode::anyKey, nullptr, key, value, true);
}

int kxParser::setValue(kxParser* self, const char* key, const char* value) {
  if (!value) return 0;
  // A null value buffer only tests whether the key exists. On a hit, the cursor is left on the
  // key's line for the rewrite below.
  if (!kxParser_getValue(self, key, nullptr)) return kxParser_addValue(self, key, value) != nullptr;
  const char* text = kxFileEdit_text(self->cursor);
  const char* equals = std::strchr(text, '=');
  if (!equals) return 0;
  // Everything up to and including the first "=" (indent and key) is kept: "locale=" with "fr"
  // gives 7 + 2 + 1 = 10 bytes.
  const size_t keep = static_cast<size_t>(equals - text) + 1;
  const size_t length = keep + std::strlen(value) + 1;
  // A line that is too long is refused and the old line stays as it was.
  if (length > kMaxRebuiltLine) return 0;
  char line[kxFileEdit_LineBufferSize];
  std::snprintf(line, sizeof line, "%.*s%s\n", static_cast<int>(keep), text, value);
  return kxFileEdit_replaceLine(self->editor, self->cursor, line);
}

int kxParser::getNextLine(kxParser* self, char* line, int stop) {
  return scan(self, false, kxScanMode::wholeLine, nullptr, nullptr, line, stop != 0);
}

int kxParser::getNextFullLine(kxParser* self, char* line, bool stop) {
  // There is no depth tracking, so nested lines are returned too. The stop test looks at the
  // current line, so the end line itself is returned and the next call gives 0.
  if (!self->cursor || (stop && endsSection(self->cursor, self->name)) || !self->cursor->next) return 0;
  self->cursor = self->cursor->next;
  const char* text = kxFileEdit_text(self->cursor);
  return copyOut(line, kxParser_ValueSize, text, std::strlen(text));
}

int kxParser::writeChanges(kxParser* self) { return kxFileEdit_writeChanges(self->editor); }

kxListItem* kxParser::getEndOfSection(kxParser* self) {
  // The search starts at the begin line itself and uses endsSection's substring test.
  for (kxListItem* line = self->sectionBegin; line; line = line->next) {
    if (endsSection(line, self->name)) return line;
  }
  return nullptr;
}

void kxParser::getSection(kxParser* self, kxParserSection* section) {
  if (!section) return;
  section->sectionBegin = self->sectionBegin;
  section->sectionEnd = self->sectionEnd;
  section->cursor = self->cursor;
  // The saved handles point at the editor's lines, so they are meaningful only while those lines
  // remain, not after closeFile.
  std::memcpy(section->name, self->name, sizeof section->name);
}

void kxParser::goToSection(kxParser* self, const kxParserSection* section) {
  if (!section) return;
  self->sectionBegin = section->sectionBegin;
  self->sectionEnd = section->sectionEnd;
  self->cursor = section->cursor;
  std::snprintf(self->name, sizeof self->name, "%s", section->name);
}
