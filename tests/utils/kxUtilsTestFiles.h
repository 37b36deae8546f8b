// Whole-file helpers and a private folder for the tests of the text file formats.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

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
