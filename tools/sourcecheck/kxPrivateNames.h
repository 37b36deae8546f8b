// The names a C++ source keeps to itself: what it declares in an anonymous namespace, what it
// declares static or const at namespace scope, and the macros it defines and does not undefine.
// Sources of one folder are compiled in one batch, where such names meet; two sources that
// declare one name either fail to compile together or, worse, overload each other unseen.
//
// The scan reads the text, not the language: it knows comments, literals, preprocessor lines,
// namespaces and balanced brackets, skips every body, and takes the declared name from each
// declaration at namespace scope. Member definitions (X::f) and operators are not names of their
// own.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The file-private names of one source text.
std::set<std::string> kxPrivateNames_of(std::string_view text);

// The names given by more than one source: name -> the sources (their labels) that give it.
std::map<std::string, std::vector<std::string>> kxPrivateNames_shared(
    const std::vector<std::pair<std::string, std::string>>& labelledTexts);
