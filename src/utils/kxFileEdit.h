// kxFileEdit: a text file held in memory as a list of lines, edited by line handles and written
// back by a safe save that never leaves the file half-written.
//
// A line keeps its line feed as read (a last line without one has none); "\r\n" and a final lone
// "\r" are stored as "\n". Lines longer than 4095 bytes are read as several lines. A line handle
// is the list item holding the line; it stays valid until the line is removed or the file closed.
//
// The save writes every line to a fresh file created exclusively (mode 0600) beside the target,
// flushes it to disk, moves the old file to a second name beside it, moves the new file into
// place and deletes the old one; when the last move fails the old file is moved back. Keeping both
// names in the target's folder means the moves never cross file systems.
#pragma once

#include "kxBaseClass.h"
#include "kxListItem.h"

struct kxFile;
struct kxFileEdit;
struct kxString;
struct kxStringList;

// Size of the buffer a line is read into: at most one byte less per line.
inline constexpr int kxFileEdit_LineBufferSize = 4096;

struct kxFileEdit_VT : kxClassDef<kxBaseClass>::VT {
  bool (*newFile)(kxFileEdit* self, const char* path);
  bool (*openFile)(kxFileEdit* self, const char* path);
  bool (*openFilef)(kxFileEdit* self, kxFile* file);
  void (*closeFile)(kxFileEdit* self);
  bool (*writeChanges)(kxFileEdit* self);
  kxListItem* (*insertLine)(kxFileEdit* self, kxListItem* line, int before, const char* text);
  kxListItem* (*insertLineAt)(kxFileEdit* self, kxInt32 index, int before, const char* text);
  kxListItem* (*findString)(kxFileEdit* self, kxListItem* start, const char* text);
  kxListItem* (*removeLine)(kxFileEdit* self, kxListItem* line);
  kxListItem* (*removeLineAt)(kxFileEdit* self, kxInt32 index);
  bool (*replaceLine)(kxFileEdit* self, kxListItem* line, const char* text);
  bool (*replaceLineAt)(kxFileEdit* self, kxInt32 index, const char* text);
  bool (*isSingleLine)(kxFileEdit* self, kxListItem* line);
  kxListItem* (*nextLine)(kxFileEdit* self, kxListItem* line);
  void (*getBuffer)(kxFileEdit* self, kxString* output);
  kxListItem* (*findStringExact)(kxFileEdit* self, kxListItem* start, const char* text);
};

struct kxFileEdit : kxBaseClass {
  kxFile* file;
  kxStringList* lines;

  static bool create(kxFileEdit* self);
  static void destroy(kxFileEdit* self);
  static bool newFile(kxFileEdit* self, const char* path);
  static bool openFile(kxFileEdit* self, const char* path);
  static bool openFilef(kxFileEdit* self, kxFile* file);
  static void closeFile(kxFileEdit* self);
  static bool writeChanges(kxFileEdit* self);
  static kxListItem* insertLine(kxFileEdit* self, kxListItem* line, int before, const char* text);
  static kxListItem* insertLineAt(kxFileEdit* self, kxInt32 index, int before, const char* text);
  static kxListItem* findString(kxFileEdit* self, kxListItem* start, const char* text);
  static kxListItem* removeLine(kxFileEdit* self, kxListItem* line);
  static kxListItem* removeLineAt(kxFileEdit* self, kxInt32 index);
  static bool replaceLine(kxFileEdit* self, kxListItem* line, const char* text);
  static bool replaceLineAt(kxFileEdit* self, kxInt32 index, const char* text);
  static bool isSingleLine(kxFileEdit* self, kxListItem* line);
  static kxListItem* nextLine(kxFileEdit* self, kxListItem* line);
  static void getBuffer(kxFileEdit* self, kxString* output);
  static kxListItem* findStringExact(kxFileEdit* self, kxListItem* start, const char* text);
};

KX_CLASS(kxFileEdit, kxBaseClass, kxFileEdit_VT, kxClassFunctions)

// Creates or empties the file (mode "wt") and closes it; the path becomes the save target. Lines
// held stay. False when the file cannot be created.
KX_VIRTUAL(kxFileEdit, newFile)
// Appends the lines of an existing, writable file and closes it; the path becomes the save target.
// False (every line dropped) when it cannot be opened "rt+" or read.
KX_VIRTUAL(kxFileEdit, openFile)
// Takes over an open file object and the caller's reference to it, appends its lines and closes
// it. False for a null or closed file (the caller keeps it) or a failed read (lines dropped).
KX_VIRTUAL(kxFileEdit, openFilef)
// Drops every line and closes the file; the save target stays.
KX_VIRTUAL(kxFileEdit, closeFile)
// The safe save; false leaves the target as it was and no temporary file behind.
KX_VIRTUAL(kxFileEdit, writeChanges)
// The new line's handle (the editor's); null for a null text or when it cannot be stored. No
// handle appends; otherwise before the line when before is non-zero, else after it.
KX_VIRTUAL(kxFileEdit, insertLine)
// As insertLine relative to the line at index; null when no line has that index.
KX_VIRTUAL(kxFileEdit, insertLineAt)
// The first line from start (or the first line) containing the text; null when none or text is null.
KX_VIRTUAL(kxFileEdit, findString)
// Removes the line; the line now before its position (the new first line for the first), null
// when none is left or line is null.
KX_VIRTUAL(kxFileEdit, removeLine)
// As removeLine for the line at index; null, nothing changed, when no line has that index.
KX_VIRTUAL(kxFileEdit, removeLineAt)
// Replaces the line's text; false for a null line or text, or when it cannot be stored.
KX_VIRTUAL(kxFileEdit, replaceLine)
// As replaceLine for the line at index; false when no line has that index.
KX_VIRTUAL(kxFileEdit, replaceLineAt)
// False when the line's next-to-last byte is a backslash; true otherwise and for a null line.
KX_VIRTUAL(kxFileEdit, isSingleLine)
// The line after the given one, the first line for null; null after the last.
KX_VIRTUAL(kxFileEdit, nextLine)
// Appends every line's text to output (the caller's); nothing for null.
KX_VIRTUAL(kxFileEdit, getBuffer)
// The first line from start holding the text as a whole word (not touching an ASCII letter or
// digit); null for an empty or null text or when none does.
KX_VIRTUAL(kxFileEdit, findStringExact)

// The line's text, owned by the editor; "" for a null handle.
const char* kxFileEdit_text(kxListItem* line);
