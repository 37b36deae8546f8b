/*
 * Checks that kxPrivateNames_of picks out the names a source keeps to itself, and that
 * kxPrivateNames_shared reports the names more than one source declares that way. A private name
 * here is one declared at the top level of an anonymous namespace, a static function or variable,
 * a namespace-scope pointer that is const on both sides, or a macro still defined at the end.
 * Names inside bodies, parameters, named namespaces outside an anonymous one, and extern "C"
 * blocks are left out. Each parameterized row compares a whole set, so an extra name fails the
 * test as surely as a missing one.
 */
#include <gtest/gtest.h>

#include "kxPrivateNames.h"

namespace {

// One table row: a label printed on failure, a source text, and the exact set of names it must
// yield.
struct NamesCase {
  const char* what;
  const char* text;
  std::set<std::string> names;
};

class KxPrivateNamesOf : public testing::TestWithParam<NamesCase> {};

TEST_P(KxPrivateNamesOf, FindsWhatTheSourceKeepsToItself) {
  // Whole-set equality; the row's label is streamed so a failure shows which case broke.
  EXPECT_EQ(kxPrivateNames_of(GetParam().text), GetParam().names) << GetParam().what;
}

// Row one leaves out members, locals, template parameters and function parameters (a, f, inner, T,
// U, r, m) but keeps enumerators. Row two keeps kName but not notConstant, whose pointer is not
// const, and not the function-local static. Row three drops KX_GONE because it is undefined again,
// and braces inside comments, string, character and raw literals open no scope. Row four keeps a
// named namespace nested in an anonymous one as private, but not the contents of extern "C".
INSTANTIATE_TEST_SUITE_P(
    Cases, KxPrivateNamesOf,
    testing::Values(
        NamesCase{"anonymous namespace: functions, types, variables, aliases",
                  "namespace {\n"
                  "constexpr int kLimit = 4;\n"
                  "struct Row { int a; void f() { int inner = 0; } };\n"
                  "using Rows = std::vector<Row>;\n"
                  "template <class T, class U>\n"
                  "T* heldBy(kxReference* r, std::map<int, U> m) { if (r) { return nullptr; } return nullptr; }\n"
                  "kxObserver* watched = nullptr, *other;\n"
                  "void (*hook)(int) = nullptr;\n"
                  "auto lambda = [](int x) { return x; };\n"
                  "enum Side { kLeft, kRight = 2 };\n"
                  "}  // namespace\n",
                  {"kLimit", "Row", "Rows", "heldBy", "watched", "other", "hook", "lambda", "Side", "kLeft", "kRight"}},
        NamesCase{"static and namespace-scope constants outside it; shared names are not private",
                  "static int counter = 0;\n"
                  "static bool accepts(kxDeque* self) { return self; }\n"
                  "const char* const kName = \"x\";\n"
                  "const char* notConstant = \"y\";\n"
                  "int shared = 1;\n"
                  "void kxFoo_bar() {}\n"
                  "bool kxFoo::create(kxFoo* self) { static int inside = 0; return true; }\n",
                  {"counter", "accepts", "kName"}},
        NamesCase{"macros left defined; comments, literals and bodies hide nothing",
                  "#define KX_LOCAL(x) x\n"
                  "#define KX_GONE 1\n"
                  "#undef KX_GONE\n"
                  "KX_DEFINE_CLASS(kxFoo)\n"
                  "namespace {\n"
                  "// void commented() {\n"
                  "const char* kText = \"} { namespace\"; char kBrace = '{';\n"
                  "const char* kRaw = R\"x(}{)x\";\n"
                  "int kBig = 1'000'000;\n"
                  "}\n"
                  "TEST_F(Fixture, Name) { int x = 0; }\n"
                  "namespace named { void notPrivate(); }\n",
                  {"KX_LOCAL", "kText", "kBrace", "kRaw", "kBig"}},
        NamesCase{"extern \"C\" blocks and nested named namespaces keep their enclosure's privacy",
                  "namespace { namespace detail { int deep = 1; } }\n"
                  "extern \"C\" { int exported = 0; }\n"
                  "extern \"C\" void hook() {}\n",
                  {"deep"}}));

// press is private in all three sources, as a variable, a function and a struct, so the kind of
// declaration does not matter; mine appears in one source only and is absent from the map.
TEST(KxPrivateNamesShared, NamesTheSourcesThatShareAName) {
  auto shared = kxPrivateNames_shared({{"a.cpp", "namespace { int press; int mine; }"},
                                       {"b.cpp", "static void press(int) {}"},
                                       {"c.cpp", "namespace { struct press {}; }"}});
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared["press"], (std::vector<std::string>{"a.cpp", "b.cpp", "c.cpp"}));
}

}  // namespace
