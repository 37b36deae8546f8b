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

#define kxGridFileReader_METHODS(X, C)                                                                 \
  X(C, OVERRIDE, create)                                                                               \
  /* Opens and checks the file; false when it cannot be opened, is empty, has no names, or at the      \
     first row with another number of cells or an unmatched quotation mark (the rows before it stay    \
     readable, the file open). */                                                                      \
  X(C, NEW, bool, openFile, const char* path)                                                          \
  /* Closes the file and forgets the table; never fails. */                                            \
  X(C, NEW, void, closeFile)                                                                           \
  /* The caller's out holding the column's name read again from the header; null (out emptied) when    \
     the column or the header line cannot be read. The caller keeps its string. */                     \
  X(C, NEW, kxString*, getColName, kxInt32 column, kxString* out)                                      \
  /* The caller's out holding the cell as atoi reads it; null (out 0) when the cell cannot be read     \
     or out is null. */                                                                                \
  X(C, NEW, kxInt32*, toInt, kxInt32 row, kxInt32 column, kxInt32* out)                                \
  /* The caller's out holding the cell as atof reads it; null (out 0.0) when the cell cannot be read   \
     or out is null. */                                                                                \
  X(C, NEW, double*, toFloat, kxInt32 row, kxInt32 column, double* out)                                \
  /* The caller's out holding the cell's text; null (out emptied) when the cell cannot be read or out  \
     is null. */                                                                                       \
  X(C, NEW, kxString*, toString, kxInt32 row, kxInt32 column, kxString* out)                           \
  /* As toInt at the first column of that exact name; null with out untouched when there is none. */   \
  X(C, NEW, kxInt32*, toIntByName, const char* name, kxInt32 row, kxInt32* out)                        \
  /* As toFloat at the first column of that exact name; null with out untouched when there is none. */ \
  X(C, NEW, double*, toFloatByName, const char* name, kxInt32 row, double* out)                        \
  /* As toString at the first column of that exact name; null (out emptied) when there is none. */     \
  X(C, NEW, kxString*, toStringByName, const char* name, kxInt32 row, kxString* out)                   \
  /* The number of data rows recorded; 0 when nothing is open. */                                      \
  X(C, NEW, kxInt32, getNumRows)                                                                       \
  /* The number of columns; 0 when nothing is open. */                                                 \
  X(C, NEW, kxInt32, getNumCols)                                                                       \
  /* Copies the names into the caller's out; false for a null out or when there are no names. */       \
  X(C, NEW, bool, getColNames, kxStringArray* out)

#define kxGridFileReader_FIELDS(X, C)   \
  X(C, OWN, kxFile, file)               \
  X(C, OWN, kxStringArray, columnNames) \
  X(C, OWN, kxIntArray, lineOffsets)
struct kxGridFileReader : kxBaseClass {
  KX_MEMBERS(kxGridFileReader, kxBaseClass)
  KX_FIELDS(kxGridFileReader)
  kxInt32 rowCount;
  kxInt32 columnCount;
};

KX_CLASS(kxGridFileReader)
