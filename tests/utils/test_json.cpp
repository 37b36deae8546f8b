/*
 * Exercises kxJSON: the parser that builds a tree of nodes linked through child, next and prev,
 * the formatted, compact and buffered printers, the editing calls that insert, delete, detach and
 * replace children, and kxJSON_minify. The Tree helper releases a root at the end of a test. The
 * print helpers free each printed buffer with kxm_free after copying it. Most cases are tables
 * checked in a loop, with the input text streamed into each failure message.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "kxJSON.h"

namespace {

// Releases a tree at the end of a test.
struct Tree {
  // May be null after a failed parse.
  kxJSON* root;
  explicit Tree(kxJSON* r) : root(r) {}
  ~Tree() { kxOOP_release(root); }
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
};

// The printed text as a std::string; "<null>" when the print failed.
std::string taken(char* text) {
  // Copied first, so the text outlives the buffer that is freed on the next line.
  std::string s = text ? text : "<null>";
  kxm_free(text);
  return s;
}

std::string printed(kxJSON* item) { return taken(kxJSON_print(item)); }
std::string compact(kxJSON* item) { return taken(kxJSON_printUnformatted(item)); }

// Goes through setFloatValue, so the node's integer field is set from the double as well.
kxJSON* number(double d) {
  kxJSON* n = kxJSON_createItem(KX_JSON_NUMBER);
  kxJSON_setFloatValue(n, d);
  return n;
}

// For example, nested(3, "[", "]") gives "[[[]]]".
std::string nested(int depth, const char* open, const char* close) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

}  // namespace

TEST(JSON, ParseAcceptsAndRefuses) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"{\"a\":1}   trailing text", true},
      {"[1,2,]", false},
      {"{\"a\" 1}", false},
      {"[ ]", true},
      {"{ }", true},
      {"nullx", true},
      {"[nullx]", false},
      {"[1,2", false},
      {"{\"a\":1", false},
      {"{\"a\":1,}", false},
      {"{1:2}", false},
      {"", false},
      {"   ", false},
      {"+1", false},
      {".5", false},
      {"\"\\u12G4\"", false},
      {"\"\\u12\"", false},
      {"[\"open", false},
      {" \t\n [ 1 , { \"k\" : [ true , false , null ] } ] ", true},
  };
  for (const Case& c : cases) {
    Tree t(kxJSON_parse(c.text));
    EXPECT_EQ(t.root != nullptr, c.ok) << c.text;
  }
  // A null text gives no tree.
  EXPECT_EQ(kxJSON_parse(nullptr), nullptr);
}

TEST(JSON, ParsesEmptyContainersAndLiterals) {
  Tree a(kxJSON_parse("[ ]"));
  Tree o(kxJSON_parse("{ }"));
  Tree t(kxJSON_parse("[true,false,null]"));
  EXPECT_EQ(a.root->kind, KX_JSON_ARRAY);
  EXPECT_EQ(o.root->kind, KX_JSON_OBJECT);
  EXPECT_EQ(kxJSON_getArraySize(a.root), 0);
  EXPECT_EQ(kxJSON_getArrayItem(t.root, 0)->kind, KX_JSON_TRUE);
  // A true node also carries 1 in valueInt.
  EXPECT_EQ(kxJSON_getArrayItem(t.root, 0)->valueInt, 1);
  EXPECT_EQ(kxJSON_getArrayItem(t.root, 1)->kind, KX_JSON_FALSE);
  EXPECT_EQ(kxJSON_getArrayItem(t.root, 2)->kind, KX_JSON_NULL);
}

TEST(JSON, ParsesNumbers) {
  struct Case {
    const char* text;
    double value;
    kxInt32 integer;
  };
  // Leading zeros are read ("0123" is 123), and a dangling point or exponent letter is ignored.
  // valueInt truncates toward zero (-7.9 gives -7) and saturates (3e9 gives INT_MAX). Overflow
  // gives infinity and underflow gives zero with its sign, checked through signbit. "-.5" is
  // accepted even though ".5" is not.
  const Case cases[] = {
      {"0123", 123, 123},
      {"1.", 1, 1},
      {"1e", 1, 1},
      {"2.5E+2", 250, 250},
      {"-7.9", -7.9, -7},
      {"00", 0, 0},
      {"1e-2", 0.01, 0},
      {"3e9", 3e9, INT_MAX},
      {"-1e400", -INFINITY, INT_MIN},
      {"1e99999999999999", INFINITY, INT_MAX},
      {"1e-99999999999999", 0, 0},
      // Exactly representable: the very double, and its integer part.
      {"1.0", 1, 1},
      {"2.0", 2, 2},
      {"3.0", 3, 3},
      {"7.0", 7, 7},
      {"0.5", 0.5, 0},
      {"1.5", 1.5, 1},
      {"0.25", 0.25, 0},
      {"1e2", 100, 100},
      {"-2.5e-1", -0.25, 0},
      {"1E22", 1e22, INT_MAX},
      {"-.5", -0.5, 0},
      // Inexact: the correctly rounded double.
      {"0.1", 0.1, 0},
      {"1e-7", 1e-7, 0},
      {"123456789.123456789", 123456789.123456789, 123456789},
      {"1234567890123456789012345678901234567890", 1234567890123456789012345678901234567890.0, INT_MAX},
      {"4.9e-324", 4.9e-324, 0},
      {"-1e-400", -0.0, 0},
      {"1e309", INFINITY, INT_MAX},
  };
  for (const Case& c : cases) {
    Tree t(kxJSON_parse(c.text));
    ASSERT_NE(t.root, nullptr) << c.text;
    EXPECT_EQ(t.root->kind, KX_JSON_NUMBER) << c.text;
    EXPECT_EQ(t.root->valueDouble, c.value) << c.text;
    EXPECT_EQ(std::signbit(t.root->valueDouble), std::signbit(c.value)) << c.text;
    EXPECT_EQ(t.root->valueInt, c.integer) << c.text;
  }
}

// Four hundred digits keep their value: 1 followed by 400 zeros, scaled by e-400, is exactly 1,
// and 400 leading zeros after the point are balanced by e400 to give 0.1.
TEST(JSON, ManyDigitsKeepTheirValue) {
  const std::string zeros(400, '0');
  const std::pair<std::string, double> cases[] = {
      {"1" + zeros + "e-400", 1},
      {"-1" + zeros, -INFINITY},
      {"0." + zeros + "1e400", 0.1},
      {"0." + zeros + "1", 0},
  };
  for (const auto& [text, value] : cases) {
    Tree t(kxJSON_parse(text.c_str()));
    ASSERT_NE(t.root, nullptr) << text;
    EXPECT_EQ(t.root->valueDouble, value) << text;
  }
}

TEST(JSON, LoneMinusIsNegativeZeroAndPrintsZero) {
  // A bare minus parses as negative zero, which prints as plain 0.
  Tree t(kxJSON_parse("-"));
  ASSERT_NE(t.root, nullptr);
  EXPECT_EQ(t.root->valueDouble, 0.0);
  EXPECT_TRUE(std::signbit(t.root->valueDouble));
  EXPECT_EQ(compact(t.root), "0");
}

TEST(JSON, PointWithoutDigitIsLeftUnread) {
  // The point is left unread, so the array meets "." where it needs a comma or bracket and fails.
  Tree t(kxJSON_parse("[1.]"));
  EXPECT_EQ(t.root, nullptr);
}

TEST(JSON, DecodesEscapes) {
  struct Case {
    const char* text;
    const char* bytes;
  };
  const Case cases[] = {
      {"\"a\\u00e9b\"",
       "a\xC3\xA9"
       "b"},
      {"\"\\ud83d\\ude00\"", "\xF0\x9F\x98\x80"},
      {"\"\\u20AC\"", "\xE2\x82\xAC"},
      {"\"\\b\\f\\n\\r\\t\\\"\\\\\\/\\q\"", "\b\f\n\r\t\"\\/q"},
      {"\"unterminated", "unterminated"},
      {"\"ends in backslash\\", "ends in backslash"},
  };
  for (const Case& c : cases) {
    Tree t(kxJSON_parse(c.text));
    ASSERT_NE(t.root, nullptr) << c.text;
    EXPECT_EQ(t.root->kind, KX_JSON_STRING);
    EXPECT_STREQ(t.root->valueString, c.bytes) << c.text;
  }
}

TEST(JSON, RefusesBadUnicodeEscapes) {
  for (const char* text : {"\"\\u0000\"", "\"\\udc00\"", "\"\\ud83dx\"", "\"\\ud83d\\u0041\"", "\"\\ud83d\\ude0\""}) {
    EXPECT_EQ(kxJSON_parse(text), nullptr) << text;
  }
}

// Both keys stay in the object, but lookup ignores case and returns the first match, so "K" finds
// the 1 stored under "k". A null key finds nothing.
TEST(JSON, DuplicateKeysStayAndLookupFindsTheFirst) {
  Tree t(kxJSON_parse("{\"k\":1,\"K\":2}"));
  ASSERT_NE(t.root, nullptr);
  EXPECT_EQ(kxJSON_getArraySize(t.root), 2);
  EXPECT_EQ(kxJSON_getObjectItem(t.root, "k")->valueInt, 1);
  EXPECT_EQ(kxJSON_getObjectItem(t.root, "K")->valueInt, 1);
  EXPECT_TRUE(kxJSON_hasObjectItem(t.root, "k"));
  EXPECT_FALSE(kxJSON_hasObjectItem(t.root, "x"));
  EXPECT_EQ(kxJSON_getObjectItem(t.root, nullptr), nullptr);
}

TEST(JSON, PrintsNumbers) {
  struct Case {
    double value;
    const char* text;
  };
  // Integral values print as integers, even 1e10 and -3e12. Others print with six decimals, or in
  // exponent form when very small or large; 2147483647.5 becomes 2.147484e+09. Infinity and NaN
  // print as null.
  const Case cases[] = {
      {3, "3"},
      {0.5, "0.500000"},
      {1e-7, "1.000000e-07"},
      {1e10, "10000000000"},
      {2147483647.5, "2.147484e+09"},
      {1e61, "1.000000e+61"},
      {-2.25, "-2.250000"},
      {-3e12, "-3000000000000"},
      {std::numeric_limits<double>::infinity(), "null"},
      {std::nan(""), "null"},
  };
  for (const Case& c : cases) {
    Tree t(number(c.value));
    EXPECT_EQ(compact(t.root), c.text) << c.value;
  }
}

TEST(JSON, PrintsIntegerFieldWhenItMatches) {
  Tree t(kxJSON_createItem(KX_JSON_NUMBER));
  // setIntValue also sets the double, so the integer is printed as is.
  kxJSON_setIntValue(t.root, -42);
  EXPECT_EQ(compact(t.root), "-42");
}

TEST(JSON, EscapesStringsWhenPrinting) {
  Tree t(kxJSON_createItem(KX_JSON_STRING));
  const char text[] = "a\t\x01\xC3/\"\\\x7F";
  t.root->valueString = static_cast<char*>(kxm_alloc(sizeof text));
  memcpy(t.root->valueString, text, sizeof text);
  EXPECT_EQ(compact(t.root), "\"a\\t\\u0001\xC3/\\\"\\\\\x7F\"");
  Tree empty(kxJSON_createItem(KX_JSON_STRING));
  // A string node created with no text prints as two quotes.
  EXPECT_EQ(compact(empty.root), "\"\"");
}

TEST(JSON, PrintsEmptyContainers) {
  Tree o(kxJSON_parse("{}"));
  Tree a(kxJSON_parse("[]"));
  EXPECT_EQ(compact(o.root), "{}");
  // The formatted printer writes an empty object as "{\n}" but an empty array as "[]".
  EXPECT_EQ(printed(o.root), "{\n}");
  EXPECT_EQ(compact(a.root), "[]");
  EXPECT_EQ(printed(a.root), "[]");
}

TEST(JSON, PrintsTheDocumentedExample) {
  Tree t(kxJSON_createItem(KX_JSON_OBJECT));
  kxJSON* a = kxJSON_createItem(KX_JSON_ARRAY);
  kxJSON_addItemToArray(a, number(1));
  kxJSON_addItemToArray(a, number(2.5));
  kxJSON_addItemToObject(t.root, "a", a);
  kxJSON_addItemToObject(t.root, "b", kxJSON_createItem(KX_JSON_OBJECT));
  // Formatted output indents one tab per level, puts a tab after each colon, and keeps array
  // elements on one line, separated by ", ".
  EXPECT_EQ(printed(t.root), "{\n\t\"a\":\t[1, 2.500000],\n\t\"b\":\t{\n\t}\n}");
  EXPECT_EQ(compact(t.root), "{\"a\":[1,2.500000],\"b\":{}}");
}

TEST(JSON, IndentsObjectsInsideArrays) {
  Tree t(kxJSON_parse("[{\"x\":{\"y\":null}}]"));
  // The object inside the array starts on the array's line but indents its keys by its depth, here
  // two tabs.
  EXPECT_EQ(printed(t.root), "[{\n\t\t\"x\":\t{\n\t\t\t\"y\":\tnull\n\t\t}\n\t}]");
}

TEST(JSON, BufferedPrintMatchesPlainPrint) {
  const char* text = "{\"name\":\"x\\ty\",\"list\":[1,-2,3.5,1e-9,true,false,null,{}],\"o\":{\"k\":[[]]}}";
  Tree t(kxJSON_parse(text));
  ASSERT_NE(t.root, nullptr);
  // Sizes from 1 byte up, and 0, give the same text as the plain printers, so a growing buffer
  // loses nothing.
  for (kxInt32 size : {1, 2, 7, 4096}) {
    EXPECT_EQ(taken(kxJSON_printBuffered(t.root, size, true)), printed(t.root));
    EXPECT_EQ(taken(kxJSON_printBuffered(t.root, size, false)), compact(t.root));
  }
  EXPECT_EQ(taken(kxJSON_printBuffered(t.root, 0, false)), compact(t.root));
}

TEST(JSON, CompactPrintRoundTrips) {
  const char* text = "{\"a\":[1,2,{\"b\":\"\\u0001\\n\"}],\"c\":-0.250000,\"d\":\"\xC3\xA9\"}";
  Tree t(kxJSON_parse(text));
  EXPECT_EQ(compact(t.root), text);
}

TEST(JSON, NodeWithoutKindFailsEveryPrint) {
  // A node of kind 0 or 3 fails every printer, even when it is buried inside an otherwise valid
  // tree.
  Tree bare(kxJSON_createItem(0));
  EXPECT_EQ(kxJSON_print(bare.root), nullptr);
  Tree t(kxJSON_parse("[1,{\"a\":2}]"));
  kxJSON_addItemToObject(kxJSON_getArrayItem(t.root, 1), "z", kxJSON_createItem(0));
  EXPECT_EQ(kxJSON_print(t.root), nullptr);
  EXPECT_EQ(kxJSON_printUnformatted(t.root), nullptr);
  EXPECT_EQ(kxJSON_printBuffered(t.root, 1, true), nullptr);
  Tree odd(kxJSON_createItem(3));
  EXPECT_EQ(kxJSON_print(odd.root), nullptr);
}

TEST(JSON, IndexAccessClampsBelowAndAppendsPastTheEnd) {
  Tree t(kxJSON_parse("[10,20,30]"));
  // A negative index reads the first item, and one past the end reads nothing. Inserts clamp the
  // same way: 99 appends 40, -1 puts 0 in front, giving [0,10,20,30,40], and index 2 then puts 15
  // before 20.
  EXPECT_EQ(kxJSON_getArrayItem(t.root, -3)->valueInt, 10);
  EXPECT_EQ(kxJSON_getArrayItem(t.root, 3), nullptr);
  kxJSON_insertItemInArray(t.root, 99, number(40));
  kxJSON_insertItemInArray(t.root, -1, number(0));
  kxJSON_insertItemInArray(t.root, 2, number(15));
  EXPECT_EQ(compact(t.root), "[0,10,15,20,30,40]");
  // prev links stay correct after the inserts.
  EXPECT_EQ(kxJSON_getArrayItem(t.root, 5)->prev->valueInt, 30);
}

TEST(JSON, DeletingKeepsSiblingsIntact) {
  Tree t(kxJSON_parse("[1,[2,3],4]"));
  kxJSON_deleteItemFromArray(t.root, 1);
  EXPECT_EQ(compact(t.root), "[1,4]");
  kxJSON* last = kxJSON_getArrayItem(t.root, 1);
  // Deleting relinks the neighbours; removing the first item moves child to the next one and
  // clears its prev.
  EXPECT_EQ(last->prev, t.root->child);
  kxJSON_deleteItemFromArray(t.root, 0);
  EXPECT_EQ(t.root->child, last);
  EXPECT_EQ(last->prev, nullptr);
  // An index past the end deletes nothing.
  kxJSON_deleteItemFromArray(t.root, 5);
  EXPECT_EQ(compact(t.root), "[4]");
}

TEST(JSON, DetachHandsTheChildOver) {
  Tree t(kxJSON_parse("{\"a\":1,\"b\":2,\"c\":3}"));
  // Detaching ignores case, so "B" finds "b". The node comes back unlinked with its key, and the
  // caller now owns it.
  Tree b(kxJSON_detachItemFromObject(t.root, "B"));
  ASSERT_NE(b.root, nullptr);
  EXPECT_STREQ(b.root->key, "b");
  EXPECT_EQ(b.root->next, nullptr);
  EXPECT_EQ(b.root->prev, nullptr);
  EXPECT_EQ(compact(t.root), "{\"a\":1,\"c\":3}");
  EXPECT_EQ(kxJSON_detachItemFromObject(t.root, "zz"), nullptr);
  kxJSON_deleteItemFromObject(t.root, "a");
  EXPECT_EQ(compact(t.root), "{\"c\":3}");
}

TEST(JSON, ReplaceTakesThePlaceOrLeavesTheItem) {
  Tree t(kxJSON_parse("{\"a\":1,\"b\":2}"));
  // The replacement takes the key given in the call, "B", in place of "b".
  kxJSON_replaceItemInObject(t.root, "B", number(5));
  EXPECT_EQ(compact(t.root), "{\"a\":1,\"B\":5}");
  // Replacing by index keeps no key, so the new item prints with an empty key.
  kxJSON_replaceItemInArray(t.root, 0, number(7));
  EXPECT_EQ(compact(t.root), "{\"\":7,\"B\":5}");
  Tree stray(number(9));
  // When nothing matches, the item is not linked in and stays with the caller.
  kxJSON_replaceItemInArray(t.root, 4, stray.root);
  kxJSON_replaceItemInObject(t.root, "none", stray.root);
  EXPECT_EQ(stray.root->next, nullptr);
  // A null replacement leaves the object as it was.
  kxJSON_replaceItemInArray(t.root, 0, nullptr);
  EXPECT_EQ(kxJSON_getArraySize(t.root), 2);
}

TEST(JSON, ReferenceSharesWithoutOwning) {
  Tree source(kxJSON_parse("{\"s\":\"text\",\"list\":[1,2]}"));
  {
    // The holder prints the referenced items like the originals but does not own them: source
    // prints unchanged after holder is released.
    Tree holder(kxJSON_createItem(KX_JSON_ARRAY));
    kxJSON_addItemReferenceToArray(holder.root, source.root);
    kxJSON_addItemReferenceToObject(holder.root, "k", kxJSON_getObjectItem(source.root, "s"));
    EXPECT_EQ(compact(holder.root), "[{\"s\":\"text\",\"list\":[1,2]},\"text\"]");
    // The added node carries the reference flag in its kind.
    EXPECT_TRUE(holder.root->child->kind & KX_JSON_REFERENCE);
  }
  EXPECT_EQ(compact(source.root), "{\"s\":\"text\",\"list\":[1,2]}");
}

TEST(JSON, ConstantKeyIsNotFreed) {
  // Static storage: KX_JSON_CONST_KEY marks the key as not to be freed with the node.
  static char key[] = "fixed";
  Tree t(kxJSON_createItem(KX_JSON_OBJECT));
  kxJSON* item = kxJSON_createItem(KX_JSON_TRUE | KX_JSON_CONST_KEY);
  item->key = key;
  kxJSON_addItemToArray(t.root, item);
  EXPECT_EQ(compact(t.root), "{\"fixed\":true}");
  // Replacing the item with the constant key still works by that key.
  kxJSON_replaceItemInObject(t.root, "fixed", kxJSON_createItem(KX_JSON_NULL));
  EXPECT_EQ(compact(t.root), "{\"fixed\":null}");
}

TEST(JSON, FindsKeysAcrossAnArrayOfObjects) {
  Tree t(kxJSON_parse("[{\"a\":1},{\"b\":2},{\"b\":3}]"));
  // Objects are searched in array order; the first one holding "b" wins.
  EXPECT_EQ(kxJSON_getObjectItemInArray(t.root, "b")->valueInt, 2);
  EXPECT_EQ(kxJSON_getObjectItemInArray(t.root, "c"), nullptr);
}

// setFloatValue saturates at INT_MAX and INT_MIN, maps NaN to 0 and truncates -2.9 to -2;
// setIntValue fills the double and leaves the kind alone.
TEST(JSON, SetValuesSaturate) {
  Tree t(kxJSON_createItem(KX_JSON_NUMBER));
  kxJSON_setFloatValue(t.root, 1e20);
  EXPECT_EQ(t.root->valueInt, INT_MAX);
  kxJSON_setFloatValue(t.root, -1e20);
  EXPECT_EQ(t.root->valueInt, INT_MIN);
  kxJSON_setFloatValue(t.root, std::nan(""));
  EXPECT_EQ(t.root->valueInt, 0);
  kxJSON_setFloatValue(t.root, -2.9);
  EXPECT_EQ(t.root->valueInt, -2);
  kxJSON_setIntValue(t.root, 12);
  EXPECT_EQ(t.root->valueDouble, 12.0);
  EXPECT_EQ(t.root->kind, KX_JSON_NUMBER);
}

TEST(JSON, NestingIsBounded) {
  // KX_JSON_MAX_DEPTH levels both parse and print; one more level, or 10000 levels of arrays or
  // objects, is refused.
  Tree deepest(kxJSON_parse(nested(KX_JSON_MAX_DEPTH, "[", "]").c_str()));
  ASSERT_NE(deepest.root, nullptr);
  EXPECT_NE(compact(deepest.root), "<null>");
  EXPECT_EQ(kxJSON_parse(nested(KX_JSON_MAX_DEPTH + 1, "[", "]").c_str()), nullptr);
  EXPECT_EQ(kxJSON_parse(nested(10000, "[", "]").c_str()), nullptr);
  EXPECT_EQ(kxJSON_parse(nested(10000, "{\"k\":", "}").c_str()), nullptr);
}

TEST(JSON, DeepTreesReleaseAndRefuseToPrint) {
  Tree t(kxJSON_createItem(KX_JSON_ARRAY));
  kxJSON* inner = t.root;
  // 200000 levels, far beyond the parse limit, built by hand; printing refuses it, and the release
  // at the end of the test must handle this depth.
  for (int i = 0; i < 200000; ++i) {
    kxJSON* next = kxJSON_createItem(KX_JSON_ARRAY);
    kxJSON_addItemToArray(inner, next);
    kxJSON_addItemToArray(inner, number(i));
    inner = next;
  }
  EXPECT_EQ(kxJSON_print(t.root), nullptr);
}

TEST(JSON, SelfReferenceFailsThePrint) {
  Tree t(kxJSON_parse("[1]"));
  // A reference to the array itself makes the print fail rather than recurse without end.
  kxJSON_addItemReferenceToArray(t.root, t.root);
  EXPECT_EQ(kxJSON_printUnformatted(t.root), nullptr);
}

TEST(JSON, MinifyRemovesWhitespaceAndComments) {
  struct Case {
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {"{ \"a b\" : 1, // note\n \"c\" :\t/* block */ [ 2 ,\r\n 3 ] }", "{\"a b\":1,\"c\":[2,3]}"},
      {"\"q\\\" x\" y", "\"q\\\" x\"y"},
      {"1 /* open", "1"},
      {"1 // to the end", "1"},
      {"a/*/b", "ab"},
      {"a/*/ b */c", "ab*/c"},
      {"1/2", "1/2"},
      {"\"open \\", "\"open \\"},
      {"x/", "x/"},
  };
  for (const Case& c : cases) {
    std::string buffer = c.text;
    kxJSON_minify(buffer.data());
    EXPECT_STREQ(buffer.c_str(), c.result) << c.text;
  }
  // A null buffer is accepted.
  kxJSON_minify(nullptr);
}
