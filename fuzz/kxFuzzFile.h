// For readers that only read files: the input written to a temporary file of this process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "kxFile.h"

// The path of the process's temporary file now holding the bytes; null when it cannot be written.
inline const char* kxFuzz_writeFile(const uint8_t* data, size_t size) {
  static char path[kxFile_TmpNameSize];
  static const bool named = kxFile_tmpFile(path);
  FILE* file = named ? std::fopen(path, "wb") : nullptr;
  if (!file) return nullptr;
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);
  return path;
}
