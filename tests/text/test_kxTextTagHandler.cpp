// The tag handlers' shared class functions and the parser's handler registry.
#include "kxModuleClasses.h"
#include "kxStringArray.h"
#include "kxTTHSnippetHandler.h"
#include "kxTestText.h"
#include "kxTextDocumentParser.h"
#include "kxTextTagHandler.h"

// A tag added by registering a handler class: "up" inserts its runs in capitals.
#define kxTestUpperHandler_METHODS(X, C) \
  X(C, OVERRIDE, tagData)                \
  X(C, OVERRIDE, getHandledTag)
// Subclasses the snippet handler, overriding only the two methods the METHODS list names; the
// parser learns of the class only through registerHandler, called in the test below.
struct kxTestUpperHandler : kxTTHSnippetHandler {
  KX_MEMBERS(kxTestUpperHandler, kxTTHSnippetHandler)
};
KX_CLASS(kxTestUpperHandler)
KX_DEFINE_CLASS(kxTestUpperHandler)

void kxTestUpperHandler::tagData(kxTestUpperHandler*, kxTextCursor* cursor, kxTagState* state, kxString* text) {
  // Upper-cases the text before inserting it as a run at the cursor under the current tag state.
  kxTextTagHandler_insertRun(cursor, state, kxString_toUpper(text));
}
const char* kxTestUpperHandler::getHandledTag(kxTestUpperHandler*) { return "up"; }

namespace {

using TagHandler = kxTextTest;

// Joins the strings with "|" between items: ["1","2"] gives "1|2", and an empty array gives "".
std::string joined(kxStringArray* array) {
  std::string out;
  for (kxInt32 i = 0; i < kxContainer_getSize(array); ++i) {
    out += std::string(i ? "|" : "") + kxString_get(static_cast<kxString*>(kxArray_getAt(array, i)));
  }
  return out;
}

// Real newlines and tabs are dropped. A backslash before n or t becomes that byte, and a backslash
// before anything else, or at the end, is kept.
TEST_F(TagHandler, CleanFormattedString) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Two backslashes then n give a backslash and a newline: the first backslash stays and the
  // second starts the escape.
  for (const Case& c : {Case{"plain", "plain"}, Case{"a\nb\tc", "abc"}, Case{"a\\nb", "a\nb"}, Case{"\\t\\", "\t\\"},
                        Case{"\\\\n", "\\\n"}, Case{"\n\t", ""}, Case{"\\x\\", "\\x\\"},
                        // Long runs are searched a word at a time: bytes in each word and the tail.
                        Case{"abcdefghijklmno", "abcdefghijklmno"}, Case{"abcdefg\tijklmnop", "abcdefgijklmnop"},
                        Case{"abcdefghijk\\nmnopq", "abcdefghijk\nmnopq"}, Case{"abcdefghijklmnop\n", "abcdefghijklmnop"}}) {
    SCOPED_TRACE(c.in);
    kxString* s = kxString_newString(c.in);
    kxTextTagHandler_cleanFormattedString(s);
    EXPECT_STREQ(kxString_get(s), c.out);
  }
}

// Pieces between commas are taken up to ';', and empty ones are skipped. Count is the bytes used,
// ';' included, so "1,2,3,4;" gives 8. Found is false when no piece is nonempty.
TEST_F(TagHandler, ExtractTags) {
  struct Case {
    const char* bytes;
    bool found;
    kxInt32 count;
    const char* pieces;
  };
  for (const Case& c :
       {Case{"1,2,3,4;rest", true, 8, "1|2|3|4"}, Case{",,a,,;", true, 6, "a"}, Case{"no end", true, 6, "no end"},
        Case{";x", false, 1, ""}, Case{"", false, 0, ""}, Case{",,;", false, 3, ""}}) {
    SCOPED_TRACE(c.bytes);
    kxStringArray* array = kxStringArray_ctor(nullptr, true);
    // Starting at -1 proves that each case writes count.
    kxInt32 count = -1;
    EXPECT_EQ(kxTextTagHandler_extractTags(c.bytes, array, &count), c.found);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(joined(array), c.pieces);
    kxOOP_release(array);
  }
  EXPECT_TRUE(kxTextTagHandler_isBufferAtEnd(""));
  EXPECT_FALSE(kxTextTagHandler_isBufferAtEnd("x"));
}

