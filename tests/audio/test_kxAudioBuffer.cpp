/*
 * Builds WAV files byte by byte with kxTestWav, loads each one through kxAudioBuffer_load, and
 * compares what OpenAL reports for the resulting buffer with the values each case expects. A
 * refused file is checked for leaked OpenAL buffer names by probing the next free name before and
 * after the load. A loaded buffer is released, and the test expects its OpenAL name to be gone
 * afterwards. Further tests cover loading from a file handle at an offset, null and missing paths,
 * and the error code left by the last OpenAL call.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <string>

#include "kxAudioBuffer.h"
#include "kxFile.h"
#include "kxTestAudio.h"
#include "kxal.h"

namespace {

using namespace kxTestWav;

// What OpenAL holds for a loaded buffer.
struct Loaded {
  // Filled in this order by alGetBufferi; size is the byte count of the sample data held, so a
  // trailing partial frame does not count: 401 bytes of 16-bit mono is expected as 400.
  ALint frequency, bits, channels, size;
};

// name serves as both the file name and the gtest name; expected is only read when loads is true.
struct WavCase {
  const char* name;
  std::string bytes;
  bool loads;
  Loaded expected;
};

Format stereo16{1, 2, 22050, 16, ""};
Format mono8{1, 1, 8000, 8, ""};
Format mono16{1, 1, 8000, 16, ""};

// Takes f by value, so the named base formats stay untouched and any extra format bytes carry
// over.
Format with(Format f, uint16_t audioFormat, uint16_t channels, uint32_t rate, uint16_t bits) {
  f.audioFormat = audioFormat;
  f.channels = channels;
  f.rate = rate;
  f.bits = bits;
  return f;
}

const std::string kSamples = silence(400);
// kGood is 444 bytes: the 12-byte RIFF header, the 24-byte fmt chunk (bytes 12 to 35, body from
// 20), the data header at 36 to 43, then 400 sample bytes. The cut and substr cases below count
// from this layout.
const std::string kGood = wav(mono16, kSamples);

std::vector<WavCase> cases() {
  // extra "xy" makes an 18-byte fmt body; the loader is expected to skip bytes past the 16 it
  // reads.
  Format fmt18 = mono16;
  fmt18.extra = "xy";
  Format fmt17 = mono16;
  fmt17.extra = "x";  // odd-sized format chunk: its pad byte follows
  // Cut offsets against kGood: 10 stops inside the RIFF header, 30 inside the fmt body, 40 right
  // after the data id. substr(20, 14) is a fmt body two bytes short of 16. The huge declared sizes
  // run past the file's end and are expected to be refused rather than clamped; an unrecognised
  // form type is still expected to load.
  return {
      {"Stereo16", wav(stereo16, silence(400)), true, {22050, 16, 2, 400}},
      {"Mono8", wav(mono8, silence(300, 8)), true, {8000, 8, 1, 300}},
      {"Stereo8", wav(with(mono8, 1, 2, 11025, 8), silence(300, 8)), true, {11025, 8, 2, 300}},
      {"FormatChunkOf18", riff(fmt(fmt18) + chunk("data", kSamples)), true, {8000, 16, 1, 400}},
      {"OddFormatChunkPadded", riff(fmt(fmt17) + chunk("data", kSamples)), true, {8000, 16, 1, 400}},
      {"ListChunkBeforeData", riff(fmt(mono16) + chunk("LIST", "INFOabcd") + chunk("data", kSamples)), true,
       {8000, 16, 1, 400}},
      {"OddChunkWithPadByte", riff(fmt(mono16) + chunk("junk", "abc") + chunk("data", kSamples)), true,
       {8000, 16, 1, 400}},
      {"OtherFormType", riff(fmt(mono16) + chunk("data", kSamples), "WAVX"), true, {8000, 16, 1, 400}},
      {"PartialFrameDropped", wav(mono16, silence(401)), true, {8000, 16, 1, 400}},
      {"EmptyData", wav(mono16, ""), true, {8000, 16, 1, 0}},
      {"ChunkBeforeFormat", riff(chunk("LIST", "abcd") + fmt(mono16) + chunk("data", kSamples)), false, {}},
      {"NotRiff", "RIFX" + kGood.substr(4), false, {}},
      {"Bits24", wav(with(mono16, 1, 1, 8000, 24), silence(300)), false, {}},
      {"NotPcm", wav(with(mono16, 3, 1, 8000, 16), kSamples), false, {}},
      {"Extensible", wav(with(mono16, 0xFFFE, 1, 8000, 16), kSamples), false, {}},
      {"ThreeChannels", wav(with(mono16, 1, 3, 8000, 16), silence(600)), false, {}},
      {"NoChannels", wav(with(mono16, 1, 0, 8000, 16), kSamples), false, {}},
      {"NoSampleRate", wav(with(mono16, 1, 1, 0, 16), kSamples), false, {}},
      {"NoDataChunk", riff(fmt(mono16) + chunk("LIST", "abcd")), false, {}},
      {"FormatChunkTooShort", riff(chunk("fmt ", kGood.substr(20, 14)) + chunk("data", kSamples)), false, {}},
      {"FormatSizeBeyondEnd", riff(chunk("fmt ", kGood.substr(20, 16), 1 << 30)), false, {}},
      {"HeaderCutInRiff", kGood.substr(0, 10), false, {}},
      {"HeaderCutInFormat", kGood.substr(0, 30), false, {}},
      {"HeaderCutInDataSize", kGood.substr(0, 40), false, {}},
      {"DataCut", kGood.substr(0, kGood.size() - 10), false, {}},
      {"DataSizeHuge", riff(fmt(mono16) + chunk("data", kSamples, 0xFFFFFFF0u)), false, {}},
      {"ChunkSizeLies", riff(fmt(mono16) + chunk("LIST", "abcd", 0x7FFFFFF0) + chunk("data", kSamples)), false, {}},
      {"Empty", "", false, {}},
  };
}

// The name OpenAL hands out next: openal-soft gives the lowest free one, so a load that kept a
// name it should have deleted shows here.
ALuint nextBufferName() {
  ALuint name = 0;
  alGenBuffers(1, &name);
  // Deleting at once returns the name to the free pool, so two calls with nothing created between
  // them give the same name.
  alDeleteBuffers(1, &name);
  return name;
}

class WavFiles : public testing::TestWithParam<WavCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(kxTestAudio::ready()); }
};

TEST_P(WavFiles, LoadAsTheFileSays) {
  const WavCase& c = GetParam();
  const std::string path = kxTestAudio::folder() + "/" + c.name + ".wav";
  write(path, c.bytes);
  // Taken before the load, so a name the loader generated and failed to delete shifts the next
  // probe.
  const ALuint before = nextBufferName();
  kxAudioBuffer* buffer = kxAudioBuffer_load(path.c_str());
  ASSERT_EQ(buffer != nullptr, c.loads);
  if (!buffer) {
    EXPECT_EQ(nextBufferName(), before) << "a refused file left an OpenAL buffer behind";
    return;
  }
  // A fresh buffer is expected to come back holding exactly one reference, the caller's.
  EXPECT_EQ(buffer->refCount, 1u);
  Loaded got{};
  alGetBufferi(buffer->alBuffer, AL_FREQUENCY, &got.frequency);
  alGetBufferi(buffer->alBuffer, AL_BITS, &got.bits);
  alGetBufferi(buffer->alBuffer, AL_CHANNELS, &got.channels);
  alGetBufferi(buffer->alBuffer, AL_SIZE, &got.size);
  EXPECT_EQ(got.frequency, c.expected.frequency);
  EXPECT_EQ(got.bits, c.expected.bits);
  EXPECT_EQ(got.channels, c.expected.channels);
  EXPECT_EQ(got.size, c.expected.size);
  const ALuint name = buffer->alBuffer;
  // Dropping the only reference is expected to delete the OpenAL buffer, which alIsBuffer
  // confirms.
  kxOOP_release(buffer);
  EXPECT_FALSE(alIsBuffer(name));
}

// Each case's name becomes its test name, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, WavFiles, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<WavCase>& info) { return std::string(info.param.name); });

class AudioBuffer : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kxTestAudio::ready()); }
};

TEST_F(AudioBuffer, ReadsFromTheFilesPosition) {
  const std::string path = kxTestAudio::folder() + "/prefixed.wav";
  // Three junk bytes precede the WAV; after seeking past them, loadf must read from the current
  // position, not from the start of the file.
  write(path, "abc" + kGood);
  kxFile* file = kxFile_ctor(nullptr, true);
  ASSERT_TRUE(kxFile_openFile(file, path.c_str(), "rb"));
  ASSERT_TRUE(kxBaseIO_goToAbs(file, 3));
  kxAudioBuffer* buffer = kxAudioBuffer_loadf(file);
  EXPECT_NE(buffer, nullptr);
  EXPECT_TRUE(kxBaseIO_isOpen(file)) << "the file stays the caller's";
  kxOOP_release(buffer);
  kxOOP_release(file);
}

TEST_F(AudioBuffer, MissingFileOrNullGivesNull) {
  EXPECT_EQ(kxAudioBuffer_load((kxTestAudio::folder() + "/none.wav").c_str()), nullptr);
  EXPECT_EQ(kxAudioBuffer_load(nullptr), nullptr);
  EXPECT_EQ(kxAudioBuffer_loadf(nullptr), nullptr);
}

TEST_F(AudioBuffer, ErrorCodeFollowsTheLastCall) {
  const std::string path = kxTestAudio::folder() + "/good.wav";
  write(path, kGood);
  kxAudioBuffer* buffer = kxAudioBuffer_load(path.c_str());
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(__al_error_code, AL_NO_ERROR);
  const ALuint real = buffer->alBuffer;
  buffer->alBuffer = 0xFFFFFF;  // a name OpenAL never gave: deleting it fails
  kxOOP_release(buffer);
  EXPECT_EQ(__al_error_code, AL_INVALID_NAME);
  // The release tried to delete the bogus name, so the real buffer is deleted here to avoid
  // leaking it.
  alDeleteBuffers(1, &real);
}

}  // namespace
