// What the rich-text benchmarks share: their markup, its lines and the timing of one call.
#pragma once

#include <chrono>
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
