// kxprivatenames <stamp> <groups>: fails, naming the sources, when two sources compiled together
// keep a name of the same spelling to themselves (kxPrivateNames.h); touches the stamp when no
// group has any. Each line of the groups file lists the sources of one program's or library's
// folder, separated by ";".
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kxPrivateNames.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kxprivatenames <stamp> <groups>\n");
    return 2;
  }
  std::ifstream groups(argv[2]);
  if (!groups) {
    std::fprintf(stderr, "kxprivatenames: cannot read %s\n", argv[2]);
    return 2;
  }
  int shared = 0;
  for (std::string line; std::getline(groups, line);) {
    std::vector<std::pair<std::string, std::string>> sources;
    std::string folder;
    std::istringstream paths(line);
    for (std::string path; std::getline(paths, path, ';');) {
      if (path.empty()) continue;
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "kxprivatenames: cannot read %s\n", path.c_str());
        return 2;
      }
      std::ostringstream text;
      text << in.rdbuf();
      folder = fs::path(path).parent_path().string();
      sources.emplace_back(fs::path(path).filename().string(), text.str());
    }
    for (const auto& [name, labels] : kxPrivateNames_shared(sources)) {
      std::string list;
      for (const std::string& label : labels) list += (list.empty() ? "" : ", ") + label;
      std::fprintf(stderr, "%s: %s is private to each of %s\n", folder.c_str(), name.c_str(), list.c_str());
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
