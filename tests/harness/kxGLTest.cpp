#include "kxGLTest.h"

#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <string>

#include "kxImageData.h"
#include "kxPng.h"

namespace {

GLFWwindow* shared = nullptr;

// The window lives until the process ends, and GLFW is never terminated: terminating unloads
// Mesa's driver, whose own small allocations the leak checker then reports from an unknown
// module.
GLFWwindow* openWindow() {
  if (!glfwInit()) return nullptr;
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  // Any version with the compatibility profile: the painter is fixed-function.
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_ANY_PROFILE);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
  glfwWindowHint(GLFW_ALPHA_BITS, 8);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  return glfwCreateWindow(kxGLTest::kWidth, kxGLTest::kHeight, "kestrix tests", nullptr, nullptr);
}

// The state a test starts from, whatever the previous one left.
void resetState() {
  while (glGetError() != GL_NO_ERROR) {
  }
  using BindFramebuffer = void (*)(GLenum, GLuint);
  if (auto bind = reinterpret_cast<BindFramebuffer>(glfwGetProcAddress("glBindFramebufferEXT"))) bind(0x8D40, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  for (GLenum cap : {GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_BLEND, GL_TEXTURE_2D, GL_LINE_STIPPLE}) glDisable(cap);
  glViewport(0, 0, kxGLTest::kWidth, kxGLTest::kHeight);
  for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
    glMatrixMode(mode);
    glLoadIdentity();
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glColor4ub(255, 255, 255, 255);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::string testName(const char* suffix) {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "screenshot";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name + suffix + ".png";
}

}  // namespace

#ifdef KX_SANITIZE
// The leak checker's hook on __tls_get_addr mistakes some of Mesa's dynamic TLS blocks for an old
// glibc layout and its tracer crashes at exit; without the hook those blocks are scanned as the
// heap memory they are. The sanitizer CTest preset sets the same for every program; this covers
// a drawing test program run directly.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

std::ostream& operator<<(std::ostream& out, const kxGLPixel& p) {
  return out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

GLFWwindow* kxGLTest::window() {
  static bool tried = false;
  if (!tried) {
    tried = true;
    shared = openWindow();
  }
  return shared;
}

void kxGLTest::SetUp() {
  ASSERT_NE(window(), nullptr) << "no OpenGL window: run the tests under xvfb-run (scripts/test.sh)";
  restoreContext();
  resetState();
}

void kxGLTest::TearDown() { restoreContext(); }

// Rows are counted from the top of the window whose context is current: the shared one, or a
// window a test opened itself.
int kxGLTest::drawableHeight() {
  GLFWwindow* current = glfwGetCurrentContext();
  if (!current || current == shared) return kHeight;
  int w = 0, h = 0;
  glfwGetFramebufferSize(current, &w, &h);
  return h;
}

kxGLPixel kxGLTest::pixel(int x, int y) {
  kxGLPixel p{0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, drawableHeight() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
  return p;
}

std::vector<kxGLPixel> kxGLTest::pixels(int x, int y, int w, int h) {
  std::vector<kxGLPixel> bottomUp(static_cast<size_t>(w) * h);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, drawableHeight() - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<kxGLPixel> topDown(bottomUp.size());
  for (int r = 0; r < h; ++r) {
    std::copy_n(bottomUp.begin() + static_cast<long>(h - 1 - r) * w, w, topDown.begin() + static_cast<long>(r) * w);
  }
  return topDown;
}

int kxGLTest::count(int x, int y, int w, int h, kxGLPixel colour) {
  int n = 0;
  for (const kxGLPixel& p : pixels(x, y, w, h)) n += p == colour;
  return n;
}

void kxGLTest::screenshot(const char* suffix, int w, int h) {
  std::vector<kxGLPixel> shot = pixels(0, 0, w, h);
  // Blending also writes destination alpha; a screenshot shows the colours as seen.
  for (kxGLPixel& p : shot) p.a = 255;
  kxImageData* record = kxImageData_ctor(nullptr, true);
  kxImageData_adopt(record, reinterpret_cast<kxUInt8*>(shot.data()), kxImageDepth_Rgba, w, h, w * 4, true);
  std::string path = testName(suffix);
  FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file && kxPng_write(file, record);
  if (file) std::fclose(file);
  kxOOP_release(record);
  EXPECT_TRUE(written) << "could not write " << path;
}

void kxGLTest::releaseContext() { glfwMakeContextCurrent(nullptr); }

void kxGLTest::restoreContext() {
  if (window()) glfwMakeContextCurrent(window());
}
