#include "kxLc.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "kxNamedFile.h"

namespace {

constexpr size_t kxLc_lineSize = 2048;
constexpr size_t kxLc_contextSize = 256;

// Guards the file, the flag and the output streams so that entries of different threads never
// interleave.
std::mutex kxLc_lock;
FILE* flog = nullptr;
kxByte kxLc_enabled = 1;
// Whether standard error has heard that the log file could not be used.
bool kxLc_refusalSaid = false;

using kxLc_Line = char[kxLc_lineSize];

// Caller holds kxLc_lock.
void kxLc_writeEntry(const char* text) {
  printf("%s: %s", "kxog", text);
  fflush(stdout);
  if (flog != nullptr) {
    fprintf(flog, "%s: %s", "kxog", text);
    fflush(flog);
  }
}

void kxLc_format(kxLc_Line& line, const char* format, va_list args) {
  if (vsnprintf(line, sizeof(line), format, args) < 0) {
    line[0] = '\0';
  }
}

// strtol rather than atoi: same value for sane input, no undefined behaviour for huge numbers.
int kxLc_parseLevel(const char* text) {
  const long value = strtol(text, nullptr, 10);
  if (value > INT_MAX) {
    return INT_MAX;
  }
  return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

bool kxLc_contextWanted(const char* context) {
  const char* filter = getenv("kx_debug_ctx");
  return filter == nullptr || filter[0] == '\0' || strstr(filter, context) != nullptr;
}

bool kxLc_levelWanted(int level) {
  const int debugLevel = kxLc_getDebugLevel();
  return debugLevel > 0 && debugLevel >= level;
}

const char* kxLc_cutContext(char (&dst)[kxLc_contextSize], const char* context) {
  const size_t len = strnlen(context, kxLc_contextSize - 1);
  memcpy(dst, context, len);
  dst[len] = '\0';
  return dst;
}

// Caller holds kxLc_lock.
void kxLc_writeCtxEntry(const char* context, const char* format, va_list args) {
  kxLc_Line message;
  kxLc_format(message, format, args);
  if (context == nullptr) {
    kxLc_writeEntry(message);
    return;
  }
  kxLc_Line entry;
  if (snprintf(entry, sizeof(entry), "%s::%s", context, message) < 0) {
    entry[0] = '\0';
  }
  kxLc_writeEntry(entry);
}

// The log file truncated, or null: a link at its name is never followed and a FIFO never waited
// for, as anyone who can write the current folder may have put either there. Standard error
// hears of the first refusal. Caller holds kxLc_lock.
FILE* kxLc_openFile(const char* path) {
  const int fd = kxNamedFile_open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666, kxNamedFileKinds::Regular);
  FILE* file = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (file) return file;
  const int error = errno;
  if (fd >= 0) close(fd);
  if (!kxLc_refusalSaid) {
    const char* kind = kxNamedFile_oddKind(path);
    fprintf(stderr, "kxog: log file %s: %s%s; logging to standard output only\n", path, kind ? kind : strerror(error),
            kind ? " stands at that name" : "");
    fflush(stderr);
  }
  kxLc_refusalSaid = true;
  return nullptr;
}

}  // namespace

bool kxLc_openLogFile(const char* path) {
  const std::lock_guard<std::mutex> guard(kxLc_lock);
  if (flog != nullptr) {
    return true;
  }
  if (path == nullptr) {
    return false;
  }
  flog = kxLc_openFile(path);
  return flog != nullptr;
}

void kxLc_closeLogFile() {
  const std::lock_guard<std::mutex> guard(kxLc_lock);
  if (flog != nullptr) {
    fclose(flog);
    flog = nullptr;
  }
}

kxByte kxLc_onOff(kxByte enabled) {
  const std::lock_guard<std::mutex> guard(kxLc_lock);
  const kxByte previous = kxLc_enabled;
  kxLc_enabled = enabled;
  return previous;
}

int kxLc_getDebugLevel() {
  const char* value = getenv("kx_debug_level");
  return value != nullptr ? kxLc_parseLevel(value) : 1;
}

void kxLc_log(const char* format, ...) {
  if (format == nullptr) {
    return;
  }
  const std::lock_guard<std::mutex> guard(kxLc_lock);
  if (kxLc_enabled == 0) {
    return;
  }
  kxLc_Line message;
  va_list args;
  va_start(args, format);
  kxLc_format(message, format, args);
  va_end(args);
  kxLc_writeEntry(message);
}

int kxLc_log_writeLog(const char* text) {
  if (text == nullptr) {
    return 0;
  }
  const std::lock_guard<std::mutex> guard(kxLc_lock);
  kxLc_writeEntry(text);
  return 0;
}

void kxLc_ctxLog(const char* context, int level, const char* format, ...) {
  if (format == nullptr) {
    return;
  }
  const std::lock_guard<std::mutex> guard(kxLc_lock);
  if (kxLc_enabled == 0) {
    return;
  }
  char ctxBuf[kxLc_contextSize];
  const char* ctx = context != nullptr ? kxLc_cutContext(ctxBuf, context) : nullptr;
  if ((ctx != nullptr && !kxLc_contextWanted(ctx)) || !kxLc_levelWanted(level)) {
    return;
  }
  va_list args;
  va_start(args, format);
  kxLc_writeCtxEntry(ctx, format, args);
  va_end(args);
}
