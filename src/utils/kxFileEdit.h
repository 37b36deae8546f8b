// kxFileEdit: a text file held in memory as a list of lines, edited by line handles and written
// back by a safe save that never leaves the file half-written.
//
// A line keeps its line feed as read (a last line without one has none); "\r\n" and a final lone
// "\r" are stored as "\n". Lines longer than 4095 bytes are read as several lines. A line handle
// is the list item holding the line; it stays valid until the line is removed or the file closed.
//
// The save writes every line to a copy made beside the target, gives it the target's owner (where
// the process may) and permission bits, syncs it and renames it over the target: at every moment
// the target's name holds the whole old content or the whole new one, and the rename never
// crosses file systems. The copy is named "." + the target's name + ".kxsave-" and six letters or
// digits (".kxsave-" and six, when that would be too long a name), held locked while it is
// written, and removed should SIGINT, SIGTERM or SIGHUP end the process; one that a killed save
// left is unlocked, and the next save of that file removes it. Nothing else in the folder is
// touched.
#pragma once

#include "kxBaseClass.h"
#include "kxListItem.h"

struct kxFile;
struct kxString;
struct kxStringList;

// Size of the buffer a line is read into: at most one byte less per line.
inline constexpr int kxFileEdit_LineBufferSize = 4096;

// The stdio mode openFile opens a file with: it must exist and be writable.
inline constexpr const char* kxFileEdit_OpenMode = "rt+";

#define kxFileEdit_METHODS(X, C)                                                                           \
  /* Puts an empty file at the path by the safe save (a link there is replaced, never written through;     \
     an existing file keeps its owner and mode); the path becomes the save target. Lines held stay.        \
     False when the file cannot be made. */                                                                \
  X(C, NEW, bool, newFile, const char* path)                                                               \
  /* Appends the lines of an existing, writable file and closes it; the path becomes the save target.      \
     False (every line dropped) when fopen cannot open it "rt+" or it cannot be read. */                   \
  X(C, NEW, bool, openFile, const char* path)                                                              \
  /* Takes over an open file object and the caller's reference to it, appends its lines and closes         \
     it. False for a null or closed file (the caller keeps it) or a failed read (lines dropped). */        \
  X(C, NEW, bool, openFilef, kxFile* file)                                                                 \
  /* Drops every line and closes the file; the save target stays. */                                       \
  X(C, NEW, void, closeFile)                                                                               \
  /* The safe save: the target's owner (where the process may) and permission bits are kept. False,        \
     the target as it was and no copy behind, also when the target is gone before or during the save. */   \
  X(C, NEW, bool, writeChanges)                                                                            \
  /* The new line's handle (the editor's); null for a null text or when it cannot be stored. No            \
     handle appends; otherwise before the line when before is non-zero, else after it. */                  \
  X(C, NEW, kxListItem*, insertLine, kxListItem* line, int before, const char* text)                       \
  /* As insertLine relative to the line at index; null when no line has that index. */                     \
  X(C, NEW, kxListItem*, insertLineAt, kxInt32 index, int before, const char* text)                        \
  /* The first line from start (or the first line) containing the text; null when none or text is null. */ \
  X(C, NEW, kxListItem*, findString, kxListItem* start, const char* text)                                  \
  /* Removes the line; the line now before its position (the new first line for the first), null           \
     when none is left or line is null. */                                                                 \
  X(C, NEW, kxListItem*, removeLine, kxListItem* line)                                                     \
  /* As removeLine for the line at index; null, nothing changed, when no line has that index. */           \
  X(C, NEW, kxListItem*, removeLineAt, kxInt32 index)                                                      \
  /* Replaces the line's text; false for a null line or text, or when it cannot be stored. */              \
  X(C, NEW, bool, replaceLine, kxListItem* line, const char* text)                                         \
  /* As replaceLine for the line at index; false when no line has that index. */                           \
  X(C, NEW, bool, replaceLineAt, kxInt32 index, const char* text)                                          \
  /* False when the line's next-to-last byte is a backslash; true otherwise and for a null line. */        \
  X(C, NEW, bool, isSingleLine, kxListItem* line)                                                          \
  /* The line after the given one, the first line for null; null after the last. */                        \
  X(C, NEW, kxListItem*, nextLine, kxListItem* line)                                                       \
  /* Appends every line's text to output (the caller's); nothing for null. */                              \
  X(C, NEW, void, getBuffer, kxString* output)                                                             \
  /* The first line from start holding the text as a whole word (not touching an ASCII letter or           \
     digit); null for an empty or null text or when none does. */                                          \
  X(C, NEW, kxListItem*, findStringExact, kxListItem* start, const char* text)

#define kxFileEdit_FIELDS(X, C) \
  X(C, OWN, kxFile, file)       \
  X(C, OWN, kxStringList, lines)
struct kxFileEdit : kxBaseClass {
  KX_MEMBERS(kxFileEdit, kxBaseClass)
  KX_FIELDS(kxFileEdit)
};

KX_CLASS(kxFileEdit)

// The line's text, owned by the editor; "" for a null handle.
const char* kxFileEdit_text(kxListItem* line);
