// Whole-file helpers and a private folder for the tests of the text file formats.
#pragma once

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kxTestTempTree.h"
#include "kxBaseClass.h"

// A created object of class C, released with the wrapper.
template <class C>
struct kxUtilsTestObject {
  C* o = kxClassEngine<C>::construct(nullptr, true);
  kxUtilsTestObject() = default;
  ~kxUtilsTestObject() { kxOOP_release(o); }
  kxUtilsTestObject(const kxUtilsTestObject&) = delete;
  kxUtilsTestObject& operator=(const kxUtilsTestObject&) = delete;
};

inline void kxUtilsTest_write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string kxUtilsTest_read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names in a folder, "." and ".." left out.
inline std::vector<std::string> kxUtilsTest_list(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}
