/*
 * Implements the kxCu text, path, number and environment helpers. Functions that return an
 * internal buffer use thread_local storage, so threads never share a result. The path functions
 * find cut points through lastCutPoint with a separator or dot predicate, and clean separators
 * through collapseSeparators. Natural-order comparison walks both texts, comparing runs of digits
 * by value through compareDigitRuns and other bytes one at a time.
 */
#include "kxCu.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace {

constexpr std::size_t kxCu_FmtBufferSize = 8192;
constexpr std::size_t kxCu_CaseBufferSize = 512;
constexpr std::size_t kxCu_ConvBufferSize = 1024;
constexpr std::size_t kxCu_EnvNameMax = 100;

// Module buffers are per thread: a worker thread calling them cannot clobber the main thread's
// result.
thread_local char pathBuffer[kxCu_PathBufferSize];
thread_local char uprstr[kxCu_CaseBufferSize];
thread_local char asciiBuffer[kxCu_ConvBufferSize];
thread_local wchar_t wideBuffer[kxCu_ConvBufferSize];

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Separators of the functions that look for a path's last component.
bool isComponentSeparator(char c) { return c == '/' || c == '\\' || c == ':'; }

// Separators that the fixing functions collapse.
bool isFixSeparator(char c) { return c == '/' || c == '\\'; }

bool isDot(char c) { return c == '.'; }

// Index of the last matching byte at positions len-1 down to 1; 0 when none, since a match in the
// first byte (a root or a hidden file's dot) is never a cut point.
std::size_t lastCutPoint(const char* text, std::size_t len, bool (*match)(char)) {
  // Counts i down from len-1 and stops before index 0. For "a/b/c" (len 5) it finds index 3.
  for (std::size_t i = len; i-- > 1;) {
    if (match(text[i])) return i;
  }
  return 0;
}

// Copies with memmove so that in-place calls stay defined.
void copyText(char* output, const char* text) { std::memmove(output, text, std::strlen(text) + 1); }

char* collapseSeparators(char* path) {
  char* out = path;
  for (const char* in = path; *in; ++in) {
    // Drops a separator whose predecessor in the output is also a separator, so "a//\\b" becomes
    // "a/b", keeping the first of the run. Reading ahead of writing lets this work in place.
    if (isFixSeparator(*in) && out > path && isFixSeparator(out[-1])) continue;
    *out++ = *in;
  }
  *out = '\0';
  return path;
}

// Compares two digit runs by value without converting them, so runs of any length are exact;
// advances both positions past their runs.
int compareDigitRuns(const char*& left, const char*& right) {
  while (*left == '0') ++left;
  while (*right == '0') ++right;
  const char* leftStart = left;
  const char* rightStart = right;
  while (isDigit(*left)) ++left;
  while (isDigit(*right)) ++right;
  const std::size_t leftLen = static_cast<std::size_t>(left - leftStart);
  const std::size_t rightLen = static_cast<std::size_t>(right - rightStart);
  // With leading zeros skipped, the longer run has the larger value. For "2" against "10", the
  // lengths 1 and 2 give -1; "007" against "7" gives equal runs of length 1.
  if (leftLen != rightLen) return leftLen < rightLen ? -1 : 1;
  // Equal lengths let a byte comparison of the digits decide by value.
  const int order = std::memcmp(leftStart, rightStart, leftLen);
  return (order > 0) - (order < 0);
}

template <typename Convert>
char* convertCase(const char* text, Convert convert) {
  if (!text) return nullptr;
  std::size_t i = 0;
  // Stops at 511 bytes so the terminator always fits in the 512-byte buffer.
  for (; text[i] && i < kxCu_CaseBufferSize - 1; ++i) {
    uprstr[i] = static_cast<char>(convert(static_cast<unsigned char>(text[i])));
  }
  uprstr[i] = '\0';
  return uprstr;
}

// Writes the text before the reference, the value and the text after ")", then fixes separators.
void writeExpansion(char* output, const char* input, const char* open, const char* close, const char* value) {
  const std::size_t prefixLen = static_cast<std::size_t>(open - input);
  const std::size_t valueLen = std::strlen(value);
  std::memcpy(output, input, prefixLen);
  std::memcpy(output + prefixLen, value, valueLen);
  std::strcpy(output + prefixLen + valueLen, close + 1);
  // Fixing separators here also turns backslashes in the variable's value into '/'.
  kxCu_fixDosPath(output);
}

}  // namespace

char* kxCu_fmt(const char* format, ...) {
  thread_local char buffer[kxCu_FmtBufferSize];
  // Formatted apart first: callers may pass this thread's previous result as an argument.
  char formatted[kxCu_FmtBufferSize];
  formatted[0] = '\0';
  if (format) {
    va_list args;
    va_start(args, format);
    if (std::vsnprintf(formatted, sizeof formatted, format, args) < 0) formatted[0] = '\0';
    va_end(args);
  }
  // Copied after formatting is complete, so a format argument that is this thread's previous
  // result is read before the buffer is overwritten.
  copyText(buffer, formatted);
  return buffer;
}

