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

#define kxParser_METHODS(X, C)                                                                              \
  X(C, OVERRIDE, create)                                                                                    \
  /* The editor's newFile; on success the section and cursor are the first line held. 0 on failure. */      \
  X(C, NEW, int, newfile, const char* path)                                                                 \
  /* The editor's openFile; on success the section and cursor are the first line. 0 on failure. */          \
  X(C, NEW, int, openFile, const char* path)                                                                \
  /* The editor's openFilef (it takes the caller's reference); as openFile. */                              \
  X(C, NEW, int, openFilef, kxFile* file)                                                                   \
  /* Drops every line and forgets the section and cursor. */                                                \
  X(C, NEW, void, closeFile)                                                                                \
  /* Appends a section (after a blank line when lines exist) and makes it current; 0 for a null or          \
     too long name or when a line cannot be added. */                                                       \
  X(C, NEW, int, createSection, const char* name)                                                           \
  /* Inserts a section before the current section's end line and makes it current; 0 without a              \
     current end line, for a null or too long name, or when a line cannot be added. */                      \
  X(C, NEW, int, createSubSection, const char* name)                                                        \
  /* Inserts "key=value" before the current section's end line; the new line (the editor's), null           \
     without an end line or for a null argument. */                                                         \
  X(C, NEW, kxListItem*, addValue, const char* key, const char* value)                                      \
  /* Makes the first section of that name from the top current; 0, nothing changed, when none. */           \
  X(C, NEW, int, openSection, const char* name)                                                             \
  /* Makes the next section of that name after the current begin line current; 0 when none. */              \
  X(C, NEW, int, openNextSection, const char* name)                                                         \
  /* Makes the next begin line after the cursor current and copies its name out (name may be null);         \
     0 at the end of the file, the cursor on the last line. */                                              \
  X(C, NEW, int, findNextSection, char* name)                                                               \
  /* As findNextSection, giving up (0) at the current section's or the parent's end line. */                \
  X(C, NEW, int, findNextSubSection, const char* parent, char* name)                                        \
  /* Puts the cursor on the current section's end line. */                                                  \
  X(C, NEW, void, closeCurrentSection)                                                                      \
  /* 1 when the cursor line contains the name followed by "@"; 0 without a cursor or name. */               \
  X(C, NEW, int, isEndOfSection, const char* name)                                                          \
  /* 1 when the cursor line is an end line, its name copied out; 0 otherwise. */                            \
  X(C, NEW, int, isAnEndSection, char* name)                                                                \
  /* 1 when the cursor line is a begin line, which becomes the current section; 0 otherwise. */             \
  X(C, NEW, int, isBeginSection, char* name)                                                                \
  /* 1 when the first section of that name holds the key with exactly the expected value (every             \
     value of the key in turn when next is non-zero); 0 otherwise. */                                       \
  X(C, NEW, int, findValue, const char* section, const char* key, const char* expected, int next)           \
  /* Section begin, end and cursor become the first line of the file. */                                    \
  X(C, NEW, void, rewindAll)                                                                                \
  /* Puts the cursor on the current section's begin line. */                                                \
  X(C, NEW, void, goToBegin)                                                                                \
  /* The number of lines strictly between the current begin and end lines; 0 without a section. */          \
  X(C, NEW, kxInt32, getNumValues)                                                                          \
  /* Finds the key's value line of the current section's own level and copies the value out (value          \
     may be null); 0 when missing, the cursor then on the line where the search ended. */                   \
  X(C, NEW, int, getValue, const char* key, char* value)                                                    \
  /* As getValue, starting after the cursor. */                                                             \
  X(C, NEW, int, getNextValue, const char* key, char* value)                                                \
  /* The next value line after the cursor, whatever its key; key and value may be null. */                  \
  X(C, NEW, int, findNextValue, char* key, char* value)                                                     \
  /* Replaces the key's value in the current section, or adds the line; 0 on failure. */                    \
  X(C, NEW, int, setValue, const char* key, const char* value)                                              \
  /* The next line of the current section's own level after the cursor, whole; with stop 0 the scan         \
     goes on past the section's end. 0 when none. */                                                        \
  X(C, NEW, int, getNextLine, char* line, int stop)                                                         \
  /* The line directly after the cursor, whole; 0 at the end of the file or, with stop, at the end line. */ \
  X(C, NEW, int, getNextFullLine, char* line, bool stop)                                                    \
  /* The editor's safe save; 0 on failure. */                                                               \
  X(C, NEW, int, writeChanges)                                                                              \
  /* The first line from the section's begin line that ends it; null when none. The parser's. */            \
  X(C, NEW, kxListItem*, getEndOfSection)                                                                   \
  /* Copies the current section and cursor out; nothing for null. */                                        \
  X(C, NEW, void, getSection, kxParserSection* section)                                                     \
  /* Makes a saved section and cursor current again; nothing for null. */                                   \
  X(C, NEW, void, goToSection, const kxParserSection* section)

#define kxParser_FIELDS(X, C) X(C, OWN, kxFileEdit, editor)
struct kxParser : kxBaseClass {
  KX_MEMBERS(kxParser, kxBaseClass)
  KX_FIELDS(kxParser)
  kxListItem* sectionBegin;
  kxListItem* sectionEnd;
  kxListItem* cursor;
  char name[kxParser_NameSize];
};

KX_CLASS(kxParser)

// openFile for a section file whose name the framework chooses itself (a settings file, an
// asset): the file opens as the editor's openFile opens it, but through kxFile_openOwnName, so
// that a FIFO, a folder or a socket a neighbour put there is refused without waiting. 0 on
// failure, the parser then as before.
int kxParser_openOwnFile(kxParser* self, const char* path);
