// Free utility functions on plain zero-terminated byte texts: formatting, rounding, paths,
// environment references, sizes and natural-order comparison.
//
// Buffers: kxCu_fmt, kxCu_makePath (without an output), kxCu_sToUpper, kxCu_sToLower,
// kxCu_wcsToAscii and kxCu_asciiTowcs return a buffer of the calling thread that the thread's
// next call of the same function overwrites; callers never free it. Where a function takes an
// output buffer, the caller sizes it for the whole result.
#pragma once

#include <cstddef>
#include <cwchar>

#include "kxTypes.h"

// Size of the path buffers; paths of this length or more are refused where noted.
inline constexpr std::size_t kxCu_PathBufferSize = 1280;

// Formats into the calling thread's 8192-byte buffer, cut at 8191 bytes; a format error gives
// an empty text. The thread owns the buffer.
char* kxCu_fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats into buffer, which the caller sizes for the whole result. Null when buffer or format
// is null; otherwise returns buffer.
char* kxCu_sfmt(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A new object uid: the current time in seconds plus a counter, strictly increasing while the
// clock does not go back; thread-safe.
kxUid kxCu_genUniqueId();

// Nearest integer, halves away from zero; NaN gives 0, values beyond int are clamped.
int kxCu_round(double value);

// Decimal digits of value without its sign (0 has 1); never fails.
int kxCu_numberDigits(int value);

// Writes "<value> <unit>" into buffer (at least 32 bytes); does nothing for a null buffer.
void kxCu_formatByteSize(kxUInt64 size, char* buffer);

// Natural order (file2 before file10): negative, 0 or positive; null reads as an empty text.
int kxCu_alphaNumStringCompare(const char* left, const char* right);

// The system error number of the last failed call; never fails.
int kxCu_getLastError();

// Writes an empty text into buffer; does nothing for a null buffer.
void kxCu_getLastErrorString(char* buffer);

// Copies path into output and cuts it at its last separator (not at the first byte). Null when
// path or output is null; otherwise returns output. output may be path.
char* kxCu_extractPath(const char* path, char* output);

// The text after the last separator, pointing into path; "" (static) for a null path. Copied
// into output when output is given; output must not overlap path.
const char* kxCu_extractFileName(const char* path, char* output);

// Cuts path in place at its last '.' (not at the first byte). Returns path; null for null.
char* kxCu_cutFileExt(char* path);

// Copies the text after the last '.' (not the first byte) into output. False, output untouched,
// when there is no such '.' or an argument is null.
bool kxCu_extractExtension(const char* path, char* output);

// In place: backslashes become '/', then separator runs collapse. Returns path; null for null.
char* kxCu_fixDosPath(char* path);

// In place: separator runs ('/' or '\\') collapse into their first one. Returns path; null for
// null.
char* kxCu_fixPath(char* path);

// "directory/name" (name alone for an empty or null directory) with separators fixed, copied
// into output or, when output is null, into the thread's path buffer. Null for a null name or
// when the joined text would reach 1280 bytes: a cut path would name another file.
char* kxCu_makePath(const char* directory, const char* name, char* output);

// In place: ".//x" style prefixes ('.' and two of '/', '\\', ':') become "./". Returns path;
// null for null.
char* kxCu_fixRelativePath(char* path);

// Upper-case copy in the thread's 512-byte case buffer; texts of 512 bytes or more are cut at
// 511 bytes (case conversion keeps its meaning when cut). Null for null.
char* kxCu_sToUpper(const char* text);

// Lower-case copy, otherwise as kxCu_sToUpper.
char* kxCu_sToLower(const char* text);

// Expands a "$(NAME)" reference: output receives the text before it, the variable's value and
// the text after ")", separators fixed, and 1 is returned; without a complete reference the
// input is copied and 1 returned. An unset variable or a name longer than 100 bytes copies the
// input and returns -1. Null arguments return -1 and write nothing. output holds the whole result
// and does not overlap input.
int kxCu_expandEnvString(char* output, const char* input);

// The value of the first of TEMP, TMP, TMPDIR, XDG_RUNTIME_DIR that is set, an empty one counting
// as unset; "/tmp" when none is. The text belongs to the environment.
const char* kxCu_tempDirValue();

// kxCu_tempDirValue with one trailing '/' removed and separators fixed, written into output (at
// least 1280 bytes). Null for a null output or a value of 1280 bytes or more; otherwise returns
// output.
char* kxCu_getTempDir(char* output);

// wcstombs into the thread's 1024-byte buffer (at most 1023 bytes). Null for null or for a
// character the locale cannot convert.
char* kxCu_wcsToAscii(const wchar_t* text);

// mbstowcs into the thread's 1024-character buffer (at most 1023). Null for null or for an
// invalid multibyte sequence.
wchar_t* kxCu_asciiTowcs(const char* text);
