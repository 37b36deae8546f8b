// kxGridFileWriter: writes a grid file, a tab-separated text table whose first line names the
// columns; every later line is one row of typed cells ("kxInt" as %d, "kxFloat" as %g, "kxString"
// between quotation marks, an empty string as "null"). Cells go in row order and each is checked
// against its column's type. No line feed follows the last line.
//
// Names and strings that would break the line structure are refused: names holding a space, tab,
// line feed or carriage return, empty names, and strings holding a quotation mark, line feed or
// carriage return. A tab inside a string is written as it is and reads back as a space.
#pragma once

#include "kxBaseClass.h"

struct kxFile;
struct kxString;
struct kxStringArray;

#define kxGridFileWriter_METHODS(X, C)                                                              \
  X(C, OVERRIDE, create)                                                                            \
  /* Starts over on a new or truncated file; false when it cannot be opened. */                     \
  X(C, NEW, bool, newFile, const char* path)                                                        \
  /* Closes the file as far as it was written and starts over; never fails. */                      \
  X(C, NEW, void, closeFile)                                                                        \
  /* Declares the next column; false once a row has begun, for a type other than "kxInt", "kxFloat" \
     and "kxString", for a refused name or when the write fails. */                                 \
  X(C, NEW, bool, pushCol, const char* name, const char* type)                                      \
  /* Writes the next cell; false without columns, when the column's type is another, for a refused  \
     or null string or when the write fails (a separator already written stays). The caller keeps   \
     its string. */                                                                                 \
  X(C, NEW, bool, pushInt, kxInt32 value)                                                           \
  X(C, NEW, bool, pushFloat, double value)                                                          \
  X(C, NEW, bool, pushString, kxString* value)

#define kxGridFileWriter_FIELDS(X, C) \
  X(C, OWN, kxFile, file)             \
  X(C, OWN, kxStringArray, columnTypes)
struct kxGridFileWriter : kxBaseClass {
  KX_MEMBERS(kxGridFileWriter, kxBaseClass)
  KX_FIELDS(kxGridFileWriter)
  kxInt32 columnCount;
  kxInt32 rowCount;
  kxInt32 cellPosition;
};

KX_CLASS(kxGridFileWriter)
