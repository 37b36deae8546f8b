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
struct kxGridFileWriter;

struct kxGridFileWriter_VT : kxBaseClass_VT {
  bool (*newFile)(kxGridFileWriter* self, const char* path);
  void (*closeFile)(kxGridFileWriter* self);
  bool (*pushCol)(kxGridFileWriter* self, const char* name, const char* type);
  bool (*pushInt)(kxGridFileWriter* self, kxInt32 value);
  bool (*pushFloat)(kxGridFileWriter* self, double value);
  bool (*pushString)(kxGridFileWriter* self, kxString* value);
};

struct kxGridFileWriter : kxBaseClass {
  kxFile* file;
  kxStringArray* columnTypes;
  kxInt32 columnCount;
  kxInt32 rowCount;
  kxInt32 cellPosition;

  static bool create(kxGridFileWriter* self);
  static void destroy(kxGridFileWriter* self);
  static bool newFile(kxGridFileWriter* self, const char* path);
  static void closeFile(kxGridFileWriter* self);
  static bool pushCol(kxGridFileWriter* self, const char* name, const char* type);
  static bool pushInt(kxGridFileWriter* self, kxInt32 value);
  static bool pushFloat(kxGridFileWriter* self, double value);
  static bool pushString(kxGridFileWriter* self, kxString* value);
};

KX_CLASS(kxGridFileWriter, kxBaseClass, kxGridFileWriter_VT, kxClassFunctions)

// Starts over on a new or truncated file; false when it cannot be opened.
KX_VIRTUAL(kxGridFileWriter, newFile)
// Closes the file as far as it was written and starts over; never fails.
KX_VIRTUAL(kxGridFileWriter, closeFile)
// Declares the next column; false once a row has begun, for a type other than "kxInt", "kxFloat"
// and "kxString", for a refused name or when the write fails.
KX_VIRTUAL(kxGridFileWriter, pushCol)
// Writes the next cell; false without columns, when the column's type is another, for a refused
// or null string or when the write fails (a separator already written stays). The caller keeps
// its string.
KX_VIRTUAL(kxGridFileWriter, pushInt)
KX_VIRTUAL(kxGridFileWriter, pushFloat)
KX_VIRTUAL(kxGridFileWriter, pushString)
