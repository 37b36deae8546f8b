/*
 * Tests kxParser, which reads and edits a text format in which "@name" opens a section, "name@"
 * closes it, sections nest, and key=value lines hold values. The parser keeps its lines in a
 * kxFileEdit (o->editor), together with a current section and a cursor inside it. Opening
 * sections, walking values or lines and finding sub-sections move that cursor, and writeChanges
 * saves the buffer. The Parser helper loads text through a real file and reads the buffer back as
 * one string.
 */
#include <gtest/gtest.h>

#include "kxParser.h"
#include "kxString.h"
#include "kxUtilsTestFiles.h"

namespace {

struct Parser : kxUtilsTestObject<kxParser> {
  // Loads the text through a file in the tree.
  void load(kxTestTempTree& tree, const std::string& text) {
    kxUtilsTest_write(tree.path("s.ini"), text);
    ASSERT_TRUE(kxParser_openFile(o, tree.path("s.ini").c_str()));
  }
  std::string text() {
    kxString* s = kxString_ctor(nullptr, true);
    kxFileEdit_getBuffer(o->editor, s);
    std::string out = kxString_get(s);
    kxOOP_release(s);
    return out;
  }
  std::string value(const char* key) {
    char v[kxParser_ValueSize] = "<none>";
    return kxParser_getValue(o, key, v) ? v : "<none>";
  }
};

}  // namespace

TEST(kxParser, WritesTheSectionFileFormat) {
  kxTestTempTree tree;
  Parser s;
  const std::string path = tree.path("app.ini");
  ASSERT_TRUE(kxParser_newfile(s.o, path.c_str()));
  ASSERT_TRUE(kxParser_createSection(s.o, "app/info"));
  ASSERT_NE(kxParser_addValue(s.o, "path", "/Applications"), nullptr);
  ASSERT_TRUE(kxParser_createSection(s.o, "app/gui"));
  ASSERT_TRUE(kxParser_setValue(s.o, "locale", "en-us"));
  ASSERT_TRUE(kxParser_writeChanges(s.o));
  // Sections are written with a blank line between them, and setValue adds a key that is not there
  // yet.
  EXPECT_EQ(kxUtilsTest_read(path), "@app/info\npath=/Applications\napp/info@\n\n@app/gui\nlocale=en-us\napp/gui@\n");
}

TEST(kxParser, SubSectionsNestInsideTheirParent) {
  Parser s;
  ASSERT_TRUE(kxParser_createSection(s.o, "a"));
  ASSERT_TRUE(kxParser_createSubSection(s.o, "b"));
  kxParser_addValue(s.o, "k", "v");
  // b is written inside a, and the value goes into b, the current section.
  EXPECT_EQ(s.text(), "@a\n@b\nk=v\nb@\na@\n");
  ASSERT_TRUE(kxParser_openSection(s.o, "a"));
  // Counts the lines inside a: "@b", "k=v" and "b@" make 3, and adding n makes 4.
  EXPECT_EQ(kxParser_getNumValues(s.o), 3);
  kxParser_addValue(s.o, "n", "1");
  EXPECT_EQ(kxParser_getNumValues(s.o), 4);
  // A value inside a nested section is not seen from the outer one.
  EXPECT_EQ(s.value("k"), "<none>");
  EXPECT_EQ(s.value("n"), "1");
}

TEST(kxParser, FindsValuesTheWayTheFormatSays) {
  kxTestTempTree tree;
  Parser s;
  s.load(tree,
         "@guide\nsize=9\nguide@\n  @gui\n@inner\nsize=7\ninner@\n#size=1\nfontsize=3\nsize =4\nx #size=2\n"
         "gui@\n@other\nsize= 5\nother@\n");
  // Section names match by prefix: "guide" starts with "gui" and is opened first, and
  // openNextSection then reaches the indented "  @gui".
  ASSERT_TRUE(kxParser_openSection(s.o, "gui"));
  EXPECT_STREQ(s.o->name, "gui");
  EXPECT_EQ(s.value("size"), "9") << "the first section whose name starts with gui wins";
  ASSERT_TRUE(kxParser_openNextSection(s.o, "gui"));
  // Per these expectations, the nested size=7, the commented #size=1, "size =4" with its space and
  // "x #size=2" after a '#' are skipped, while "fontsize=3" ends in "size=" and matches.
  EXPECT_EQ(s.value("size"), "3");
  EXPECT_EQ(s.value("missing"), "<none>");
  ASSERT_TRUE(kxParser_openSection(s.o, "other"));
  // The value keeps the space after '='.
  EXPECT_EQ(s.value("size"), " 5");
  EXPECT_FALSE(kxParser_openSection(s.o, "nothere"));
  // A failed open leaves the current section as it was.
  EXPECT_STREQ(s.o->name, "other");
}

TEST(kxParser, OuterValueWinsOverNestedSameKey) {
  kxTestTempTree tree;
  Parser s;
  s.load(tree, "@a\n@b\nk=inner\nb@\nk=outer\na@\n");
  ASSERT_TRUE(kxParser_openSection(s.o, "a"));
  // The nested k is skipped even though it comes first.
  EXPECT_EQ(s.value("k"), "outer");
}

TEST(kxParser, SetValueRewritesOrAdds) {
  kxTestTempTree tree;
  Parser s;
  s.load(tree, "@s\n  key= old\nkey2 =old\n#c\ns@\n");
  ASSERT_TRUE(kxParser_openSection(s.o, "s"));
  ASSERT_TRUE(kxParser_setValue(s.o, "key", "new"));
  ASSERT_TRUE(kxParser_setValue(s.o, "key2", "new"));
  // The indented key keeps its indent and gets the whole new value. "key2 =old" does not match
  // because of its space, so key2=new is added as the last line before "s@".
  EXPECT_EQ(s.text(), "@s\n  key=new\nkey2 =old\n#c\nkey2=new\ns@\n");
  ASSERT_TRUE(kxParser_writeChanges(s.o));
  EXPECT_EQ(kxUtilsTest_read(tree.path("s.ini")), s.text());
}

