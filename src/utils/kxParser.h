// kxParser: reads and edits section files, text files of named, nestable sections of value lines:
//
//   @app/gui            begin line, "@" and the name
//   locale=en-us        value line, key "=" value
//   # a comment         a line whose first byte is "#"
//   app/gui@            end line, the name and "@"
//
// The parser works on the lines of a kxFileEdit and keeps a current section (its begin and end
// lines and its name) and a cursor line. Names, keys and values compare byte for byte. Every
// output buffer belongs to the caller: kxParser_NameSize bytes for a name or key,
// kxParser_ValueSize bytes for a value or a whole line. Names longer than kxParser_MaxName bytes,
// keys longer than kxParser_NameSize - 1 and lines that would not fit a buffer are refused.
#pragma once

#include "kxFileEdit.h"

struct kxParser;

inline constexpr int kxParser_NameSize = 128;
inline constexpr int kxParser_MaxName = 125;
inline constexpr int kxParser_ValueSize = 4224;

// A saved current section and cursor (getSection / goToSection).
struct kxParserSection {
  kxListItem* sectionBegin;
  kxListItem* sectionEnd;
  kxListItem* cursor;
  char name[kxParser_NameSize];
};

struct kxParser_VT : kxClassDef<kxBaseClass>::VT {
  int (*newfile)(kxParser* self, const char* path);
  int (*openFile)(kxParser* self, const char* path);
  int (*openFilef)(kxParser* self, kxFile* file);
  void (*closeFile)(kxParser* self);
  int (*createSection)(kxParser* self, const char* name);
  int (*createSubSection)(kxParser* self, const char* name);
  kxListItem* (*addValue)(kxParser* self, const char* key, const char* value);
  int (*openSection)(kxParser* self, const char* name);
  int (*openNextSection)(kxParser* self, const char* name);
  int (*findNextSection)(kxParser* self, char* name);
  int (*findNextSubSection)(kxParser* self, const char* parent, char* name);
  void (*closeCurrentSection)(kxParser* self);
  int (*isEndOfSection)(kxParser* self, const char* name);
  int (*isAnEndSection)(kxParser* self, char* name);
  int (*isBeginSection)(kxParser* self, char* name);
  int (*findValue)(kxParser* self, const char* section, const char* key, const char* expected, int next);
  void (*rewindAll)(kxParser* self);
  void (*goToBegin)(kxParser* self);
  kxInt32 (*getNumValues)(kxParser* self);
  int (*getValue)(kxParser* self, const char* key, char* value);
  int (*getNextValue)(kxParser* self, const char* key, char* value);
  int (*findNextValue)(kxParser* self, char* key, char* value);
  int (*setValue)(kxParser* self, const char* key, const char* value);
  int (*getNextLine)(kxParser* self, char* line, int stop);
  int (*getNextFullLine)(kxParser* self, char* line, bool stop);
  int (*writeChanges)(kxParser* self);
  kxListItem* (*getEndOfSection)(kxParser* self);
  void (*getSection)(kxParser* self, kxParserSection* section);
  void (*goToSection)(kxParser* self, const kxParserSection* section);
};

struct kxParser : kxBaseClass {
  kxFileEdit* editor;
  kxListItem* sectionBegin;
  kxListItem* sectionEnd;
  kxListItem* cursor;
  char name[kxParser_NameSize];

  static bool create(kxParser* self);
  static void destroy(kxParser* self);
  static int newfile(kxParser* self, const char* path);
  static int openFile(kxParser* self, const char* path);
  static int openFilef(kxParser* self, kxFile* file);
  static void closeFile(kxParser* self);
  static int createSection(kxParser* self, const char* name);
  static int createSubSection(kxParser* self, const char* name);
  static kxListItem* addValue(kxParser* self, const char* key, const char* value);
  static int openSection(kxParser* self, const char* name);
  static int openNextSection(kxParser* self, const char* name);
  static int findNextSection(kxParser* self, char* name);
  static int findNextSubSection(kxParser* self, const char* parent, char* name);
  static void closeCurrentSection(kxParser* self);
  static int isEndOfSection(kxParser* self, const char* name);
  static int isAnEndSection(kxParser* self, char* name);
  static int isBeginSection(kxParser* self, char* name);
  static int findValue(kxParser* self, const char* section, const char* key, const char* expected, int next);
  static void rewindAll(kxParser* self);
  static void goToBegin(kxParser* self);
  static kxInt32 getNumValues(kxParser* self);
  static int getValue(kxParser* self, const char* key, char* value);
  static int getNextValue(kxParser* self, const char* key, char* value);
  static int findNextValue(kxParser* self, char* key, char* value);
  static int setValue(kxParser* self, const char* key, const char* value);
  static int getNextLine(kxParser* self, char* line, int stop);
  static int getNextFullLine(kxParser* self, char* line, bool stop);
  static int writeChanges(kxParser* self);
  static kxListItem* getEndOfSection(kxParser* self);
  static void getSection(kxParser* self, kxParserSection* section);
  static void goToSection(kxParser* self, const kxParserSection* section);
};

