// Loading a 50 MB WAV file into an OpenAL buffer through kxAudioBuffer, against one fread of the
// file and alBufferData called directly; prints the ratio of the two in one run. OpenAL runs on
// openal-soft's "null" backend: the buffer upload is the same, and no sound device is needed.
#include <AL/al.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kxAudioBuffer.h"
#include "kxAudioManager.h"
#include "kxaudio.h"

namespace {

constexpr size_t kHeader = 44;
constexpr uint32_t kDataBytes = 50u << 20;
const std::string kPath = "bench_audio_wav_" + std::to_string(getpid()) + ".wav";

void put16(std::string& out, uint16_t v) { out += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xFFFF));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// 16-bit stereo at 44100 Hz, about five minutes of noise.
void writeFixture() {
  std::string header = "RIFF";
  put32(header, 36 + kDataBytes);
  header += "WAVEfmt ";
  put32(header, 16);
  put16(header, 1);
  put16(header, 2);
  put32(header, 44100);
  put32(header, 44100 * 4);
  put16(header, 4);
  put16(header, 16);
  header += "data";
  put32(header, kDataBytes);
  std::vector<uint16_t> samples(kDataBytes / 2);
  uint32_t x = 12345;
  for (uint16_t& s : samples) s = static_cast<uint16_t>((x = x * 1664525u + 1013904223u) >> 16);
  FILE* f = std::fopen(kPath.c_str(), "wb");
  std::fwrite(header.data(), 1, header.size(), f);
  std::fwrite(samples.data(), 1, kDataBytes, f);
  std::fclose(f);
}

ALint framework() {
  kxAudioBuffer* buffer = kxAudioBuffer_load(kPath.c_str());
  ALint size = 0;
  if (buffer) alGetBufferi(buffer->alBuffer, AL_SIZE, &size);
  kxOOP_release(buffer);
  return size;
}

ALint direct() {
  FILE* f = std::fopen(kPath.c_str(), "rb");
  const size_t total = kHeader + kDataBytes;
  auto* bytes = static_cast<char*>(std::malloc(total));
  const size_t got = std::fread(bytes, 1, total, f);
  std::fclose(f);
  ALuint name = 0;
  ALint size = 0;
  alGenBuffers(1, &name);
  if (got == total) alBufferData(name, AL_FORMAT_STEREO16, bytes + kHeader, kDataBytes, 44100);
  alGetBufferi(name, AL_SIZE, &size);
  alDeleteBuffers(1, &name);
  std::free(bytes);
  return size;
}

void BM_kxAudioBufferLoad(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(framework());
}

void BM_freadAndAlBufferData(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(direct());
}

BENCHMARK(BM_kxAudioBufferLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_freadAndAlBufferData)->Unit(benchmark::kMillisecond);

// The best times of the two, run alternately so that both meet the same state of the caches.
std::pair<double, double> bestSeconds(int runs) {
  auto time = [](auto f) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  double ours = 1e9, theirs = 1e9;
  for (int i = 0; i < runs; i++) {
    ours = std::min(ours, time(framework));
    theirs = std::min(theirs, time(direct));
  }
  return {ours, theirs};
}

}  // namespace

int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  kxaudioClassInit();
  if (!kxAudioManager_init()) return 1;
  writeFixture();
  if (framework() != static_cast<ALint>(kDataBytes) || direct() != static_cast<ALint>(kDataBytes)) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const auto [ours, theirs] = bestSeconds(10);
  std::printf("kxAudioBuffer_load / fread + alBufferData: %.3f (%.1f ms vs %.1f ms, best of 10)\n", ours / theirs,
              ours * 1e3, theirs * 1e3);
  std::remove(kPath.c_str());
  kxAudioManager_cleanup();
  benchmark::Shutdown();
  return 0;
}
