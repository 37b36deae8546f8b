// What the OpenGL benchmarks share: a hidden window with a fixed-function context, and the
// comparison of a framework side against the same GL calls issued directly.
#pragma once

#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// A hidden w x h window whose context is current, with a depth buffer; null, with a message,
// without a display (run under xvfb-run).
inline GLFWwindow* kxGLBench_open(int w, int h) {
  if (!glfwInit()) {
    std::fprintf(stderr, "no display: run under xvfb-run\n");
    return nullptr;
  }
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  GLFWwindow* window = glfwCreateWindow(w, h, "bench", nullptr, nullptr);
  if (!window) return nullptr;
  glfwMakeContextCurrent(window);
  std::printf("%s on %s\n", glGetString(GL_VERSION), glGetString(GL_RENDERER));
  return window;
}

// Milliseconds of run() until GL has finished its work.
template <class Run>
double kxGLBench_milliseconds(Run&& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double kxGLBench_median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Alternates the two sides round by round, each going first every other round, so both see the
// same machine load; prints the medians after the warm-up rounds, the rates and the ratio
// (framework / direct).
template <class Mine, class Direct>
void kxGLBench_compare(const char* what, const char* mineName, Mine&& mine, Direct&& direct, int rounds, int warmUp) {
  std::vector<double> mineTimes, directTimes;
  for (int round = 0; round < rounds + warmUp; ++round) {
    double a = 0, b = 0;
    if (round % 2) {
      b = kxGLBench_milliseconds(direct);
      a = kxGLBench_milliseconds(mine);
    } else {
      a = kxGLBench_milliseconds(mine);
      b = kxGLBench_milliseconds(direct);
    }
    if (round < warmUp) continue;
    mineTimes.push_back(a);
    directTimes.push_back(b);
  }
  double m = kxGLBench_median(mineTimes), d = kxGLBench_median(directTimes);
  std::printf("%-40s %s %8.3f ms (%6.1f/s)  direct %8.3f ms (%6.1f/s)  ratio %.3f\n", what, mineName, m, 1000 / m, d,
              1000 / d, m / d);
}