KX_CLASS(kxParser, kxBaseClass, kxParser_VT, kxClassFunctions)

// The editor's newFile; on success the section and cursor are the first line held. 0 on failure.
KX_VIRTUAL(kxParser, newfile)
// The editor's openFile; on success the section and cursor are the first line. 0 on failure.
KX_VIRTUAL(kxParser, openFile)
// The editor's openFilef (it takes the caller's reference); as openFile.
KX_VIRTUAL(kxParser, openFilef)
// Drops every line and forgets the section and cursor.
KX_VIRTUAL(kxParser, closeFile)
// Appends a section (after a blank line when lines exist) and makes it current; 0 for a null or
// too long name or when a line cannot be added.
KX_VIRTUAL(kxParser, createSection)
// Inserts a section before the current section's end line and makes it current; 0 without a
// current end line, for a null or too long name, or when a line cannot be added.
KX_VIRTUAL(kxParser, createSubSection)
// Inserts "key=value" before the current section's end line; the new line (the editor's), null
// without an end line or for a null argument.
KX_VIRTUAL(kxParser, addValue)
// Makes the first section of that name from the top current; 0, nothing changed, when none.
KX_VIRTUAL(kxParser, openSection)
// Makes the next section of that name after the current begin line current; 0 when none.
KX_VIRTUAL(kxParser, openNextSection)
// Makes the next begin line after the cursor current and copies its name out (name may be null);
// 0 at the end of the file, the cursor on the last line.
KX_VIRTUAL(kxParser, findNextSection)
// As findNextSection, giving up (0) at the current section's or the parent's end line.
KX_VIRTUAL(kxParser, findNextSubSection)
// Puts the cursor on the current section's end line.
KX_VIRTUAL(kxParser, closeCurrentSection)
// 1 when the cursor line contains the name followed by "@"; 0 without a cursor or name.
KX_VIRTUAL(kxParser, isEndOfSection)
// 1 when the cursor line is an end line, its name copied out; 0 otherwise.
KX_VIRTUAL(kxParser, isAnEndSection)
// 1 when the cursor line is a begin line, which becomes the current section; 0 otherwise.
KX_VIRTUAL(kxParser, isBeginSection)
// 1 when the first section of that name holds the key with exactly the expected value (every
// value of the key in turn when next is non-zero); 0 otherwise.
KX_VIRTUAL(kxParser, findValue)
// Section begin, end and cursor become the first line of the file.
KX_VIRTUAL(kxParser, rewindAll)
// Puts the cursor on the current section's begin line.
KX_VIRTUAL(kxParser, goToBegin)
// The number of lines strictly between the current begin and end lines; 0 without a section.
KX_VIRTUAL(kxParser, getNumValues)
// Finds the key's value line of the current section's own level and copies the value out (value
// may be null); 0 when missing, the cursor then on the line where the search ended.
KX_VIRTUAL(kxParser, getValue)
// As getValue, starting after the cursor.
KX_VIRTUAL(kxParser, getNextValue)
// The next value line after the cursor, whatever its key; key and value may be null.
KX_VIRTUAL(kxParser, findNextValue)
// Replaces the key's value in the current section, or adds the line; 0 on failure.
KX_VIRTUAL(kxParser, setValue)
// The next line of the current section's own level after the cursor, whole; with stop 0 the scan
// goes on past the section's end. 0 when none.
KX_VIRTUAL(kxParser, getNextLine)
// The line directly after the cursor, whole; 0 at the end of the file or, with stop, at the end line.
KX_VIRTUAL(kxParser, getNextFullLine)
// The editor's safe save; 0 on failure.
KX_VIRTUAL(kxParser, writeChanges)
// The first line from the section's begin line that ends it; null when none. The parser's.
KX_VIRTUAL(kxParser, getEndOfSection)
// Copies the current section and cursor out; nothing for null.
KX_VIRTUAL(kxParser, getSection)
// Makes a saved section and cursor current again; nothing for null.
KX_VIRTUAL(kxParser, goToSection)
