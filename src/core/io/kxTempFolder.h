// The temporary folder every program of the framework writes its temporaries in, and whether it
// can: one rule for all of them, so that no program writes anywhere else. Its path has no length
// limit of its own; names made below it are bounded by the system's path limit (PATH_MAX).
#pragma once

#include <climits>
#include <cstddef>
#include <string>

// The longest text a caller appends to a name kxFile::tmpFile hands out.
inline constexpr std::size_t kxTempFolder_SuffixMax = 32;

// The longest name the framework makes below the temporary folder: "/kx-" and six characters
// (the private folder), "/kx" and 32 hexadecimal digits (a temporary name) and a suffix.
inline constexpr std::size_t kxTempFolder_LongestOwnName = 10 + 35 + kxTempFolder_SuffixMax;

// The first of TEMP, TMP, TMPDIR, XDG_RUNTIME_DIR that is set and not empty ("/tmp" when none
// is), one trailing '/' removed (not from "/"), separators fixed.
std::string kxTempFolder_path();

// Why the folder cannot take names of up to longest bytes below it (missing, not a folder, not
// writable and searchable by this process, full, or a name would reach PATH_MAX); empty when it
// can.
std::string kxTempFolder_whyUnusable(const std::string& folder, std::size_t longest);

// The start-up failure line, "<program>: the temporary folder "<path>" is unusable: <reason>"
// and a line feed, for kxTempFolder_path; empty when that folder is usable.
std::string kxTempFolder_failureLine(const char* program, std::size_t longest);
