/*
 * Reads the parts of a kff header. readName checks the length-prefixed magic, then reads the name
 * and zero-terminates it. isFontName counts the '-' fields. pageSizeAccepted peeks at a PNG header
 * to check the image size and restores the position.
 */
#include "kxKff.h"

#include <cstring>

#include "kxBaseIO.h"
#include "kxDataStream.h"
#include "kxString.h"
#include "kxStringArray.h"

namespace {

// The size 13 includes the trailing zero, so both the length test and the memcmp cover it.
constexpr char kMagic[13] = "kxifnt::tmqz";
constexpr kxInt64 kMaxPageSide = 8192;
// 2^24 is 16,777,216 pixels, so 8192×2048 passes and 8192×4096 fails.
constexpr kxInt64 kMaxPagePixels = kxInt64{1} << 24;

kxInt64 bigEndian32(const unsigned char* p) {
  return (kxInt64{p[0]} << 24) | (kxInt64{p[1]} << 16) | (kxInt64{p[2]} << 8) | kxInt64{p[3]};
}

}  // namespace

bool kxKff_readName(kxDataStream* stream, char* name) {
  kxInt32 length = 0;
  char magic[sizeof kMagic];
  if (!kxDataStream_readInt(stream, &length) || length != static_cast<kxInt32>(sizeof kMagic)) return false;
  if (kxDataStream_readRawBytes(stream, magic, length) != length || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
    return false;
  }
  // A length below 128 leaves room for name[length], the terminating zero.
  if (!kxDataStream_readInt(stream, &length) || length < 1 || length >= kxKff_NameSize) return false;
  if (kxDataStream_readRawBytes(stream, name, length) != length) return false;
  name[length] = '\0';
  return true;
}

bool kxKff_isFontName(const char* name) {
  kxStringArray* fields = kxStringArray_ctor(nullptr, true);
  if (!fields) return false;
  // Empty pieces are skipped, so "a--b-c-d" still gives four fields.
  kxString_charSplit(kxString_newString(name), '-', fields);
  bool four = kxContainer_getSize(fields) == 4;
  kxOOP_release(fields);
  return four;
}

bool kxKff_pageSizeAccepted(kxBaseIO* device) {
  static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  unsigned char header[sizeof signature + 8];
  kxInt64 at = kxBaseIO_getPos(device);
  bool read = at >= 0 && kxBaseIO_readBytes(device, header, sizeof header) == static_cast<kxInt64>(sizeof header);
  // The position is restored before any check, even when the read came up short.
  if (at < 0 || !kxBaseIO_goToAbs(device, at) || !read) return false;
  if (std::memcmp(header, signature, sizeof signature) != 0) return false;
  // The 8 bytes after the signature hold the width and height, each 32-bit big-endian.
  kxInt64 width = bigEndian32(header + sizeof signature);
  kxInt64 height = bigEndian32(header + sizeof signature + 4);
  // The sides are checked first, so the product is computed only when both are at most 8192 and
  // cannot overflow.
  return width <= kMaxPageSide && height <= kMaxPageSide && width * height <= kMaxPagePixels;
}
