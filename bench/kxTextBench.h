// What the rich-text benchmarks share: their markup, its lines, a plain prose text and the timing
// of one call.
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

// One line of markup: four sentences with a bold word and a colour each, then a line break.
inline std::string kxTextBench_line() {
  std::string line;
  for (int i = 0; i < 4; ++i)
    line += "Click @b;Next;b@ to continue with @fg 10,20,30,255;the next;fg@ step of the setup. ";
  return line + "\\n";
}

// Whole lines of markup, at least bytes of them.
inline std::string kxTextBench_markup(size_t bytes) {
  std::string out, line = kxTextBench_line();
  while (out.size() < bytes) out += line;
  return out;
}

// Milliseconds that run() takes.
template <class Run>
double kxTextBench_milliseconds(Run&& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Plain prose of exactly bytes bytes: paragraphs of 40 to 400 bytes from a fixed word list, each
// ending in a line break, always the same for the same size. The peer programs that editors are
// compared with generate the same text, and both print its hash (kxTextBench_hash).
inline std::string kxTextBench_prose(size_t bytes) {
  static const char* words[] = {"the",     "installer", "copies",      "files",  "into",     "a",        "folder",
                                "of",      "your",      "choice",      "and",    "checks",   "each",     "one",
                                "against", "its",       "package",     "before", "it",       "writes",   "settings",
                                "window",  "shows",     "progress",    "while",  "every",    "step",     "runs",
                                "in",      "order",     "with",        "clear",  "messages", "when",     "something",
                                "fails",   "nothing",   "already",     "saved",  "is",       "lost",     "components",
                                "licence", "summary",   "destination", "space",  "required", "available"};
  constexpr uint32_t count = sizeof words / sizeof *words;
  uint32_t state = 12345;
  auto next = [&state](uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  std::string out;
  out.reserve(bytes + 1024);
  while (out.size() < bytes) {
    size_t paragraph = 40 + next(360), start = out.size();
    bool capital = true;
    while (out.size() - start < paragraph) {
      std::string word = words[next(count)];
      if (capital) word[0] = static_cast<char>(word[0] - 'a' + 'A');
      out += word;
      capital = next(12) == 0;
      out += capital ? ". " : " ";
    }
    out.back() = '.';
    out += '\n';
  }
  out.resize(bytes);
  return out;
}

// The FNV-1a hash of text, to show that two programs hold the same one.
inline uint64_t kxTextBench_hash(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The bytes of the file at path, or the 1 MB of prose when path is null.
inline std::string kxTextBench_proseOrFile(const char* path) {
  if (!path) return kxTextBench_prose(1 << 20);
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}
