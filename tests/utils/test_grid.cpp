/*
 * Round-trips tab-separated grid files through kxGridFileWriter and kxGridFileReader. The writer
 * opens a file, takes typed columns with pushCol, then values row by row in column order, and
 * finishes with closeFile. The reader opens a file and answers cell requests by row and column
 * index or by column name, with row -1 standing for the header line. The Writer and Reader helpers
 * own their objects and temporary paths, and a few tests write hand-made text to drive the
 * reader's refusals.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kxFile.h"
#include "kxGridFileReader.h"
#include "kxGridFileWriter.h"
#include "kxStringArray.h"

namespace {

// Each call asks kxFile_tmpFile for a fresh name; a failure is recorded in the calling test.
std::string tmpPath() {
  char name[kxFile_TmpNameSize];
  EXPECT_TRUE(kxFile_tmpFile(name));
  return name;
}

// Binary mode, so line endings come back exactly as the writer produced them; "<missing>" stands
// apart from any expected text.
std::string contents(const std::string& path) {
  std::string s;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return "<missing>";
  for (int c; (c = fgetc(f)) != EOF;) s += static_cast<char>(c);
  fclose(f);
  return s;
}

// Writes the text verbatim, which lets tests hand the reader malformed or CRLF input that the
// writer would never produce.
std::string withContents(const std::string& text) {
  std::string path = tmpPath();
  FILE* f = fopen(path.c_str(), "wb");
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
  return path;
}

// The file is created as the helper is built; close() ends it with closeFile before reading the
// bytes back, so expectations are checked against the finished file.
struct Writer {
  kxGridFileWriter* w = kxGridFileWriter_ctor(nullptr, true);
  std::string path = tmpPath();
  Writer() { EXPECT_TRUE(kxGridFileWriter_newFile(w, path.c_str())); }
  ~Writer() { kxOOP_release(w); }
  std::string close() {
    kxGridFileWriter_closeFile(w);
    return contents(path);
  }
};

// One kxString is reused for every cell read through this helper.
struct Reader {
  kxGridFileReader* r = kxGridFileReader_ctor(nullptr, true);
  kxString* out = kxString_ctor(nullptr, true);
  ~Reader() {
    kxOOP_release(r);
    kxOOP_release(out);
  }
  std::string cell(kxInt32 row, kxInt32 column) {
    // A null return from toString becomes "<null>", so a failed lookup never compares equal to a
    // real empty cell.
    return kxGridFileReader_toString(r, row, column, out) ? kxString_get(out) : "<null>";
  }
};

}  // namespace

TEST(Grid, HeaderWithoutRows) {
  Writer w;
  EXPECT_TRUE(kxGridFileWriter_pushCol(w.w, "a", "kxInt"));
  EXPECT_TRUE(kxGridFileWriter_pushCol(w.w, "b", "kxString"));
  // Header only: the names joined by a tab and no newline after them; reading it back gives two
  // columns and zero rows.
  EXPECT_EQ(w.close(), "a\tb");
  Reader r;
  ASSERT_TRUE(kxGridFileReader_openFile(r.r, w.path.c_str()));
  EXPECT_EQ(kxGridFileReader_getNumCols(r.r), 2);
  EXPECT_EQ(kxGridFileReader_getNumRows(r.r), 0);
}

TEST(Grid, WritesAndReadsTheDocumentedExample) {
  Writer w;
  kxGridFileWriter_pushCol(w.w, "id", "kxInt");
  kxGridFileWriter_pushCol(w.w, "label", "kxString");
  EXPECT_TRUE(kxGridFileWriter_pushInt(w.w, 1));
  EXPECT_TRUE(kxGridFileWriter_pushString(w.w, kxString_newString("red car")));
  EXPECT_TRUE(kxGridFileWriter_pushInt(w.w, 2));
  EXPECT_TRUE(kxGridFileWriter_pushString(w.w, kxString_newString("")));
  // Rows follow the header on new lines, string cells are quoted, an empty string is written as
  // "null", and no newline follows the last row.
  EXPECT_EQ(w.close(), "id\tlabel\n1\t\"red car\"\n2\t\"null\"");
  Reader r;
  ASSERT_TRUE(kxGridFileReader_openFile(r.r, w.path.c_str()));
  EXPECT_EQ(kxGridFileReader_getNumRows(r.r), 2);
  EXPECT_EQ(r.cell(0, 1), "red car");
  // The empty string therefore reads back as the four letters null, not as an empty cell.
  EXPECT_EQ(r.cell(1, 1), "null");
  // Row -1 is the header, so this yields the column name.
  EXPECT_EQ(r.cell(-1, 1), "label");
  kxInt32 id = -1;
  // The ByName getters return the caller's pointer on success and fill it in.
  EXPECT_EQ(kxGridFileReader_toIntByName(r.r, "id", 1, &id), &id);
  EXPECT_EQ(id, 2);
}

TEST(Grid, FormatsNumbers) {
  Writer w;
  kxGridFileWriter_pushCol(w.w, "n", "kxInt");
  kxGridFileWriter_pushCol(w.w, "x", "kxFloat");
  for (double x : {2.5, 0.1}) {
    kxGridFileWriter_pushInt(w.w, x > 1 ? 1 : 3);
    EXPECT_TRUE(kxGridFileWriter_pushFloat(w.w, x));
  }
  kxGridFileWriter_pushInt(w.w, -7);
  kxGridFileWriter_pushFloat(w.w, 123456789.0);
  // Floats are written with six significant digits in the %g style: 123456789.0 becomes
  // 1.23457e+08, which is why the read-back below is 123457000.0.
  EXPECT_EQ(w.close(), "n\tx\n1\t2.5\n3\t0.1\n-7\t1.23457e+08");
  Reader r;
  ASSERT_TRUE(kxGridFileReader_openFile(r.r, w.path.c_str()));
  double x = 0;
  EXPECT_EQ(kxGridFileReader_toFloat(r.r, 2, 1, &x), &x);
  EXPECT_EQ(x, 123457000.0);
  EXPECT_EQ(kxGridFileReader_toFloatByName(r.r, "x", 0, &x), &x);
  EXPECT_EQ(x, 2.5);
  kxInt32 n = 0;
  EXPECT_EQ(*kxGridFileReader_toInt(r.r, 2, 0, &n), -7);
}

TEST(Grid, StringsKeepSpacesAndTurnTabsIntoSpaces) {
  Writer w;
  kxGridFileWriter_pushCol(w.w, "s", "kxString");
  // A double quote inside a string is refused, since quotes bound a string cell.
  EXPECT_FALSE(kxGridFileWriter_pushString(w.w, kxString_newString("say \"hi\"")));
  Writer v;
  kxGridFileWriter_pushCol(v.w, "s", "kxString");
  kxGridFileWriter_pushCol(v.w, "t", "kxString");
  EXPECT_TRUE(kxGridFileWriter_pushString(v.w, kxString_newString("a\tb")));
  EXPECT_TRUE(kxGridFileWriter_pushString(v.w, kxString_newString("  two  spaces ")));
  v.close();
  Reader r;
  ASSERT_TRUE(kxGridFileReader_openFile(r.r, v.path.c_str()));
  // The tab was turned into a space on writing, so it cannot split the cell.
  EXPECT_EQ(r.cell(0, 0), "a b");
  // Leading, trailing and doubled spaces survive because the quotes mark where the cell ends.
  EXPECT_EQ(r.cell(0, 1), "  two  spaces ");
}

TEST(Grid, WriterRefusals) {
  // Refused in turn: a value before any column; names with a space or tab, empty or null; a type
  // other than kxInt, kxFloat or kxString; a null type; an int for a kxFloat column; a column
  // after the first value; a string holding a newline; a null string.
  Writer w;
  EXPECT_FALSE(kxGridFileWriter_pushInt(w.w, 1));
  EXPECT_FALSE(kxGridFileWriter_pushCol(w.w, "a b", "kxInt"));
  EXPECT_FALSE(kxGridFileWriter_pushCol(w.w, "a\tb", "kxInt"));
  EXPECT_FALSE(kxGridFileWriter_pushCol(w.w, "", "kxInt"));
  EXPECT_FALSE(kxGridFileWriter_pushCol(w.w, nullptr, "kxInt"));
  EXPECT_FALSE(kxGridFileWriter_pushCol(w.w, "a", "kxBool"));
  EXPECT_FALSE(kxGridFileWriter_pushCol(w.w, "a", nullptr));
  EXPECT_TRUE(kxGridFileWriter_pushCol(w.w, "f", "kxFloat"));
  EXPECT_TRUE(kxGridFileWriter_pushCol(w.w, "s", "kxString"));
  EXPECT_FALSE(kxGridFileWriter_pushInt(w.w, 1));
  EXPECT_TRUE(kxGridFileWriter_pushFloat(w.w, 1.5));
  EXPECT_FALSE(kxGridFileWriter_pushCol(w.w, "late", "kxInt"));
  EXPECT_FALSE(kxGridFileWriter_pushString(w.w, kxString_newString("line\nbreak")));
  EXPECT_FALSE(kxGridFileWriter_pushString(w.w, nullptr));
  // The refused pushInt did not take column f, so 1.5 landed there.
  EXPECT_EQ(w.close(), "f\ts\n1.5\t\t");
}

TEST(Grid, CarriageReturnsAreDropped) {
  Reader r;
  // CRLF input: the carriage returns are dropped, so the last cell is not left with a stray \r,
  // and the final newline adds no empty row.
  std::string path = withContents("a\tb\r\n1\t\"x y\"\r\n2\t\"z\"\r\n");
  ASSERT_TRUE(kxGridFileReader_openFile(r.r, path.c_str()));
  EXPECT_EQ(kxGridFileReader_getNumRows(r.r), 2);
  EXPECT_EQ(r.cell(0, 1), "x y");
  EXPECT_EQ(r.cell(1, 1), "z");
  EXPECT_EQ(r.cell(-1, 0), "a");
}

// Each text goes wrong on its third line: too few cells, an empty line, an unterminated quote,
// blank cells, one cell too many. The open fails, yet the first data row stays readable.
TEST(Grid, BadRowsFailTheOpenAndEarlierRowsStay) {
  const char* texts[] = {
      "a\tb\n1\t2\n3\n4\t5",    "a\tb\n1\t2\n\n4\t5",    "a\tb\n1\t2\n\"x\"\t\"y\n4\t5",
      "a\tb\n1\t2\n \t \n4\t5", "a\tb\n1\t2\n3\t4\t5\n",
  };
  for (const char* text : texts) {
    Reader r;
    std::string path = withContents(text);
    EXPECT_FALSE(kxGridFileReader_openFile(r.r, path.c_str())) << text;
    EXPECT_EQ(kxGridFileReader_getNumRows(r.r), 1) << text;
    EXPECT_EQ(r.cell(0, 1), "2") << text;
  }
}

TEST(Grid, OpenFailures) {
  Reader r;
  // Refused: a missing file, a null path, an empty file, a blank header, an empty column name, and
  // over-long lines.
  EXPECT_FALSE(kxGridFileReader_openFile(r.r, "/nonexistent/grid.txt"));
  EXPECT_FALSE(kxGridFileReader_openFile(r.r, nullptr));
  EXPECT_FALSE(kxGridFileReader_openFile(r.r, withContents("").c_str()));
  EXPECT_FALSE(kxGridFileReader_openFile(r.r, withContents(" \t \n").c_str()));
  EXPECT_FALSE(kxGridFileReader_openFile(r.r, withContents("\t\n1").c_str()));
  EXPECT_FALSE(kxGridFileReader_openFile(r.r, withContents("a\n" + std::string(5000, 'x')).c_str()));
  // A 4095-character line is accepted, while 4096 characters on the header or 5000 on a row are
  // refused.
  EXPECT_TRUE(kxGridFileReader_openFile(r.r, withContents("a\n" + std::string(4095, 'x')).c_str()));
  EXPECT_FALSE(kxGridFileReader_openFile(r.r, withContents(std::string(4096, 'x')).c_str()));
  // After the failed open no columns are left.
  EXPECT_EQ(kxGridFileReader_getNumCols(r.r), 0);
}

// Every out-of-range request returns null: a row equal to the row count, below -1 or far too
// large, a column of -1 or equal to the column count, or a null output pointer.
TEST(Grid, OutOfRangeRequestsFail) {
  Reader r;
  ASSERT_TRUE(kxGridFileReader_openFile(r.r, withContents("a\tb\n1\t2").c_str()));
  kxInt32 n = 5;
  EXPECT_EQ(kxGridFileReader_toInt(r.r, kxGridFileReader_getNumRows(r.r), 0, &n), nullptr);
  // A failed index lookup zeroes the int it was given.
  EXPECT_EQ(n, 0);
  n = 5;
  EXPECT_EQ(kxGridFileReader_toInt(r.r, -2, 0, &n), nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(kxGridFileReader_toInt(r.r, 0x7FFFFFFF, 0, &n), nullptr);
  kxString_set(r.out, "stale");
  EXPECT_EQ(kxGridFileReader_toString(r.r, 0, -1, r.out), nullptr);
  // A failed string lookup clears the stale text.
  EXPECT_STREQ(kxString_get(r.out), "");
  EXPECT_EQ(r.cell(0, kxGridFileReader_getNumCols(r.r)), "<null>");
  EXPECT_EQ(kxGridFileReader_toInt(r.r, 0, 0, nullptr), nullptr);
  // After closeFile no cell can be read and the row count is zero.
  kxGridFileReader_closeFile(r.r);
  EXPECT_EQ(r.cell(0, 0), "<null>");
  EXPECT_EQ(kxGridFileReader_getNumRows(r.r), 0);
}

TEST(Grid, NamesAreExactAndReadAgainFromTheHeader) {
  Reader r;
  // The header's second name holds an unmatched quote.
  ASSERT_TRUE(kxGridFileReader_openFile(r.r, withContents("id\t\"x\n7\t8").c_str()));
  kxInt32 n = 5;
  // Names match exactly; "ID" does not find "id".
  EXPECT_EQ(kxGridFileReader_toIntByName(r.r, "ID", 0, &n), nullptr);
  // A failed int or float lookup by name leaves the value as it was, unlike the index lookups
  // above, which zero it.
  EXPECT_EQ(n, 5);
  double d = 1.5;
  EXPECT_EQ(kxGridFileReader_toFloatByName(r.r, "nope", 0, &d), nullptr);
  EXPECT_EQ(d, 1.5);
  kxString_set(r.out, "stale");
  EXPECT_EQ(kxGridFileReader_toStringByName(r.r, "nope", 0, r.out), nullptr);
  // A failed string lookup by name still clears the string.
  EXPECT_STREQ(kxString_get(r.out), "");
  // With the quote in the header, getColName and row -1 both fail.
  EXPECT_EQ(kxGridFileReader_getColName(r.r, 0, r.out), nullptr);
  EXPECT_EQ(r.cell(-1, 0), "<null>");
  kxStringArray* names = kxStringArray_ctor(nullptr, true);
  EXPECT_TRUE(kxGridFileReader_getColNames(r.r, names));
  // getColNames still lists the raw names, quote included, and a lookup by that raw text finds the
  // column.
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxArray_getAt(names, 1))), "\"x");
  EXPECT_EQ(*kxGridFileReader_toIntByName(r.r, "\"x", 0, &n), 8);
  // A null array is refused.
  EXPECT_FALSE(kxGridFileReader_getColNames(r.r, nullptr));
  kxOOP_release(names);
}

TEST(Grid, ManyRowsAreReadBackByOffset) {
  Writer w;
  kxGridFileWriter_pushCol(w.w, "i", "kxInt");
  kxGridFileWriter_pushCol(w.w, "s", "kxString");
  for (int i = 0; i < 2000; ++i) {
    kxGridFileWriter_pushInt(w.w, i * 3);
    kxGridFileWriter_pushString(w.w, kxString_newStringF("row %d", i));
  }
  w.close();
  Reader r;
  ASSERT_TRUE(kxGridFileReader_openFile(r.r, w.path.c_str()));
  ASSERT_EQ(kxGridFileReader_getNumRows(r.r), 2000);
  // 2000 rows read back in no particular order, each checked by name and by index.
  for (int i : {1999, 0, 1234, 7}) {
    kxInt32 n = 0;
    EXPECT_EQ(*kxGridFileReader_toIntByName(r.r, "i", i, &n), i * 3);
    EXPECT_EQ(r.cell(i, 1), "row " + std::to_string(i));
  }
}

// newFile on the same writer drops the earlier column and value and rewrites the path, so only the
// new kxFloat column remains and an int is refused.
TEST(Grid, NewFileStartsOver) {
  Writer w;
  kxGridFileWriter_pushCol(w.w, "a", "kxInt");
  kxGridFileWriter_pushInt(w.w, 1);
  ASSERT_TRUE(kxGridFileWriter_newFile(w.w, w.path.c_str()));
  EXPECT_TRUE(kxGridFileWriter_pushCol(w.w, "b", "kxFloat"));
  EXPECT_FALSE(kxGridFileWriter_pushInt(w.w, 1));
  EXPECT_EQ(w.close(), "b\n");
  // A path in a directory that does not exist cannot be opened.
  EXPECT_FALSE(kxGridFileWriter_newFile(w.w, "/nonexistent/dir/x"));
}
