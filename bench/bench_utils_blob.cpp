// Compressed blobs against zlib itself: a generated 64 MB corpus (text and binary runs) is
// compressed into a blob and read back through data streams over memory (sized beforehand, so that
// the memory device's growth is not measured), and the same 1 MB blocks
// go through compress2/uncompress directly. Prints the compression ratio of both, the speeds in
// MB/s (best of several rounds) and the blob's time over zlib's.
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "kxBaseIO.h"
#include "kxCompressDecompress.h"
#include "kxDataStream.h"
#include "kxTypedArrays.h"

namespace {

constexpr size_t kCorpusSize = 64u << 20;
constexpr kxInt32 kBlockSize = 1 << 20;
constexpr int kRounds = 3;

using Clock = std::chrono::steady_clock;

// Alternating 64 KB runs of word text and of binary records with a skewed byte distribution.
std::vector<kxByte> makeCorpus() {
  static const char* words[] = {"alpha ", "settings ", "window ", "key=value\n", "install ", "the ", "path ", "0.5 "};
  std::mt19937 random(12345);
  std::vector<kxByte> corpus;
  corpus.reserve(kCorpusSize);
  while (corpus.size() < kCorpusSize) {
    const bool text = (corpus.size() >> 16) % 2 == 0;
    for (size_t n = 0; n < 65536 && corpus.size() < kCorpusSize;) {
      if (text) {
        const char* w = words[random() % 8];
        for (; *w && n < 65536; ++w, ++n) corpus.push_back(static_cast<kxByte>(*w));
      } else {
        corpus.push_back(static_cast<kxByte>((random() % 64) * (random() % 4)));
        ++n;
      }
    }
  }
  corpus.resize(kCorpusSize);
  return corpus;
}

double best(const std::function<bool()>& run) {
  double seconds = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = Clock::now();
    if (!run()) return -1;
    seconds = std::min(seconds, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return seconds;
}

struct MemoryStream {
  kxByteArray* bytes = kxByteArray_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  MemoryStream() { kxBaseStream_setByteArray(stream, bytes); }
  ~MemoryStream() {
    kxOOP_release(stream);
    kxOOP_release(bytes);
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  // Rewinds over storage of at least capacity bytes, so that writes do not grow the array.
  void reset(size_t capacity) {
    if (kxContainer_getSize(bytes) < static_cast<kxInt32>(capacity) + 1) {
      kxArray_resize(bytes, static_cast<kxInt32>(capacity) + 1);
    }
    kxBaseStream_setByteArray(stream, bytes);
  }
};

struct ZlibBlocks {
  std::vector<std::vector<kxByte>> packed;
  std::vector<kxByte> raw;
};

bool zlibCompress(const std::vector<kxByte>& corpus, ZlibBlocks& z) {
  z.packed.clear();
  for (size_t at = 0; at < corpus.size(); at += kBlockSize) {
    const size_t n = std::min<size_t>(kBlockSize, corpus.size() - at);
    uLongf length = compressBound(n);
    std::vector<kxByte> out(length);
    if (compress2(out.data(), &length, corpus.data() + at, n, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    out.resize(length);
    z.packed.push_back(std::move(out));
  }
  return true;
}

bool zlibDecompress(const std::vector<kxByte>& corpus, ZlibBlocks& z) {
  z.raw.resize(corpus.size());
  size_t at = 0;
  for (const auto& block : z.packed) {
    uLongf length = std::min<size_t>(kBlockSize, corpus.size() - at);
    if (uncompress(z.raw.data() + at, &length, block.data(), block.size()) != Z_OK) return false;
    at += length;
  }
  return at == corpus.size();
}

}  // namespace

int main() {
  const std::vector<kxByte> corpus = makeCorpus();
  const double mb = static_cast<double>(corpus.size()) / (1 << 20);
  ZlibBlocks z;
  const double zlibPack = best([&] { return zlibCompress(corpus, z); });
  const double zlibUnpack = best([&] { return zlibDecompress(corpus, z); });
  size_t zlibSize = 0;
  for (const auto& block : z.packed) zlibSize += block.size();

  MemoryStream input, blob, output;
  kxBaseIO_writeBytes(kxBaseStream_getIO(input.stream), corpus.data(), static_cast<kxInt64>(corpus.size()));
  const double blobPack = best([&] {
    blob.reset(corpus.size());
    kxBaseStream_goToBegin(input.stream);
    return kxCompressDecompress_compressDataStream(input.stream, blob.stream, kBlockSize);
  });
  const kxInt64 blobSize = kxBaseStream_getPos(blob.stream);
  const double blobUnpack = best([&] {
    output.reset(corpus.size());
    kxBaseStream_goToBegin(blob.stream);
    return kxCompressDecompress_decompressDataStream(blob.stream, output.stream);
  });
  const bool same = kxBaseStream_getPos(output.stream) == static_cast<kxInt64>(corpus.size()) &&
                    std::memcmp(kxArray_getData(output.bytes), corpus.data(), corpus.size()) == 0;
  if (zlibPack < 0 || zlibUnpack < 0 || blobPack < 0 || blobUnpack < 0 || !same) {
    std::printf("a run failed\n");
    return 1;
  }
  std::printf("corpus %.0f MB, blocks of %d bytes\n", mb, kBlockSize);
  std::printf("ratio: zlib %.4f, blob %.4f (compressed / raw)\n", static_cast<double>(zlibSize) / corpus.size(),
              static_cast<double>(blobSize) / corpus.size());
  std::printf("compress:   zlib %8.1f MB/s, blob %8.1f MB/s, blob/zlib time %.3f\n", mb / zlibPack, mb / blobPack,
              blobPack / zlibPack);
  std::printf("decompress: zlib %8.1f MB/s, blob %8.1f MB/s, blob/zlib time %.3f\n", mb / zlibUnpack, mb / blobUnpack,
              blobUnpack / zlibUnpack);
  return 0;
}
