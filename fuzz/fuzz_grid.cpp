// Arbitrary bytes as a grid file: opened, then every cell, name and out-of-range request read.
#include "kxFuzzFile.h"
#include "kxGridFileReader.h"
#include "kxStringArray.h"

namespace {

// Both loops go one step past each end on purpose: with 3 rows and 4 columns, rows run from -2 to
// 3 and columns from -1 to 4, which is 36 calls per reader function. n, d and out are overwritten
// and never checked.
void readAll(kxGridFileReader* reader, kxString* out) {
  kxInt32 n = 0;
  double d = 0;
  kxInt32 rows = kxGridFileReader_getNumRows(reader);
  kxInt32 cols = kxGridFileReader_getNumCols(reader);
  for (kxInt32 row = -2; row <= rows; ++row) {
    for (kxInt32 col = -1; col <= cols; ++col) {
      kxGridFileReader_toInt(reader, row, col, &n);
      kxGridFileReader_toFloat(reader, row, col, &d);
      kxGridFileReader_toString(reader, row, col, out);
      kxGridFileReader_getColName(reader, col, out);
    }
  }
  kxStringArray* names = kxStringArray_ctor(nullptr, true);
  if (kxGridFileReader_getColNames(reader, names)) {
    kxGridFileReader_toIntByName(reader, kxString_get(static_cast<kxString*>(kxArray_getAt(names, 0))), 0, &n);
  }
  kxOOP_release(names);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* path = kxFuzz_writeFile(data, size);
  if (!path) return 0;
  kxGridFileReader* reader = kxGridFileReader_ctor(nullptr, true);
  kxString* out = kxString_ctor(nullptr, true);
  // The result of openFile is ignored, so the reads also run on a reader whose open failed.
  kxGridFileReader_openFile(reader, path);
  readAll(reader, out);
  kxOOP_release(out);
  kxOOP_release(reader);
  return 0;
}
