// A private folder for one test, made with mkdtemp and given as its resolved path, with helpers to
// lay out files, folders and links below it. The test's starting directory is restored and the
// folder removed (links as links, unreadable files included) when the tree goes.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class kxTestTempTree {
 public:
  kxTestTempTree() : kxTestTempTree(std::filesystem::temp_directory_path().string()) {}
  // A tree made in parent instead of the temporary folder.
  explicit kxTestTempTree(const std::string& parent) {
    std::string pattern = parent + "/kxdm-test-XXXXXX";
    if (mkdtemp(pattern.data())) {
      char* resolved = realpath(pattern.c_str(), nullptr);
      root_ = resolved ? resolved : pattern;
      std::free(resolved);
    }
    char* cwd = getcwd(nullptr, 0);
    if (cwd) start_ = cwd;
    std::free(cwd);
  }
  ~kxTestTempTree() {
    if (!start_.empty()) (void)!chdir(start_.c_str());
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  kxTestTempTree(const kxTestTempTree&) = delete;
  kxTestTempTree& operator=(const kxTestTempTree&) = delete;

  const std::string& root() const { return root_; }

  // The absolute path of a name below the root ("" gives the root).
  std::string path(const std::string& relative) const { return relative.empty() ? root_ : root_ + "/" + relative; }

  // Creates the folder and its parents.
  std::string folder(const std::string& relative) const {
    std::filesystem::create_directories(path(relative));
    return path(relative);
  }

  // Creates a file (and its folders) holding its own name.
  std::string file(const std::string& relative) const {
    const std::string p = path(relative);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    if (FILE* f = std::fopen(p.c_str(), "wb")) {
      std::fputs(relative.c_str(), f);
      std::fclose(f);
    }
    return p;
  }

  // Creates a symbolic link at relative that leads to target (taken as given).
  std::string link(const std::string& target, const std::string& relative) const {
    const std::string p = path(relative);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    (void)!symlink(target.c_str(), p.c_str());
    return p;
  }

  // True when something (a dangling link included) is at relative.
  bool has(const std::string& relative) const {
    struct stat info;
    return lstat(path(relative).c_str(), &info) == 0;
  }

 private:
  std::string root_;
  std::string start_;
};

// The sorted names in a folder, hidden ones too ("." and ".." left out); none when it does not open.
inline std::vector<std::string> kxTest_names(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code failed;
  for (std::filesystem::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
    names.push_back(it->path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The translation root of the whole test program: the engine takes its root once per process, so
// every test that loads translations writes its files below this one folder.
inline const kxTestTempTree& kxTest_translationRoot() {
  static const kxTestTempTree tree;
  return tree;
}