TEST(kxParser, WalksValuesAndLines) {
  kxTestTempTree tree;
  Parser s;
  s.load(tree, "@s\na=1\n# note\n@n\nx=9\nn@\nb=2\ns@\n@t\nc=3\nt@\n");
  ASSERT_TRUE(kxParser_openSection(s.o, "s"));
  char key[kxParser_NameSize];
  char value[kxParser_ValueSize];
  std::vector<std::string> found;
  while (kxParser_findNextValue(s.o, key, value)) found.push_back(std::string(key) + "=" + value);
  // The comment and the nested section's x=9 are skipped, and the walk stops at s's end line.
  EXPECT_EQ(found, (std::vector<std::string>{"a=1", "b=2"}));
  kxParser_goToBegin(s.o);
  std::vector<std::string> lines;
  while (kxParser_getNextLine(s.o, value, 1)) lines.push_back(value);
  // With flag 1, the nested section's begin line and content are left out, but its end line "n@"
  // is still returned.
  EXPECT_EQ(lines, (std::vector<std::string>{"a=1\n", "# note\n", "n@\n", "b=2\n"}));
  // findValue opens the named section itself; a different value or a missing section gives false.
  EXPECT_TRUE(kxParser_findValue(s.o, "t", "c", "3", 0));
  EXPECT_FALSE(kxParser_findValue(s.o, "t", "c", "4", 1));
  EXPECT_FALSE(kxParser_findValue(s.o, "nothere", "c", "3", 0));
}

TEST(kxParser, FindsSubSections) {
  kxTestTempTree tree;
  Parser s;
  s.load(tree, "@p\n@c1\nc1@\n@c2\nc2@\np@\n@q\nq@\n");
  ASSERT_TRUE(kxParser_openSection(s.o, "p"));
  kxParserSection parent;
  // parent keeps p's bounds, so p can be restored after each child is entered.
  kxParser_getSection(s.o, &parent);
  char name[kxParser_NameSize];
  std::vector<std::string> children;
  while (kxParser_findNextSubSection(s.o, "p", name)) {
    children.push_back(name);
    // Finding a child enters it, so a second search runs inside the empty child.
    EXPECT_FALSE(kxParser_findNextSubSection(s.o, "p", name)) << "no grandchild";
    kxParserSection child;
    kxParser_getSection(s.o, &child);
    // Back in p, with the cursor on the child's end line, the next search starts after that child.
    kxParser_goToSection(s.o, &parent);
    s.o->cursor = child.sectionEnd;
  }
  EXPECT_EQ(children, (std::vector<std::string>{"c1", "c2"}));
  kxParser_rewindAll(s.o);
  std::vector<std::string> all;
  while (kxParser_findNextSection(s.o, name)) all.push_back(name);
  EXPECT_EQ(all, (std::vector<std::string>{"c1", "c2", "q"})) << "the first line is the start, not examined";
}

TEST(kxParser, RecognisesBeginAndEndLines) {
  kxTestTempTree tree;
  Parser s;
  // The lines are a begin line with extra text before the name, an indented end line, "@a@b" (not
  // a begin) and a last line with no line feed.
  s.load(tree, "@ @name\n  end@\n@a@b\n@last");
  char name[kxParser_NameSize];
  kxParser_rewindAll(s.o);
  ASSERT_TRUE(kxParser_isBeginSection(s.o, name));
  EXPECT_STREQ(name, "name");
  // The cursor is moved by hand so that each line is examined in turn.
  s.o->cursor = s.o->cursor->next;
  ASSERT_TRUE(kxParser_isAnEndSection(s.o, name));
  EXPECT_STREQ(name, "end");
  EXPECT_TRUE(kxParser_isEndOfSection(s.o, "end"));
  s.o->cursor = s.o->cursor->next;
  EXPECT_FALSE(kxParser_isBeginSection(s.o, name));
  s.o->cursor = s.o->cursor->next;
  ASSERT_TRUE(kxParser_isBeginSection(s.o, name));
  EXPECT_STREQ(name, "last") << "a last line without a line feed keeps its last byte";
}

TEST(kxParser, RefusesOverlongNamesAndWorksWithoutAFile) {
  Parser s;
  const std::string longName(126, 'n');
  // Names of 126 characters are refused both when creating and when opening, while 125 characters
  // are accepted.
  EXPECT_FALSE(kxParser_createSection(s.o, longName.c_str()));
  EXPECT_FALSE(kxParser_openSection(s.o, longName.c_str()));
  // With no file open, sections are made in the buffer alone.
  EXPECT_TRUE(kxParser_createSection(s.o, std::string(125, 'n').c_str()));
  EXPECT_FALSE(kxParser_createSection(s.o, nullptr));
  EXPECT_EQ(s.value(nullptr), "<none>");
  // After closeFile, every read or edit fails and the value count is 0.
  kxParser_closeFile(s.o);
  char buffer[kxParser_ValueSize];
  EXPECT_FALSE(kxParser_getValue(s.o, "k", buffer));
  EXPECT_FALSE(kxParser_findNextSection(s.o, buffer));
  EXPECT_FALSE(kxParser_getNextFullLine(s.o, buffer, true));
  EXPECT_EQ(kxParser_addValue(s.o, "k", "v"), nullptr);
  EXPECT_FALSE(kxParser_createSubSection(s.o, "x"));
  EXPECT_EQ(kxParser_getNumValues(s.o), 0);
}
