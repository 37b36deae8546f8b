// kxGridFileReader: reads a grid file written by kxGridFileWriter. openFile checks every row and
// records where each line begins; each cell request seeks there and reads and splits that line
// again, so memory does not grow with the table.
//
// Reading rules: carriage returns are dropped; runs of tabs and spaces separate cells; between a
// pair of quotation marks spaces and tabs belong to the cell (a tab reads as a space) and the
// quotation marks themselves are dropped; every row has exactly as many cells as the header has
// names; a line holds at most 4095 bytes; files must stay below 2 GiB.
//
// Row -1 addresses the header line; data rows count from 0.
#pragma once

#include "kxBaseClass.h"

struct kxFile;
struct kxString;
struct kxStringArray;
struct kxIntArray;
struct kxGridFileReader;

struct kxGridFileReader_VT : kxBaseClass_VT {
  bool (*openFile)(kxGridFileReader* self, const char* path);
  void (*closeFile)(kxGridFileReader* self);
  kxString* (*getColName)(kxGridFileReader* self, kxInt32 column, kxString* out);
  kxInt32* (*toInt)(kxGridFileReader* self, kxInt32 row, kxInt32 column, kxInt32* out);
  double* (*toFloat)(kxGridFileReader* self, kxInt32 row, kxInt32 column, double* out);
  kxString* (*toString)(kxGridFileReader* self, kxInt32 row, kxInt32 column, kxString* out);
  kxInt32* (*toIntByName)(kxGridFileReader* self, const char* name, kxInt32 row, kxInt32* out);
  double* (*toFloatByName)(kxGridFileReader* self, const char* name, kxInt32 row, double* out);
  kxString* (*toStringByName)(kxGridFileReader* self, const char* name, kxInt32 row, kxString* out);
  kxInt32 (*getNumRows)(kxGridFileReader* self);
  kxInt32 (*getNumCols)(kxGridFileReader* self);
  bool (*getColNames)(kxGridFileReader* self, kxStringArray* out);
};

struct kxGridFileReader : kxBaseClass {
  kxFile* file;
  kxStringArray* columnNames;
  kxIntArray* lineOffsets;
  kxInt32 rowCount;
  kxInt32 columnCount;

  static bool create(kxGridFileReader* self);
  static void destroy(kxGridFileReader* self);
  static bool openFile(kxGridFileReader* self, const char* path);
  static void closeFile(kxGridFileReader* self);
  static kxString* getColName(kxGridFileReader* self, kxInt32 column, kxString* out);
  static kxInt32* toInt(kxGridFileReader* self, kxInt32 row, kxInt32 column, kxInt32* out);
  static double* toFloat(kxGridFileReader* self, kxInt32 row, kxInt32 column, double* out);
  static kxString* toString(kxGridFileReader* self, kxInt32 row, kxInt32 column, kxString* out);
  static kxInt32* toIntByName(kxGridFileReader* self, const char* name, kxInt32 row, kxInt32* out);
  static double* toFloatByName(kxGridFileReader* self, const char* name, kxInt32 row, double* out);
  static kxString* toStringByName(kxGridFileReader* self, const char* name, kxInt32 row, kxString* out);
  static kxInt32 getNumRows(kxGridFileReader* self);
  static kxInt32 getNumCols(kxGridFileReader* self);
  static bool getColNames(kxGridFileReader* self, kxStringArray* out);
};

KX_CLASS(kxGridFileReader, kxBaseClass, kxGridFileReader_VT, kxClassFunctions)

// Opens and checks the file; false when it cannot be opened, is empty, has no names, or at the
// first row with another number of cells or an unmatched quotation mark (the rows before it stay
// readable, the file open).
KX_VIRTUAL(kxGridFileReader, openFile)
// Closes the file and forgets the table; never fails.
KX_VIRTUAL(kxGridFileReader, closeFile)
// The caller's out holding the column's name read again from the header; null (out emptied) when
// the column or the header line cannot be read. The caller keeps its string.
KX_VIRTUAL(kxGridFileReader, getColName)
// The caller's out holding the cell as atoi reads it; null (out 0) when the cell cannot be read
// or out is null.
KX_VIRTUAL(kxGridFileReader, toInt)
// The caller's out holding the cell as atof reads it; null (out 0.0) when the cell cannot be read
// or out is null.
KX_VIRTUAL(kxGridFileReader, toFloat)
// The caller's out holding the cell's text; null (out emptied) when the cell cannot be read or out
// is null.
KX_VIRTUAL(kxGridFileReader, toString)
// As toInt at the first column of that exact name; null with out untouched when there is none.
KX_VIRTUAL(kxGridFileReader, toIntByName)
// As toFloat at the first column of that exact name; null with out untouched when there is none.
KX_VIRTUAL(kxGridFileReader, toFloatByName)
// As toString at the first column of that exact name; null (out emptied) when there is none.
KX_VIRTUAL(kxGridFileReader, toStringByName)
// The number of data rows recorded; 0 when nothing is open.
KX_VIRTUAL(kxGridFileReader, getNumRows)
// The number of columns; 0 when nothing is open.
KX_VIRTUAL(kxGridFileReader, getNumCols)
// Copies the names into the caller's out; false for a null out or when there are no names.
KX_VIRTUAL(kxGridFileReader, getColNames)
