// The floor of a window's start-up for the start-up benchmarks: a bare GLFW program that opens
// the window the toolkit opens (500 x 450 unless given, a compatibility context, the same hints),
// clears it and presents that one frame. It prints "bare: first frame" as the toolkit's programs
// report theirs, once the frame is painted and is being handed to the display, then waits until
// it is ended.
//
//   kxBareWindow [width height]
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 500;
  const int height = argc > 2 ? std::atoi(argv[2]) : 450;
  if (!glfwInit()) return 1;
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  GLFWwindow* window = glfwCreateWindow(width, height, "bare", nullptr, nullptr);
  if (!window) return 1;
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  std::printf("bare: first frame\n");
  std::fflush(stdout);
  glfwSwapBuffers(window);
  while (!glfwWindowShouldClose(window)) glfwWaitEvents();
  glfwTerminate();
  return 0;
}
