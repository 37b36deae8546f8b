/*
 * Collects the names a C++ source declares at namespace scope that count as private here:
 * everything in an anonymous namespace or one nested in it, declarations marked static, const or
 * constexpr variables, enumerators of unscoped enums, and macros still defined at the end.
 * cleanText strips comments, directives and literal contents, and tokensOf splits the result.
 * kxPrivateNames_of then walks the tokens, skipping each class, function and initialiser body
 * whole and gathering each statement up to its ';' for declared. kxPrivateNames_shared runs this
 * over several texts and reports names that more than one of them gives.
 */
#include "kxPrivateNames.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

namespace {

bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The source without comments and preprocessor lines, every literal reduced to its quotes; the
// macros it defines and leaves defined go to `macros`.
std::string cleanText(std::string_view s, std::set<std::string>& macros) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  const size_t n = s.size();
  // lineStart stays true across leading blanks, so an indented '#' is still a directive.
  bool lineStart = true;
  while (i < n) {
    char c = s[i];
    if (lineStart && (c == ' ' || c == '\t')) {
      out += c;
      ++i;
      continue;
    }
    if (lineStart && c == '#') {
      size_t end = i;
      while (end < n && (s[end] != '\n' || (end > i && s[end - 1] == '\\'))) ++end;
      std::string_view line = s.substr(i + 1, end - i - 1);
      size_t p = line.find_first_not_of(" \t");
      line = p == std::string_view::npos ? std::string_view() : line.substr(p);
      for (std::string_view directive : {std::string_view("define"), std::string_view("undef")}) {
        if (line.substr(0, directive.size()) != directive) continue;
        std::string_view rest = line.substr(directive.size());
        size_t q = rest.find_first_not_of(" \t");
        // q == 0 means no blank follows the word, as in "#defined" or "#undefX", so that is not
        // this directive.
        if (q == std::string_view::npos || q == 0) continue;
        size_t e = q;
        while (e < rest.size() && identChar(rest[e])) ++e;
        std::string name(rest.substr(q, e - q));
        // Directives apply in text order: a macro defined and later undefined is left out, one
        // undefined and later defined again is kept.
        if (directive == "define") {
          macros.insert(name);
        } else {
          macros.erase(name);
        }
      }
      i = end;
      continue;
    }
    lineStart = c == '\n';
    if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    // Only the newlines of a block comment are kept, so later line starts still line up; an
    // unterminated comment runs to the end.
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      size_t end = s.find("*/", i + 2);
      for (size_t k = i; k < (end == std::string_view::npos ? n : end); ++k) {
        if (s[k] == '\n') out += '\n';
      }
      i = end == std::string_view::npos ? n : end + 2;
      continue;
    }
    if (c == '"') {
      // A raw string: R" right after a prefix (or nothing) that is not part of a longer name.
      size_t word = out.size();
      while (word > 0 && identChar(out[word - 1])) --word;
      // The identifier characters already copied just before the quote form the prefix, which
      // stays in the output ahead of the reduced literal.
      std::string prefix = out.substr(word);
      if (!prefix.empty() && prefix.back() == 'R' &&
          (prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR")) {
        size_t open = s.find('(', i + 1);
        // The closing sequence is ')' plus the delimiter between the quote and '(' plus '"': for
        // R"x(a)")x" the literal ends only at )x", not at the inner )". With no '(' the delimiter
        // is empty and the literal runs to the end.
        std::string close =
            ")" + std::string(s.substr(i + 1, open == std::string_view::npos ? 0 : open - i - 1)) + "\"";
        size_t end = open == std::string_view::npos ? std::string_view::npos : s.find(close, open);
        i = end == std::string_view::npos ? n : end + close.size();
        out += "\"\"";
        continue;
      }
      // An ordinary string skips each backslash together with the character after it, so an
      // escaped quote does not end it; the literal is reduced to its two quotes.
      ++i;
      while (i < n && s[i] != '"') i += s[i] == '\\' ? 2 : 1;
      ++i;
      out += "\"\"";
      continue;
    }
    if (c == '\'') {
      // A digit separator sits inside a number; a character literal follows anything else.
      size_t word = out.size();
      while (word > 0 && identChar(out[word - 1])) --word;
      // If the word just before starts with a digit, as in 1'000 or 0xFF'FF, the quote is a digit
      // separator and is dropped, joining the digits into one token. After anything else, u8 or L
      // included, it opens a character literal.
      if (word < out.size() && std::isdigit(static_cast<unsigned char>(out[word]))) {
        ++i;
        continue;
      }
      ++i;
      while (i < n && s[i] != '\'') i += s[i] == '\\' ? 2 : 1;
      ++i;
      out += "''";
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

// Yields identifiers and numbers, the reduced literals "" and '', "::" and "->", and a single
// character for everything else, so ">>" becomes two ">" tokens and can close two template
// brackets. A token starting with a digit also takes '.', so 1.5 stays one token.
std::vector<std::string> tokensOf(const std::string& s) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (identChar(c)) {
      size_t start = i;
      while (i < s.size() && (identChar(s[i]) || (s[i] == '.' && std::isdigit(static_cast<unsigned char>(s[start])))))
        ++i;
      tokens.emplace_back(s.substr(start, i - start));
    } else if ((c == '"' || c == '\'') && i + 1 < s.size() && s[i + 1] == c) {
      tokens.emplace_back(s.substr(i, 2));
      i += 2;
    } else if ((c == ':' || c == '-') && i + 1 < s.size() && s[i + 1] == (c == ':' ? ':' : '>')) {
      tokens.emplace_back(s.substr(i, 2));
      i += 2;
    } else {
      tokens.emplace_back(1, c);
      ++i;
    }
  }
  return tokens;
}

using Tokens = std::vector<std::string>;

bool isIdent(const std::string& t) {
  return !t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_');
}

// All-capital identifiers, digits and '_' allowed, are taken as macro names, as in TEST_F; a bare
// "_" qualifies too.
bool isMacroName(const std::string& t) {
  if (!isIdent(t)) return false;
  for (char c : t) {
    if (std::islower(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool isClassKey(const std::string& t) { return t == "struct" || t == "class" || t == "union" || t == "enum"; }

// The index after the bracket group opened at tokens[i].
size_t skipGroup(const Tokens& tokens, size_t i) {
  const std::string open = tokens[i];
  const std::string close = open == "(" ? ")" : open == "[" ? "]" : open == "{" ? "}" : ">";
  // Only the opening kind is counted, so a ')' inside a '[' group is ignored; an unmatched group
  // runs to the end of the tokens.
  int depth = 0;
  for (; i < tokens.size(); ++i) {
    if (tokens[i] == open) ++depth;
    if (tokens[i] == close && --depth == 0) return i + 1;
  }
  return tokens.size();
}

// Drops what precedes a declaration without naming anything: macro invocations standing alone
// (KX_DEFINE_CLASS(x), TEST_F(a, b)), template heads and attributes.
Tokens withoutPreamble(const Tokens& stmt) {
  size_t i = 0;
  for (;;) {
    // The loop strips these one after another, so after TEST_F(a, b) template <class T>
    // [[nodiscard]] only what follows all three remains.
    if (i + 1 < stmt.size() && isMacroName(stmt[i]) && stmt[i + 1] == "(") {
      i = skipGroup(stmt, i + 1);
    } else if (i + 1 < stmt.size() && stmt[i] == "template" && stmt[i + 1] == "<") {
      i = skipGroup(stmt, i + 1);
    } else if (i + 1 < stmt.size() && stmt[i] == "[" && stmt[i + 1] == "[") {
      // skipGroup from the first '[' counts both brackets, so it ends after the closing "]]".
      i = skipGroup(stmt, i);
    } else if (i + 1 < stmt.size() && (stmt[i] == "alignas" || stmt[i] == "__attribute__") && stmt[i + 1] == "(") {
      i = skipGroup(stmt, i + 1);
    } else {
      break;
    }
  }
  return Tokens(stmt.begin() + static_cast<std::ptrdiff_t>(i), stmt.end());
}

// A class, union or enum definition opens with its key, a name or none, then its body or bases.
bool isClassDefinition(const Tokens& stmt) {
  // Leading specifiers are skipped so that static struct S {} s and typedef struct {} T are
  // recognised.
  size_t i = 0;
  while (i < stmt.size() && (stmt[i] == "static" || stmt[i] == "inline" || stmt[i] == "constexpr" ||
                             stmt[i] == "const" || stmt[i] == "typedef")) {
    ++i;
  }
  if (i >= stmt.size() || !isClassKey(stmt[i])) return false;
  ++i;
  if (i < stmt.size() && stmt[i - 1] == "enum" && (stmt[i] == "class" || stmt[i] == "struct")) ++i;
  if (i < stmt.size() && isIdent(stmt[i]) && stmt[i] != "final") ++i;
  // A forward declaration such as struct S also counts, as does a specialisation's '<'. In struct
  // S* p the '*' follows the name, so it is read as a variable instead.
  return i == stmt.size() || stmt[i] == "{}" || stmt[i] == ":" || stmt[i] == "final" || stmt[i] == "<";
}

// A function definition's head: a parameter list that no "=" precedes (a lambda is a variable's
// value).
bool isFunctionHead(const Tokens& stmt) {
  if (isClassDefinition(stmt)) return false;
  for (const std::string& t : stmt) {
    // A '=' before any '(' marks a variable, as in auto f = [](int x) {...}, whose body then stays
    // as a placeholder until the ';'.
    if (t == "=") return false;
    if (t == "(") return true;
  }
  return false;
}

struct Declared {
  std::string name;
  bool constant = false;
};

bool isSpecifierGroup(const std::string& word) {
  return word == "decltype" || word == "alignof" || word == "sizeof" || word == "noexcept" || word == "alignas" ||
         word == "__attribute__" || word == "requires";
}

// One declarator from tokens[i] on (the first one with the declaration's specifiers): its name,
// or none for a qualified name (a member defined outside its class) or an operator. `i` ends on
// what stopped the name: "(", "[", "=", ",", the placeholder of a body, or the end.
bool declarator(const Tokens& t, size_t& i, Declared& out, bool& function) {
  size_t start = i;
  std::string name;
  size_t nameAt = 0;
  function = false;
  // The name is the last plain identifier before a stopping token, so static const unsigned count
  // = 3 yields count. Nothing inside template arguments counts, and the groups after decltype,
  // sizeof, noexcept and the like are passed over.
  for (int angle = 0; i < t.size(); ++i) {
    const std::string& w = t[i];
    if (angle > 0) {
      if (w == "<") ++angle;
      if (w == ">") --angle;
      if (w == "(" || w == "[") i = skipGroup(t, i) - 1;
    } else if (w == "<" && i > start && isIdent(t[i - 1])) {
      angle = 1;
    } else if (w == "(" && i > start && isSpecifierGroup(t[i - 1])) {
      i = skipGroup(t, i) - 1;
    } else if (w == "(") {
      // int (*pointer)(int): the name sits inside the first group.
      if (i + 2 < t.size() && (t[i + 1] == "*" || t[i + 1] == "&") && isIdent(t[i + 2])) {
        name = t[i + 2];
        nameAt = i + 2;
      } else {
        // Any other '(' is a parameter list, so the declarator is a function and the scan ends
        // here.
        function = true;
      }
      break;
    } else if (w == "[" || w == "=" || w == "," || w == "{}" || w == ":") {
      break;
    } else if (isIdent(w) && w != "const" && w != "volatile") {
      name = w;
      nameAt = i;
    }
  }
  // A name right after "::" belongs to a qualified declarator such as int Foo::count = 1, and one
  // equal to or after "operator" to an operator; neither gives a name.
  if (name.empty() || name == "operator" || (nameAt > 0 && (t[nameAt - 1] == "::" || t[nameAt - 1] == "operator"))) {
    return false;
  }
  bool constant = false;
  bool indirect = false;
  for (size_t k = start; k < nameAt; ++k) {
    constant = constant || t[k] == "constexpr";
    indirect = indirect || t[k] == "*" || t[k] == "&";
  }
  // Through a pointer or reference, only a const right before the name makes the declarator
  // constant: char* const p is, const char* p is not. Without one, any const before the name
  // counts, and constexpr always does.
  if (!constant && indirect) {
    constant = t[nameAt - 1] == "const";
  } else if (!constant) {
    for (size_t k = start; k < nameAt; ++k) constant = constant || t[k] == "const";
  }
  out = {name, constant && !function};
  return true;
}

// The declarators of a declaration from tokens[i]. Those after the first share its specifiers,
// so its constness.
void declarators(const Tokens& t, size_t i, std::vector<Declared>& out) {
  bool first = true;
  bool constant = false;
  while (i < t.size()) {
    Declared d;
    bool function = false;
    if (declarator(t, i, d, function)) {
      d.constant = d.constant || constant;
      out.push_back(d);
    }
    // Later declarators take the first one's constness, so const int a = 1, b = 2 marks b as well.
    if (first) constant = !out.empty() && out.back().constant;
    first = false;
    // A function ends the declaration at its first declarator. Otherwise the scan moves to the
    // next ',' outside bracket groups, so commas in an initialiser such as f(1, 2) start no
    // declarator.
    if (function) return;
    while (i < t.size() && t[i] != ",") i = t[i] == "(" || t[i] == "[" || t[i] == "{" ? skipGroup(t, i) : i + 1;
    if (i < t.size()) ++i;
  }
}

// The names one declaration at namespace scope gives, with enum bodies' enumerators in
// `enumerators`; `isStatic` tells whether it is declared static.
std::vector<Declared> declared(const Tokens& whole, const Tokens& enumerators, bool& isStatic) {
  std::vector<Declared> out;
  Tokens t = withoutPreamble(whole);
  isStatic = false;
  if (t.empty()) return out;
  for (const std::string& w : t) {
    // static counts only before the first '(', '=' or body placeholder, so one inside a parameter
    // list does not mark the declaration.
    if (w == "static") isStatic = true;
    if (w == "(" || w == "=" || w == "{}") break;
  }
  const std::string& first = t[0];
  // extern, friend and static_assert statements give no names.
  if (first == "extern" || first == "friend" || first == "static_assert") return out;
  if (first == "using") {
    // Only an alias, using X = ..., gives a name; using namespace and using std::swap do not.
    if (t.size() > 2 && isIdent(t[1]) && t[1] != "namespace" && t[2] == "=") out.push_back({t[1], false});
    return out;
  }
  if (first == "namespace") {
    if (t.size() > 2 && isIdent(t[1]) && t[2] == "=") out.push_back({t[1], false});
    return out;
  }
  // A function-pointer typedef names its type right after "( *"; any other gives its last
  // identifier, so typedef int Row[4] gives Row, since 4 is not an identifier.
  if (first == "typedef" && !isClassDefinition(t)) {
    for (size_t i = 0; i + 2 < t.size(); ++i) {
      if (t[i] == "(" && t[i + 1] == "*" && isIdent(t[i + 2])) {
        out.push_back({t[i + 2], false});
        return out;
      }
    }
    for (size_t i = t.size(); i-- > 0;) {
      if (isIdent(t[i])) {
        out.push_back({t[i], false});
        break;
      }
    }
    return out;
  }
  // A class or enum gives its name if it has one; typedef struct {} T and struct S {} s give T and
  // s through the declarators after the body placeholder. Only unscoped enums give their
  // enumerators, each marked constant.
  if (isClassDefinition(t)) {
    size_t i = 0;
    while (i < t.size() && !isClassKey(t[i])) ++i;
    bool isEnum = t[i] == "enum";
    ++i;
    bool scoped = false;
    if (isEnum && i < t.size() && (t[i] == "class" || t[i] == "struct")) {
      scoped = true;
      ++i;
    }
    if (i < t.size() && isIdent(t[i])) out.push_back({t[i], false});
    if (isEnum && !scoped) {
      for (const std::string& e : enumerators) out.push_back({e, true});
    }
    size_t body = i;
    while (body < t.size() && t[body] != "{}") ++body;
    if (body + 1 < t.size()) declarators(t, body + 1, out);
    return out;
  }
  declarators(t, 0, out);
  return out;
}

// The enumerators of an unscoped enum's body tokens.
Tokens enumeratorsOf(const Tokens& tokens, size_t open, size_t close) {
  Tokens names;
  bool expectName = true;
  // close is the index after the '}', so the loop stops before it. The first identifier after the
  // '{' or a ',' is an enumerator, and groups in initialisers are skipped, so {A = 1, B = (A <<
  // 2), C} gives A, B, C.
  for (size_t i = open + 1; i + 1 < close; ++i) {
    const std::string& w = tokens[i];
    if (w == "(" || w == "[" || w == "{") {
      i = skipGroup(tokens, i) - 1;
      continue;
    }
    if (w == ",") {
      expectName = true;
    } else if (expectName && isIdent(w)) {
      names.push_back(w);
      expectName = false;
    } else {
      expectName = false;
    }
  }
  return names;
}

}  // namespace

std::set<std::string> kxPrivateNames_of(std::string_view text) {
  std::set<std::string> names;
  std::string clean = cleanText(text, names);
  Tokens tokens = tokensOf(clean);
  // One entry per open namespace: true where its names are private (anonymous, or inside one).
  std::vector<bool> scopes;
  Tokens stmt;
  Tokens enumerators;
  // Records the statement's names when it sits in a private namespace, is static or is constant,
  // then starts a new statement.
  auto finish = [&] {
    bool isStatic = false;
    bool inPrivate = !scopes.empty() && scopes.back();
    for (const Declared& d : declared(stmt, enumerators, isStatic)) {
      if (inPrivate || isStatic || d.constant) names.insert(d.name);
    }
    stmt.clear();
    enumerators.clear();
  };
  size_t i = 0;
  while (i < tokens.size()) {
    const std::string& w = tokens[i];
    // Class, function and initialiser bodies are skipped whole below, so a '}' reached here closes
    // a namespace or extern block; a stray one is ignored once the stack is empty.
    if (w == "}") {
      if (!scopes.empty()) scopes.pop_back();
      stmt.clear();
      enumerators.clear();
      ++i;
    } else if (w == ";") {
      finish();
      ++i;
    } else if (w == "(" || w == "[") {
      size_t end = skipGroup(tokens, i);
      stmt.insert(stmt.end(), tokens.begin() + static_cast<std::ptrdiff_t>(i),
                  tokens.begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
    } else if (w == "{") {
      Tokens head = withoutPreamble(stmt);
      bool inPrivate = !scopes.empty() && scopes.back();
      size_t k = 0;
      if (k < head.size() && head[k] == "inline") ++k;
      if (k < head.size() && head[k] == "namespace") {
        // A namespace is private when it has no name, namespace being the head's last token, or
        // when it sits inside a private one; namespace a::b is named.
        scopes.push_back(k + 1 == head.size() || inPrivate);
        stmt.clear();
        ++i;
        continue;
      }
      // extern "C" reads as extern "" after cleaning, and its block keeps the enclosing privacy.
      if (head.size() == 2 && head[0] == "extern" && head[1] == "\"\"") {
        scopes.push_back(inPrivate);
        stmt.clear();
        ++i;
        continue;
      }
      size_t end = skipGroup(tokens, i);
      // A function definition has no ';' after its body, so its statement is finished here; a head
      // emptied by the preamble, such as TEST_F(a, b), gives nothing. Other bodies become the
      // placeholder and the statement runs on to its ';'.
      if (head.empty() || isFunctionHead(head)) {
        finish();
      } else {
        // Enumerators are taken for any enum, but declared uses them only for unscoped ones.
        if (isClassDefinition(head) && std::find(head.begin(), head.end(), "enum") != head.end()) {
          enumerators = enumeratorsOf(tokens, i, end);
        }
        stmt.push_back("{}");
      }
      i = end;
    } else {
      stmt.push_back(w);
      ++i;
    }
  }
  return names;
}

// Reports each name given by more than one labelled text, with the labels in input order, and the
// map orders the results by name. Each text adds a label to a name at most once, since
// kxPrivateNames_of returns a set.
std::map<std::string, std::vector<std::string>> kxPrivateNames_shared(
    const std::vector<std::pair<std::string, std::string>>& labelledTexts) {
  std::map<std::string, std::vector<std::string>> givers;
  for (const auto& [label, text] : labelledTexts) {
    for (const std::string& name : kxPrivateNames_of(text)) givers[name].push_back(label);
  }
  std::map<std::string, std::vector<std::string>> shared;
  for (auto& [name, labels] : givers) {
    if (labels.size() > 1) shared.emplace(name, std::move(labels));
  }
  return shared;
}
