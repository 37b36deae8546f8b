#include "kxWav.h"

#include <cstdint>
#include <cstring>

#include "kxBaseIO.h"
#include "kxm.h"

namespace {

// Bytes of the format chunk's fields up to bits per sample.
constexpr kxUInt32 kFormatFieldsSize = 16;
constexpr kxUInt16 kPcm = 1;

// A device read from its position, with the number of bytes left before its end.
struct Reader {
  kxBaseIO* device;
  kxInt64 remaining;

  bool read(void* destination, kxInt64 count) {
    if (count > remaining || kxBaseIO_readBytes(device, destination, count) != count) return false;
    remaining -= count;
    return true;
  }
  bool skip(kxInt64 count) {
    if (count > remaining || (count > 0 && !kxBaseIO_goTo(device, count))) return false;
    remaining -= count;
    return true;
  }
  bool u16(kxUInt16* value) {
    kxUInt8 b[2];
    if (!read(b, 2)) return false;
    *value = static_cast<kxUInt16>(b[0] | b[1] << 8);
    return true;
  }
  bool u32(kxUInt32* value) {
    kxUInt8 b[4];
    if (!read(b, 4)) return false;
    *value = static_cast<kxUInt32>(b[0]) | static_cast<kxUInt32>(b[1]) << 8 | static_cast<kxUInt32>(b[2]) << 16 |
             static_cast<kxUInt32>(b[3]) << 24;
    return true;
  }
  bool id(const char* expected) {
    char text[4];
    return read(text, 4) && std::memcmp(text, expected, 4) == 0;
  }
};

// The bytes from the device's position to its end; -1 when the device cannot tell.
kxInt64 bytesLeft(kxBaseIO* device) {
  const kxInt64 start = kxBaseIO_getPos(device);
  if (start < 0 || !kxBaseIO_goToEnd(device)) return -1;
  const kxInt64 end = kxBaseIO_getPos(device);
  if (!kxBaseIO_goToAbs(device, start) || end < start) return -1;
  return end - start;
}

// A chunk's body length with the pad byte that follows an odd-sized body.
kxInt64 padded(kxUInt32 size) { return static_cast<kxInt64>(size) + (size & 1); }

// "RIFF", its size and form type, then the "fmt " chunk, the reader left behind it.
bool readFormat(Reader& in, kxWavSound* sound) {
  kxUInt32 riffSize = 0;
  kxUInt32 formType = 0;
  kxUInt32 formatSize = 0;
  kxUInt16 audioFormat = 0;
  kxUInt32 byteRate = 0;
  kxUInt16 blockAlign = 0;
  if (!in.id("RIFF") || !in.u32(&riffSize) || !in.u32(&formType)) return false;
  if (!in.id("fmt ") || !in.u32(&formatSize) || formatSize < kFormatFieldsSize) return false;
  if (!in.u16(&audioFormat) || !in.u16(&sound->channels) || !in.u32(&sound->sampleRate) || !in.u32(&byteRate) ||
      !in.u16(&blockAlign) || !in.u16(&sound->bitsPerSample)) {
    return false;
  }
  if (audioFormat != kPcm || sound->channels < 1 || sound->channels > 2 || sound->sampleRate == 0) return false;
  if (sound->bitsPerSample != 8 && sound->bitsPerSample != 16) return false;
  return in.skip(padded(formatSize) - kFormatFieldsSize);
}

// Skips chunks up to the first "data" chunk and reads its whole frames.
bool readData(Reader& in, kxWavSound* sound) {
  for (;;) {
    char chunk[4];
    kxUInt32 size = 0;
    if (!in.read(chunk, 4) || !in.u32(&size)) return false;
    if (std::memcmp(chunk, "data", 4) != 0) {
      if (!in.skip(padded(size))) return false;
      continue;
    }
    if (size > in.remaining) return false;
    const kxInt32 frame = sound->channels * (sound->bitsPerSample / 8);
    const kxInt64 whole = static_cast<kxInt64>(size) - size % frame;
    if (whole > INT32_MAX) return false;
    sound->size = static_cast<kxInt32>(whole);
    sound->samples = static_cast<kxUInt8*>(kxm_alloc(sound->size > 0 ? sound->size : 1));
    return sound->samples && in.read(sound->samples, sound->size);
  }
}

}  // namespace

bool kxWav_read(kxBaseIO* device, kxWavSound* sound) {
  if (!sound) return false;
  *sound = {};
  if (!device) return false;
  Reader in{device, bytesLeft(device)};
  if (in.remaining < 0 || !readFormat(in, sound) || !readData(in, sound)) {
    kxWav_free(sound);
    return false;
  }
  return true;
}

void kxWav_free(kxWavSound* sound) {
  if (!sound) return;
  kxm_free(sound->samples);
  *sound = {};
}
