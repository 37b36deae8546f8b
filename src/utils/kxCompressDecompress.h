// kxCompressDecompress: compressed blobs, a self-delimiting run of zlib blocks behind a one-line
// header, so that blobs can stand back to back in a larger file and each be read from its start.
//
//   "kxcompdecomp_file_1.0.0\n"   24 bytes
//   byte count                    big-endian 64-bit: the bytes of all blocks that follow
//   blocks                        raw length (64-bit), compressed length (64-bit), zlib stream
//
// Used only through its class functions; no instance is ever made. The reader trusts nothing it
// reads: a block that overruns the byte count, a stream that inflates to another length than
// announced, a negative or impossible length and an input that ends early all fail, and no buffer
// grows beyond what the input really holds (times zlib's largest possible expansion).
#pragma once

#include "kxBaseClass.h"

struct kxByteArray;
struct kxDataStream;

// The header line's text, without its line feed.
inline constexpr const char* kxCompressDecompress_Magic = "kxcompdecomp_file_1.0.0";
// The block size used when the caller gives one below 1.
inline constexpr kxInt32 kxCompressDecompress_DefaultBlockSize = 256;

#define kxCompressDecompress_METHODS(X, C)                                                                         \
  /* Compresses length bytes into output (sized to exactly the compressed length); false for null                  \
     arguments, a negative length, a result that cannot fit a byte array or a zlib failure (output                 \
     contents then undefined). The caller owns output. */                                                          \
  X(C, CLASS_FN, bool, compressData, const void* source, kxInt64 length, kxByteArray* output)                      \
  /* Inflates length bytes into output, sized to rawLength; true only when zlib succeeds and yields                \
     exactly rawLength bytes. False for null arguments or lengths outside 0..2^31-1. The caller owns               \
     output. */                                                                                                    \
  X(C, CLASS_FN, bool, decompressData, const void* source, kxInt64 length, kxInt64 rawLength, kxByteArray* output) \
  /* Reads input to its end and writes one blob at output's position (output must be seekable);                    \
     false when the header, a block or the byte count cannot be written, compression fails, or a read              \
     yields nothing before the input's end. The byte count always matches what was written. Both                   \
     streams stay the caller's. */                                                                                 \
  X(C, CLASS_FN, bool, compressDataStream, kxDataStream* input, kxDataStream* output, kxInt32 blockSize)           \
  /* Reads one blob from input's position and writes its bytes to output; on success input stands                  \
     just past the blob. False for a bad header, a malformed or truncated blob or a failing write;                 \
     blocks written before the failure stay written. Both streams stay the caller's. */                            \
  X(C, CLASS_FN, bool, decompressDataStream, kxDataStream* input, kxDataStream* output)

struct kxCompressDecompress : kxBaseClass {
  KX_MEMBERS(kxCompressDecompress, kxBaseClass)
};

KX_CLASS(kxCompressDecompress)
