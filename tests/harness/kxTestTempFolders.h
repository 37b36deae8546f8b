// The temporary folders a whole-program test starts a program with, as TMPDIR names them (TEMP
// and TMP unset, XDG_RUNTIME_DIR a folder of the test's): missing, a file, read-only, an empty
// string (unset, so XDG_RUNTIME_DIR's folder is used), a real folder of 1,038 bytes and one of
// 4,075 bytes, whose names would pass the system's path limit. Each case tells the reason a
// program gives for refusing it, or the folder its temporaries go to; what the program made is
// read from the log of kxTestMadeLog.cpp.
//
// As root, a read-only folder is writable: the program then runs through setpriv without the
// capabilities that override modes, so that the folder is read-only to it as to any other user.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kxE2E.h"

struct kxTestTempCase {
  std::string name;
  // The value TMPDIR gets.
  std::string tmpdir;
  // Why the program refuses to start, after "is unusable: "; empty when it starts.
  std::string reason;
  // The folder the program's temporaries go to when it starts.
  std::string folder;
  // The words that run the program before its path (for the read-only case as root); none: it runs
  // itself.
  std::vector<std::string> runner;
  // The environment the program gets: the temporary-folder variables and the log of what it makes.
  std::vector<std::string> env;
  std::string madeLog;
};

// A real folder below root whose path is exactly length bytes long, made of names of up to 200
// bytes.
inline std::string kxTestTempCases_longFolder(const std::string& root, const char* name, std::size_t length) {
  std::string path = root + "/" + name;
  EXPECT_LT(path.size() + 2, length);
  while (length - path.size() > 202) path += "/" + std::string(200, 'd');
  path += "/" + std::string(length - path.size() - 1, 'e');
  std::filesystem::create_directories(path);
  return path;
}

// The table, laid out below root (which must exist).
inline std::vector<kxTestTempCase> kxTestTempCases_make(const std::string& root) {
  const std::string runtime = root + "/runtime", file = root + "/plain", readOnly = root + "/readonly";
  std::filesystem::create_directories(runtime);
  std::ofstream(file) << "not a folder";
  std::filesystem::create_directories(readOnly);
  chmod(readOnly.c_str(), 0555);
  const std::string unusable = "this process cannot write in it and search it";
  const std::string tooLong = "names made in it would reach the system's path limit of 4096 bytes";
  std::vector<kxTestTempCase> cases = {
      {"Missing", root + "/missing", "it does not exist", "", {}, {}, ""},
      {"AFile", file, "it is not a folder", "", {}, {}, ""},
      {"ReadOnly", readOnly, unusable, "", {}, {}, ""},
      {"Empty", "", "", runtime, {}, {}, ""},
      {"Long1038", kxTestTempCases_longFolder(root, "l1038", 1038), "", "", {}, {}, ""},
      {"Long4075", kxTestTempCases_longFolder(root, "l4075", 4075), tooLong, "", {}, {}, ""},
  };
  cases[4].folder = cases[4].tmpdir;
  for (kxTestTempCase& c : cases) {
    c.madeLog = root + "/made-" + c.name + ".txt";
    c.env = {"TEMP", "TMP", "TMPDIR=" + c.tmpdir, "XDG_RUNTIME_DIR=" + runtime, "LD_PRELOAD=" KX_TEST_MADE_LIB,
             "KX_TEST_MADE_LOG=" + c.madeLog};
    if (c.name == "ReadOnly" && geteuid() == 0) {
      c.runner = {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"};
    }
  }
  return cases;
}

// Starts the program for the case with the options given, its environment changed for the case
// after the options' own changes.
inline testing::AssertionResult kxTestTempCases_start(kxE2EProgram& program, const std::string& path,
                                                       const kxTestTempCase& c, kxE2EProgram::Options options) {
  options.env.insert(options.env.end(), c.env.begin(), c.env.end());
  if (c.runner.empty()) return program.start(path, options);
  options.args.insert(options.args.begin(), path);
  options.args.insert(options.args.begin(), c.runner.begin() + 1, c.runner.end());
  return program.start(c.runner.front(), options);
}

// Starts the program for the case in the folder own, its output and errors kept there under the
// case's name.
inline testing::AssertionResult kxTestTempCases_launch(kxE2EProgram& program, const std::string& own,
                                                        const std::string& path, const kxTestTempCase& c) {
  kxE2EProgram::Options options;
  options.folder = own;
  options.output = own + "/out-" + c.name + ".txt";
  options.errors = own + "/errors-" + c.name + ".txt";
  return kxTestTempCases_start(program, path, c, options);
}

// The paths the program made, in the order made.
inline std::vector<std::string> kxTestTempCases_made(const kxTestTempCase& c) {
  std::ifstream in(c.madeLog);
  std::vector<std::string> made;
  for (std::string line; std::getline(in, line);) made.push_back(line);
  return made;
}

// The line a program prints when it refuses the case's folder.
inline std::string kxTestTempCases_refusal(const std::string& program, const kxTestTempCase& c) {
  return program + ": the temporary folder \"" + c.tmpdir + "\" is unusable: " + c.reason + "\n";
}

// A refused case: the program ended with 1, said why in one line naming the folder, and made
// nothing.
inline void kxTestTempCases_expectRefused(kxE2EProgram& program, const std::string& name, const kxTestTempCase& c) {
  EXPECT_EQ(program.waitForExit(), 1) << program.output();
  EXPECT_EQ(program.errors(), kxTestTempCases_refusal(name, c));
  EXPECT_EQ(kxTestTempCases_made(c), std::vector<std::string>{});
}

// The made paths that lie outside the folder (the program's own folder and below).
inline std::vector<std::string> kxTestTempCases_madeOutside(const kxTestTempCase& c, const std::string& folder) {
  std::vector<std::string> outside;
  for (const std::string& path : kxTestTempCases_made(c)) {
    if (path.rfind(folder + "/", 0) != 0) outside.push_back(path);
  }
  return outside;
}

// The entries directly in the folder whose names start with the prefix.
inline std::vector<std::string> kxTestTempCases_named(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> found;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) found.push_back(name);
  }
  return found;
}
