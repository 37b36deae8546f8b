// WAV files for the audio and asset tests, put together chunk by chunk so that a test can say
// exactly which bytes are wrong, and a reader of the wave backend's output.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kxTestWav {

inline std::string u16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string u32(uint32_t v) { return u16(static_cast<uint16_t>(v & 0xFFFF)) + u16(static_cast<uint16_t>(v >> 16)); }

// A chunk whose header declares `declared` bytes (the body's own size unless given), followed by
// the pad byte when the body is odd-sized.
inline std::string chunk(const std::string& id, const std::string& body, int64_t declared = -1) {
  const uint32_t size = declared < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(declared);
  return id + u32(size) + body + (body.size() % 2 ? std::string(1, '\0') : std::string());
}

struct Format {
  uint16_t audioFormat = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  std::string extra;  // bytes after bits per sample, counted in the chunk's size
};

inline std::string fmt(const Format& f) {
  const uint16_t align = static_cast<uint16_t>(f.channels * f.bits / 8);
  return chunk("fmt ", u16(f.audioFormat) + u16(f.channels) + u32(f.rate) + u32(f.rate * align) + u16(align) +
                           u16(f.bits) + f.extra);
}

// "RIFF", its size, the form type and the chunks.
inline std::string riff(const std::string& chunks, const std::string& form = "WAVE") {
  return "RIFF" + u32(static_cast<uint32_t>(4 + chunks.size())) + form + chunks;
}

// A whole file: the format chunk, then the data chunk holding samples.
inline std::string wav(const Format& f, const std::string& samples) { return riff(fmt(f) + chunk("data", samples)); }

// n bytes of silence for the given sample width.
inline std::string silence(size_t n, uint16_t bits = 16) { return std::string(n, bits == 8 ? '\x80' : '\0'); }

// A 16-bit mono sine tone.
inline std::string tone(double hz, uint32_t rate, double seconds, double amplitude) {
  std::string out;
  const auto count = static_cast<size_t>(rate * seconds);
  for (size_t i = 0; i < count; i++) {
    out += u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)))));
  }
  return out;
}

inline void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 16-bit samples of a WAV file from its first "data" chunk to the end of the file, whatever
// the chunk's size says (an output file still being written declares no size yet).
inline std::vector<int16_t> samplesOf(const std::string& file) {
  std::vector<int16_t> samples;
  const size_t data = file.find("data", 12);
  if (data == std::string::npos) return samples;
  for (size_t i = data + 8; i + 1 < file.size(); i += 2) {
    samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(file[i]) | static_cast<uint8_t>(file[i + 1]) << 8));
  }
  return samples;
}

}  // namespace kxTestWav
