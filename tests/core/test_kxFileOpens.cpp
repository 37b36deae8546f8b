// How kxFile opens a name: a name the caller gives opens exactly as fopen opens it, whatever
// stands there; a name the framework chooses itself (kxFile_openOwnName) never writes through a
// link and never waits on a FIFO.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "kxFile.h"
#include "kxString.h"
#include "kxTestHangLimit.h"
#include "kxTestPreparedNames.h"
#include "kxTestTempTree.h"

namespace {

// What stands at the name, or behind the standard stream the name reaches.
enum class kxStdioSetup { StdoutPipe, StderrPipe, LinkToFile, DanglingLink, StdinPipe, FdOfPipe, FifoWithWriter };

struct kxStdioCase {
  const char* what;
  const char* mode;
  kxStdioSetup setup;
};

constexpr kxStdioCase kxStdio_cases[] = {
    {"/dev/stdout on a pipe", "w", kxStdioSetup::StdoutPipe},
    {"/dev/stderr on a pipe", "w", kxStdioSetup::StderrPipe},
    {"a link of the caller's to an existing file", "w", kxStdioSetup::LinkToFile},
    {"a link of the caller's to an existing file", "a", kxStdioSetup::LinkToFile},
    {"a dangling link", "w", kxStdioSetup::DanglingLink},
    {"/dev/stdin on a pipe", "r", kxStdioSetup::StdinPipe},
    {"/proc/self/fd/N of a pipe, as a process substitution gives", "r", kxStdioSetup::FdOfPipe},
    {"a FIFO with a writer", "r", kxStdioSetup::FifoWithWriter},
};

constexpr const char* kxStdio_oldText = "what the file held\n";
constexpr const char* kxStdio_input = "bytes that came down the pipe, longer than one small transfer\n";
constexpr const char* kxStdio_payload = "bytes the caller wrote, longer than one small transfer\n";
// A hang is told from a slow machine by the tests' common limit.
constexpr auto kxStdio_limitSeconds = static_cast<unsigned>(kxTestHangLimit.count());

// What an open did: whether it opened, and the bytes read through it (a reading mode) or found
// where its writes went.
struct kxStdioOutcome {
  bool opened = false;
  std::string bytes;
  bool operator==(const kxStdioOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const kxStdioOutcome& outcome) {
  return out << (outcome.opened ? "opened, " : "not opened, ") << '"' << outcome.bytes << '"';
}

// Opens the name with the mode one way, then reads everything into *got (a reading mode) or
// writes the payload, and closes; false when it did not open.
using kxStdioWay = bool (*)(const char* name, const char* mode, std::string* got);

bool throughFopen(const char* name, const char* mode, std::string* got) {
  FILE* handle = std::fopen(name, mode);
  if (!handle) return false;
  char piece[256];
  if (mode[0] == 'r') {
    for (size_t n; (n = std::fread(piece, 1, sizeof piece, handle)) > 0;) got->append(piece, n);
  } else {
    std::fputs(kxStdio_payload, handle);
  }
  std::fclose(handle);
  return true;
}

bool throughKxFile(const char* name, const char* mode, std::string* got) {
  kxFile* file = kxFile_ctor(nullptr, true);
  const bool opened = file && kxFile_openFile(file, name, mode);
  char piece[256];
  if (opened && mode[0] == 'r') {
    for (kxInt64 n; (n = kxBaseIO_readBytes(file, piece, sizeof piece)) > 0;)
      got->append(piece, static_cast<size_t>(n));
  } else if (opened) {
    kxBaseIO_writeBytes(file, kxStdio_payload, static_cast<kxInt64>(std::strlen(kxStdio_payload)));
  }
  kxOOP_release(file);
  return opened;
}

std::string stdioContentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<nothing there>";
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string stdioDrain(int fd) {
  std::string bytes;
  char piece[256];
  for (ssize_t n; (n = read(fd, piece, sizeof piece)) > 0;) bytes.append(piece, static_cast<size_t>(n));
  return bytes;
}

bool stdioUsesPipe(kxStdioSetup setup) {
  return setup == kxStdioSetup::StdoutPipe || setup == kxStdioSetup::StderrPipe || setup == kxStdioSetup::StdinPipe ||
         setup == kxStdioSetup::FdOfPipe;
}

// One case run one way in a folder of its own: the name is prepared, a child opens it with a time
// limit, and what came through or arrived is collected.
class kxStdioRun {
 public:
  kxStdioRun(const kxStdioCase& c, std::string folder) : case_(c), folder_(std::move(folder)) {}
  ~kxStdioRun() {
    for (int fd : ends_) {
      if (fd >= 0) close(fd);
    }
  }
  kxStdioRun(const kxStdioRun&) = delete;
  kxStdioRun& operator=(const kxStdioRun&) = delete;

