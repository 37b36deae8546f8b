// Sets (or, for a null value, unsets) an environment variable for one scope and puts the old state
// back when the scope ends.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class kxTestScopedEnv {
 public:
  kxTestScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~kxTestScopedEnv() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  kxTestScopedEnv(const kxTestScopedEnv&) = delete;
  kxTestScopedEnv& operator=(const kxTestScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};
