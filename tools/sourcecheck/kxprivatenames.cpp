// kxprivatenames <stamp> <folder>...: fails, naming the sources, when two sources of one folder
// keep a name of the same spelling to themselves (kxPrivateNames.h); touches the stamp when no
// folder has any.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kxPrivateNames.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kxprivatenames <stamp> <folder>...\n");
    return 2;
  }
  int shared = 0;
  for (int a = 2; a < argc; ++a) {
    std::vector<std::pair<std::string, std::string>> sources;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[a], error)) {
      if (entry.path().extension() != ".cpp") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      sources.emplace_back(entry.path().filename().string(), text.str());
    }
    std::sort(sources.begin(), sources.end());
    if (error) {
      std::fprintf(stderr, "kxprivatenames: cannot read %s: %s\n", argv[a], error.message().c_str());
      return 2;
    }
    for (const auto& [name, labels] : kxPrivateNames_shared(sources)) {
      std::string list;
      for (const std::string& label : labels) list += (list.empty() ? "" : ", ") + label;
      std::fprintf(stderr, "%s: %s is private to each of %s\n", argv[a], name.c_str(), list.c_str());
      ++shared;
    }
  }
  if (shared > 0) {
    std::fprintf(stderr,
                 "The sources of a folder are compiled together: give each file-private name above a "
                 "spelling of its own.\n");
    return 1;
  }
  std::ofstream(argv[1]).put('\n');
  return 0;
}