  kxStdioOutcome run(kxStdioWay way) {
    if (!prepare()) return {false, "<not prepared>"};
    const pid_t writer = case_.setup == kxStdioSetup::FifoWithWriter ? startFifoWriter() : -1;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) openInChild(way);
    closeEnd(1);
    int status = 0;
    const bool waited = child > 0 && waitpid(child, &status, 0) == child;
    if (writer > 0) {
      kill(writer, SIGKILL);
      waitpid(writer, nullptr, 0);
    }
    EXPECT_TRUE(waited && WIFEXITED(status)) << "the open hung or died, status " << status;
    return {waited && WIFEXITED(status) && WEXITSTATUS(status) == 0, arrived()};
  }

 private:
  std::string at(const char* name) const { return folder_ + "/" + name; }

  void closeEnd(int which) {
    if (ends_[which] >= 0) close(ends_[which]);
    ends_[which] = -1;
  }

  bool prepare() {
    if (mkdir(folder_.c_str(), 0700) != 0) return false;
    if (stdioUsesPipe(case_.setup) && pipe(ends_) != 0) return false;
    const bool feeds = case_.setup == kxStdioSetup::StdinPipe || case_.setup == kxStdioSetup::FdOfPipe;
    const auto inputSize = static_cast<ssize_t>(std::strlen(kxStdio_input));
    if (feeds && write(ends_[1], kxStdio_input, inputSize) != inputSize) return false;
    std::ofstream(at("victim"), std::ios::binary) << kxStdio_oldText;
    switch (case_.setup) {
      case kxStdioSetup::LinkToFile:
        return symlink(at("victim").c_str(), at("name").c_str()) == 0;
      case kxStdioSetup::DanglingLink:
        return symlink(at("missing").c_str(), at("name").c_str()) == 0;
      case kxStdioSetup::FifoWithWriter:
        return mkfifo(at("name").c_str(), 0600) == 0;
      default:
        return true;
    }
  }

  std::string name() const {
    switch (case_.setup) {
      case kxStdioSetup::StdoutPipe:
        return "/dev/stdout";
      case kxStdioSetup::StderrPipe:
        return "/dev/stderr";
      case kxStdioSetup::StdinPipe:
        return "/dev/stdin";
      case kxStdioSetup::FdOfPipe:
        return "/proc/self/fd/" + std::to_string(ends_[0]);
      default:
        return at("name");
    }
  }

  // A child that opens the FIFO for writing (waiting for a reader) and writes the input; the
  // caller ends it once the reader is done.
  pid_t startFifoWriter() const {
    const std::string fifo = at("name");
    std::fflush(nullptr);
    const pid_t writer = fork();
    if (writer == 0) {
      alarm(kxStdio_limitSeconds);
      const int fd = open(fifo.c_str(), O_WRONLY);
      const auto size = static_cast<ssize_t>(std::strlen(kxStdio_input));
      _exit(fd >= 0 && write(fd, kxStdio_input, size) == size ? 0 : 1);
    }
    return writer;
  }