char* kxCu_sfmt(char* buffer, const char* format, ...) {
  if (!buffer || !format) return nullptr;
  va_list args;
  va_start(args, format);
  std::vsprintf(buffer, format, args);
  va_end(args);
  return buffer;
}

kxUid kxCu_genUniqueId() {
  static std::mutex lock;
  static kxUInt32 counter = 0;
  std::lock_guard<std::mutex> guard(lock);
  ++counter;
  // Adding the counter keeps calls within the same second distinct: the first and second calls at
  // time t give t+1 and t+2.
  return static_cast<kxUid>(time(nullptr)) + counter;
}

int kxCu_round(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  // Rounds first and then clamps against the int limits, so the final cast never sees an
  // out-of-range value.
  if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(rounded);
}

int kxCu_numberDigits(int value) {
  // The magnitude in unsigned arithmetic, so INT_MIN does not overflow.
  const unsigned bits = static_cast<unsigned>(value);
  // Negating in unsigned arithmetic gives INT_MIN the magnitude 2147483648, which has 10 digits.
  unsigned magnitude = value < 0 ? 0u - bits : bits;
  int digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}

void kxCu_formatByteSize(kxUInt64 size, char* buffer) {
  struct Unit {
    kxUInt64 below;  // 0: no upper bound
    int shift;
    const char* name;
  };
  static const Unit units[] = {{1ull << 20, 0, "KB"}, {1ull << 30, 10, "MB"}, {1ull << 40, 20, "GB"}, {0, 30, "TB"}};
  if (!buffer) return;
  // Sizes up to exactly 1024 are shown in bytes, for example "1024.00 byte".
  if (size <= 1024) {
    std::snprintf(buffer, 32, "%.02lf %s", static_cast<double>(size), "byte");
    return;
  }
  const Unit* unit = units;
  while (unit->below != 0 && size >= unit->below) ++unit;
  // The shift drops low bits before dividing, so the fraction never shows a remainder below 1 <<
  // shift.
  const double scaled = static_cast<double>(size >> unit->shift) / 1024.0;
  std::snprintf(buffer, 32, "%.02lf %s", scaled, unit->name);
}

int kxCu_alphaNumStringCompare(const char* left, const char* right) {
  const char* l = left ? left : "";
  const char* r = right ? right : "";
  for (;;) {
    // A text that ends first sorts first, and equal texts give 0.
    if (!*l) return *r ? -1 : 0;
    if (!*r) return 1;
    const bool leftDigit = isDigit(*l);
    const bool rightDigit = isDigit(*r);
    if (leftDigit && rightDigit) {
      const int order = compareDigitRuns(l, r);
      if (order != 0) return order;
      // Equal digit runs leave both positions just past their runs, and comparison continues with
      // the next bytes.
      continue;
    }
    // Where only one side is a digit, the digit sorts first.
    if (leftDigit != rightDigit) return leftDigit ? -1 : 1;
    // Other bytes compare as signed chars, so bytes of 128 or more sort before ASCII.
    if (*l != *r) return static_cast<signed char>(*l) - static_cast<signed char>(*r);
    ++l;
    ++r;
  }
}

int kxCu_getLastError() { return errno; }

void kxCu_getLastErrorString(char* buffer) {
  if (buffer) buffer[0] = '\0';
}

char* kxCu_extractPath(const char* path, char* output) {
  if (!path || !output) return nullptr;
  const std::size_t len = std::strlen(path);
  const std::size_t cut = lastCutPoint(path, len, isComponentSeparator);
  // Without a separator past the first byte, the whole path is kept. "dir/file" gives "dir", while
  // "/file" stays "/file".
  const std::size_t keep = cut ? cut : len;
  std::memmove(output, path, keep);
  output[keep] = '\0';
  return output;
}

const char* kxCu_extractFileName(const char* path, char* output) {
  const char* name = "";
  if (path) {
    const std::size_t cut = lastCutPoint(path, std::strlen(path), isComponentSeparator);
    // "dir/file" yields "file"; a path without a separator past the first byte is returned whole.
    name = cut ? path + cut + 1 : path;
  }
  if (output) copyText(output, name);
  return name;
}

char* kxCu_cutFileExt(char* path) {
  if (!path) return nullptr;
  const std::size_t cut = lastCutPoint(path, std::strlen(path), isDot);
  // "a.tar.gz" becomes "a.tar", while ".bashrc" stays unchanged because a dot at the first byte is
  // never a cut point.
  if (cut) path[cut] = '\0';
  return path;
}