// The value after '=' is appended to out rather than written over it, and spaces around the name
// are passed over. A missing '=' or another name fails, while an empty value succeeds.
TEST_F(TagHandler, ExtractSubTag) {
  kxString* out = kxString_ctor(nullptr, true);
  EXPECT_TRUE(kxTextTagHandler_extractSubTag("size", kxString_newString("size=12"), out));
  EXPECT_TRUE(kxTextTagHandler_extractSubTag("face", kxString_newString(" face = a=b"), out));
  EXPECT_STREQ(kxString_get(out), "12 a=b") << "values are appended";
  EXPECT_TRUE(kxTextTagHandler_extractSubTag("size", kxString_newString("size="), out));
  EXPECT_FALSE(kxTextTagHandler_extractSubTag("size", kxString_newString("face=x"), out));
  EXPECT_FALSE(kxTextTagHandler_extractSubTag("size", kxString_newString("size"), out));
  EXPECT_FALSE(kxTextTagHandler_extractSubTag("size", kxString_newString(""), out));
  kxOOP_release(out);
}

// The face is split from its end: "my-own-family-20-i-x2" keeps the family's dashes, gives 20 and
// i, and drops x2. "kestrix-14", which has no style, is refused, and so is a null font.
TEST_F(TagHandler, FontDataTakesSizeAndStyleFromTheEnd) {
  kxStringArray* array = kxStringArray_ctor(nullptr, true);
  EXPECT_TRUE(kxTextTagHandler_getFontData(kxTestFont("bi"), array));
  EXPECT_EQ(joined(array), "kestrix|14|bi");
  kxFont* dashed = kxFont_ctor(nullptr, true);
  kxString_set(dashed->face, "my-own-family-20-i-x2");
  kxArray_empty(array);
  EXPECT_TRUE(kxTextTagHandler_getFontData(dashed, array));
  EXPECT_EQ(joined(array), "my-own-family|20|i");
  kxString_set(dashed->face, "kestrix-14");
  kxArray_empty(array);
  EXPECT_FALSE(kxTextTagHandler_getFontData(dashed, array));
  EXPECT_FALSE(kxTextTagHandler_getFontData(nullptr, array));
  kxOOP_release(dashed);
  kxOOP_release(array);
}

TEST_F(TagHandler, RegistryFindsByNameAndRefusesDuplicates) {
  kxTextTagHandler* found = nullptr;
  // Leading '@' marks are passed over: "@@b" with length 3 finds the handler for "b".
  EXPECT_TRUE(kxTextDocumentParser_findHandler("@@b", 3, &found));
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(kxTextTagHandler_getHandledTag(found), "b");
  // The copy lets a later check show that the failed lookups leave the out pointer alone.
  kxTextTagHandler* untouched = found;
  EXPECT_FALSE(kxTextDocumentParser_findHandler("@", 1, &untouched));
  EXPECT_FALSE(kxTextDocumentParser_findHandler("@zz", 3, &untouched));
  EXPECT_FALSE(kxTextDocumentParser_findHandler("", 0, &untouched)) << "the link handler's empty tag is never matched";
  EXPECT_EQ(untouched, found);
  EXPECT_FALSE(kxTextDocumentParser_registerHandler("kxNoSuchHandler"));
  EXPECT_FALSE(kxTextDocumentParser_registerHandler("kxString")) << "not a tag handler";
  EXPECT_FALSE(kxTextDocumentParser_registerHandler("kxTTHBoldHandler")) << "the first handler stays";
}

TEST_F(TagHandler, ARegisteredClassAddsATag) {
  kxModuleClasses_register(kxModuleClassList<kxTestUpperHandler>{});
  // The registry outlives each test and would refuse a second "up", so the class is registered
  // only while "up" is not yet found. A null out pointer asks only yes or no.
  if (!kxTextDocumentParser_findHandler("up", 2, nullptr)) {
    ASSERT_TRUE(kxTextDocumentParser_registerHandler("kxTestUpperHandler"));
  }
  // A run that ends at a nested opening tag goes to the nested tag's handler.
  setText("a @up;shout @b;bold;b@ more;up@ b");
  // Only "more", after the nested b closes, reaches up's tagData and is capitalised. Position 8 is
  // the first letter of "bold".
  EXPECT_EQ(shown(), "a shout bold MORE b");
  EXPECT_EQ(at(8)->font, kxTestFont("b"));
}

}  // namespace
