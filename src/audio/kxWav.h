// kxWav_: the reader of WAV (RIFF) files as the audio module plays them: 8- or 16-bit PCM, one or
// two channels. The format chunk must come first; chunks before the first "data" chunk are
// skipped by their size and the pad byte RIFF puts after an odd-sized chunk. Nothing read from
// the file is trusted: every size is checked against the bytes that remain before anything is
// skipped or allocated.
#pragma once

#include "kxTypes.h"

struct kxBaseIO;

// One sound as read from a WAV file. The samples are whole frames; a trailing partial frame of
// the data chunk is dropped.
struct kxWavSound {
  kxUInt16 channels;       // 1 or 2
  kxUInt16 bitsPerSample;  // 8 or 16
  kxUInt32 sampleRate;     // Hz, never 0
  kxUInt8* samples;        // kxm_alloc'd, owned by the caller (kxWav_free)
  kxInt32 size;            // bytes in samples
};

// Reads a WAV file from the device's current position into sound. False, sound left empty, for
// a short or malformed header, a format other than 8/16-bit PCM with 1 or 2 channels, a sample
// rate of 0, a chunk or data length past the end of the device, a missing "data" chunk or a
// device that cannot tell its size. The device stays the caller's.
bool kxWav_read(kxBaseIO* device, kxWavSound* sound);

// Frees the samples of a sound read by kxWav_read and empties it; nothing for an empty sound.
void kxWav_free(kxWavSound* sound);