bool kxCu_extractExtension(const char* path, char* output) {
  if (!path || !output) return false;
  const std::size_t cut = lastCutPoint(path, std::strlen(path), isDot);
  if (!cut) return false;
  copyText(output, path + cut + 1);
  return true;
}

char* kxCu_fixDosPath(char* path) {
  if (!path) return nullptr;
  for (char* p = path; *p; ++p) {
    if (*p == '\\') *p = '/';
  }
  return collapseSeparators(path);
}

char* kxCu_fixPath(char* path) { return path ? collapseSeparators(path) : nullptr; }

char* kxCu_makePath(const char* directory, const char* name, char* output) {
  if (!name) return nullptr;
  char joined[kxCu_PathBufferSize];
  // An empty directory joins nothing, so no leading '/' appears.
  const int len = (directory && *directory) ? std::snprintf(joined, sizeof joined, "%s/%s", directory, name)
                                            : std::snprintf(joined, sizeof joined, "%s", name);
  // A negative result is a format error, and a result of sizeof joined or more means the text was
  // cut; both are refused.
  if (len < 0 || static_cast<std::size_t>(len) >= sizeof joined) return nullptr;
  kxCu_fixDosPath(joined);
  char* target = output ? output : pathBuffer;
  copyText(target, joined);
  return target;
}

char* kxCu_fixRelativePath(char* path) {
  if (!path) return nullptr;
  // The separator tests short-circuit on the terminator, so texts shorter than 3 bytes stop here.
  if (path[0] == '.' && isComponentSeparator(path[1]) && isComponentSeparator(path[2])) {
    path[1] = '/';
    // Shifts the rest of the text one byte left over the second separator, so ".//x" becomes
    // "./x".
    copyText(path + 2, path + 3);
  }
  return path;
}

char* kxCu_sToUpper(const char* text) {
  return convertCase(text, [](unsigned char c) { return std::toupper(c); });
}

char* kxCu_sToLower(const char* text) {
  return convertCase(text, [](unsigned char c) { return std::tolower(c); });
}

int kxCu_expandEnvString(char* output, const char* input) {
  if (!output || !input) return -1;
  // Only the first "$(" is looked at, so at most one reference is expanded per call.
  const char* open = std::strstr(input, "$(");
  // The search for ')' starts after "$(", so in "$()" the name is empty.
  const char* close = open ? std::strchr(open + 2, ')') : nullptr;
  if (!close) {
    copyText(output, input);
    return 1;
  }
  const std::size_t nameLen = static_cast<std::size_t>(close - (open + 2));
  char name[kxCu_EnvNameMax + 1];
  const char* value = nullptr;
  if (nameLen <= kxCu_EnvNameMax) {
    std::memcpy(name, open + 2, nameLen);
    name[nameLen] = '\0';
    value = std::getenv(name);
  }
  if (!value) {
    copyText(output, input);
    return -1;
  }
  // For example, "$(HOME)/x" with HOME set to "/h" becomes "/h/x".
  writeExpansion(output, input, open, close, value);
  return 1;
}

const char* kxCu_tempDirValue() {
  static const char* const names[] = {"TEMP", "TMP", "TMPDIR", "XDG_RUNTIME_DIR"};
  for (const char* name : names) {
    // An empty value counts as unset, as the C library and mktemp treat it.
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "/tmp";
}

char* kxCu_getTempDir(char* output) {
  if (!output) return nullptr;
  const char* value = kxCu_tempDirValue();
  const std::size_t len = std::strlen(value);
  // A value that would not fit in a path buffer together with its terminator is refused instead of
  // being cut.
  if (len >= kxCu_PathBufferSize) return nullptr;
  std::memcpy(output, value, len + 1);
  // Only one trailing '/' is removed: "/tmp/" becomes "/tmp".
  if (len > 0 && output[len - 1] == '/') output[len - 1] = '\0';
  return kxCu_fixDosPath(output);
}

char* kxCu_wcsToAscii(const wchar_t* text) {
  if (!text) return nullptr;
  const std::size_t len = std::wcstombs(asciiBuffer, text, kxCu_ConvBufferSize - 1);
  // wcstombs returns (size_t)-1 for a character it cannot convert; otherwise it returns the byte
  // count, at most 1023 here, so the terminator fits.
  if (len == static_cast<std::size_t>(-1)) return nullptr;
  asciiBuffer[len] = '\0';
  return asciiBuffer;
}

wchar_t* kxCu_asciiTowcs(const char* text) {
  if (!text) return nullptr;
  const std::size_t len = std::mbstowcs(wideBuffer, text, kxCu_ConvBufferSize - 1);
  // mbstowcs signals an invalid sequence with (size_t)-1; otherwise the count leaves room for the
  // terminator at index 1023 or below.
  if (len == static_cast<std::size_t>(-1)) return nullptr;
  wideBuffer[len] = L'\0';
  return wideBuffer;
}