  // Puts the pipe behind the standard stream the case names, opens and transfers, and ends with 0
  // when the name opened.
  [[noreturn]] void openInChild(kxStdioWay way) {
    alarm(kxStdio_limitSeconds);
    if (case_.setup == kxStdioSetup::StdoutPipe) dup2(ends_[1], STDOUT_FILENO);
    if (case_.setup == kxStdioSetup::StderrPipe) dup2(ends_[1], STDERR_FILENO);
    if (case_.setup == kxStdioSetup::StdinPipe) dup2(ends_[0], STDIN_FILENO);
    if (case_.setup != kxStdioSetup::FdOfPipe) closeEnd(0);
    closeEnd(1);
    std::string got;
    const bool opened = way(name().c_str(), case_.mode, &got);
    std::ofstream(at("got"), std::ios::binary) << got;
    _exit(opened ? 0 : 1);
  }

  std::string arrived() {
    if (case_.mode[0] == 'r') return stdioContentsOf(at("got"));
    switch (case_.setup) {
      case kxStdioSetup::StdoutPipe:
      case kxStdioSetup::StderrPipe:
        return stdioDrain(ends_[0]);
      case kxStdioSetup::LinkToFile:
        return stdioContentsOf(at("victim"));
      default:
        return stdioContentsOf(at("missing"));
    }
  }

  const kxStdioCase& case_;
  const std::string folder_;
  int ends_[2] = {-1, -1};
};

// Every case opens through kxFile as through fopen: the same result, the same bytes read, the same
// bytes where the writes went.
TEST(FileOpens, ANameTheCallerGivesOpensAsFopenOpensIt) {
  kxTestTempTree tree;
  int number = 0;
  for (const kxStdioCase& c : kxStdio_cases) {
    SCOPED_TRACE(std::string(c.what) + ", mode " + c.mode);
    const std::string folder = tree.path("case" + std::to_string(number++));
    const kxStdioOutcome byFopen = kxStdioRun(c, folder + "-fopen").run(throughFopen);
    const kxStdioOutcome byFile = kxStdioRun(c, folder + "-kxFile").run(throughKxFile);
    EXPECT_TRUE(byFopen.opened) << byFopen;
    EXPECT_EQ(byFile, byFopen);
  }
}

// A name the framework chooses: modes that create, truncate or append never go where a link leads
// (nor make a file where a dangling one points), reading and updating follow a link to a file, and
// no open waits on a FIFO or takes one, or a folder. fileExist never waits on a FIFO either.
TEST(FileOpens, AnOwnNameNeverWritesThroughALinkNorWaitsOnAFifo) {
  kxTestTempTree tree;
  kxFile* file = kxFile_ctor(nullptr, true);
  kxTestPrepared_forEach(tree.path("name"), "", tree.path("victims"), [&](auto& c, const std::string& path) {
    const bool linkToFile = c.kind == kxTestPrepared::LinkToFile;
    for (const char* mode : {"w", "wb+", "a", "wbx", "r", "r+"}) {
      SCOPED_TRACE(mode);
      const bool opens = linkToFile && mode[0] == 'r';
      EXPECT_TRUE(kxTestPrepared_inChildWithin(
        [&] { return kxFile_openOwnName(file, path.c_str(), mode) == opens; }));
    }
    EXPECT_TRUE(kxTestPrepared_inChildWithin([&] {
      return kxFile_fileExist(path.c_str()) == (c.kind != kxTestPrepared::DanglingLink);
    }));
  });
  // A device is still a file to write to, and the name stays with a device that did not open.
  EXPECT_TRUE(kxFile_openOwnName(file, "/dev/null", "w"));
  const std::string missing = tree.path("missing/file");
  EXPECT_FALSE(kxFile_openOwnName(file, missing.c_str(), "r"));
  EXPECT_FALSE(kxBaseIO_isOpen(file));
  EXPECT_EQ(kxString_get(kxFile_getFileName(file)), missing);
  EXPECT_FALSE(kxFile_openOwnName(nullptr, "/dev/null", "w"));
  kxOOP_release(file);
}

}  // namespace
