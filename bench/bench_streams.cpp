// kxDataStream against its peers: writing and then reading 10 MB of 32-bit integers through a
// data stream over a kxFile and over a kxBuffer; the same big-endian bytes with fwrite/fread, one
// call per value and one call for the whole block; and with memcpy, one value at a time, into and
// out of a std::vector<char>. Prints each time (best of several rounds) and the ratios of the
// file stream to per-value stdio and of the memory stream to per-value memcpy.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "kxBuffer.h"
#include "kxDataStream.h"
#include "kxFile.h"

namespace {

constexpr int kValues = 10 * 1024 * 1024 / 4;
constexpr int kRounds = 5;

using Clock = std::chrono::steady_clock;

// Makes the value opaque to the optimiser, as benchmark::DoNotOptimize does: the per-value
// baselines then move and test each value on its own instead of as one vectorised block.
template <class T>
inline void keep(T& value) {
  asm volatile("" : "+r"(value) : : "memory");
}

struct Times {
  double write = 1e9;
  double read = 1e9;
};

// Runs write then read kRounds times, keeping the best of each; false when a round failed.
bool measure(Times& times, const std::function<bool()>& write, const std::function<bool()>& read) {
  for (int round = 0; round < kRounds; ++round) {
    auto start = Clock::now();
    if (!write()) return false;
    auto written = Clock::now();
    if (!read()) return false;
    auto done = Clock::now();
    times.write = std::min(times.write, std::chrono::duration<double>(written - start).count());
    times.read = std::min(times.read, std::chrono::duration<double>(done - written).count());
  }
  return true;
}

bool streamWrite(kxDataStream* stream) {
  if (!kxBaseStream_goToBegin(stream)) return false;
  for (kxInt32 i = 0; i < kValues; ++i) {
    if (!kxDataStream_writeInt(stream, i)) return false;
  }
  return true;
}

bool streamRead(kxDataStream* stream) {
  if (!kxBaseStream_goToBegin(stream)) return false;
  kxInt32 value = 0;
  for (kxInt32 i = 0; i < kValues; ++i) {
    if (!kxDataStream_readInt(stream, &value) || value != i) return false;
  }
  return true;
}

bool measureFileStream(Times& times, const char* path) {
  kxFile* file = kxFile_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  kxBaseStream_setIO(stream, file);
  bool ok = kxFile_openFile(file, path, "w+bx") &&
            measure(
                times, [&] { return streamWrite(stream); }, [&] { return streamRead(stream); });
  kxOOP_release(stream);
  kxOOP_release(file);
  return ok;
}

// Every round writes into a fresh array, as a serializer would.
bool measureBufferStream(Times& times) {
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  kxByteArray* array = nullptr;
  auto write = [&] {
    kxOOP_release(array);
    array = kxByteArray_ctor(nullptr, true);
    kxBaseStream_setByteArray(stream, array);
    return streamWrite(stream);
  };
  bool ok = measure(times, write, [&] { return streamRead(stream); });
  kxOOP_release(stream);
  kxOOP_release(array);
  return ok;
}

bool measureStdioPerValue(Times& times, const char* path) {
  FILE* f = std::fopen(path, "w+b");
  if (!f) return false;
  auto write = [&] {
    std::rewind(f);
    for (kxInt32 i = 0; i < kValues; ++i) {
      kxUInt32 bytes = __builtin_bswap32(static_cast<kxUInt32>(i));
      if (std::fwrite(&bytes, 4, 1, f) != 1) return false;
    }
    return true;
  };
  auto read = [&] {
    std::rewind(f);
    kxUInt32 bytes = 0;
    for (kxInt32 i = 0; i < kValues; ++i) {
      if (std::fread(&bytes, 4, 1, f) != 1 || static_cast<kxInt32>(__builtin_bswap32(bytes)) != i) return false;
    }
    return true;
  };
  bool ok = measure(times, write, read);
  std::fclose(f);
  return ok;
}

bool measureStdioBlock(Times& times, const char* path) {
  FILE* f = std::fopen(path, "w+b");
  if (!f) return false;
  std::vector<kxUInt32> block(kValues);
  auto write = [&] {
    std::rewind(f);
    for (kxInt32 i = 0; i < kValues; ++i) block[i] = __builtin_bswap32(static_cast<kxUInt32>(i));
    return std::fwrite(block.data(), 4, block.size(), f) == block.size();
  };
  auto read = [&] {
    std::rewind(f);
    if (std::fread(block.data(), 4, block.size(), f) != block.size()) return false;
    for (kxInt32 i = 0; i < kValues; ++i) {
      if (static_cast<kxInt32>(__builtin_bswap32(block[i])) != i) return false;
    }
    return true;
  };
  bool ok = measure(times, write, read);
  std::fclose(f);
  return ok;
}

// Every round appends to a fresh vector, as the memory stream writes into a fresh array.
bool measureMemcpyPerValue(Times& times) {
  std::vector<char> bytes;
  auto write = [&] {
    bytes = std::vector<char>();
    for (kxInt32 i = 0; i < kValues; ++i) {
      kxUInt32 value = __builtin_bswap32(static_cast<kxUInt32>(i));
      size_t at = bytes.size();
      bytes.resize(at + 4);
      std::memcpy(bytes.data() + at, &value, 4);
      keep(at);
    }
    return true;
  };
  auto read = [&] {
    size_t at = 0;
    for (kxInt32 i = 0; i < kValues; ++i) {
      kxUInt32 value = 0;
      if (at + 4 > bytes.size()) return false;
      std::memcpy(&value, bytes.data() + at, 4);
      keep(value);
      at += 4;
      if (static_cast<kxInt32>(__builtin_bswap32(value)) != i) return false;
    }
    return true;
  };
  return measure(times, write, read);
}

void report(const char* name, const Times& t, const Times& peer, const char* peerName) {
  std::printf("%-24s write %7.1f ms   read %7.1f ms", name, t.write * 1e3, t.read * 1e3);
  if (peerName) {
    std::printf("   (%5.2fx / %5.2fx %s)", t.write / peer.write, t.read / peer.read, peerName);
  }
  std::printf("\n");
}

}  // namespace

int main() {
  char path[kxFile_TmpNameSize];
  if (!kxFile_tmpFile(path)) {
    std::fprintf(stderr, "no temporary file name\n");
    return 1;
  }
  Times fileStream, bufferStream, perValue, block, memcpyPerValue;
  bool ok = measureFileStream(fileStream, path) && measureBufferStream(bufferStream) &&
            measureStdioPerValue(perValue, path) && measureStdioBlock(block, path) &&
            measureMemcpyPerValue(memcpyPerValue);
  kxFile_deleteFile(path);
  if (!ok) {
    std::fprintf(stderr, "a round failed\n");
    return 1;
  }
  std::printf("%d 32-bit integers (%d MB), best of %d rounds\n", kValues, kValues * 4 / (1024 * 1024), kRounds);
  report("fwrite/fread per value", perValue, perValue, nullptr);
  report("fwrite/fread one block", block, perValue, "per-value fwrite/fread");
  report("memcpy per value", memcpyPerValue, perValue, nullptr);
  report("kxDataStream/kxFile", fileStream, perValue, "per-value fwrite/fread");
  report("kxDataStream/kxBuffer", bufferStream, memcpyPerValue, "per-value memcpy");
  return 0;
}
