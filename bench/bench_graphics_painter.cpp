// The painter against the same OpenGL calls issued directly on the same context, in one run:
// a frame of 2,000 textured 32 x 32 quads from 50 textures, 2,000 filled rectangles and 500
// lines; and the upload of a 1024 x 1024 image through the texture cache against one direct
// glTexImage2D. Prints the median times, the frames per second and the ratios (painter / direct).
// Runs on a hidden window: start it under xvfb-run like the tests.
#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <vector>

#include "kxGLBench.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxPainter.h"

namespace {

// Shared by the window and the large painter.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kTextures = 50, kQuads = 2000, kRects = 2000, kLines = 500, kSide = 32, kUpload = 1024;
constexpr int kRounds = 60;

// images[i] and textures[i] hold the same pixels, so both sides sample identical data.
struct Scene {
  std::vector<kxImage*> images;
  std::vector<GLuint> textures;  // the direct side's copies of the same pixels
};

kxImage* makeImage(int side, int seed) {
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, 4);
  // Four bytes a pixel; every pixel is written below, with alpha 255.
  kxImageData_allocate(image->imageData, 4, side, side);
  kxUInt8* p = image->imageData->data;
  for (int i = 0; i < side * side; ++i, p += 4) {
    // The casts wrap mod 256, giving a repeating pattern.
    p[0] = static_cast<kxUInt8>(seed * 40 + i);
    p[1] = static_cast<kxUInt8>(i >> 3);
    p[2] = static_cast<kxUInt8>(seed * 7);
    p[3] = 255;
  }
  return image;
}

// Channels wrap mod 256; for example i = 20 gives 4, 68, 140.
kxByteColor colourOf(int i) {
  return kxByteColor{static_cast<kxUInt8>(i * 13), static_cast<kxUInt8>(i * 29), static_cast<kxUInt8>(i * 7), 255};
}
// xOf ranges over 0..991 and yOf over 0..735, so a 32 × 32 quad at (xOf, yOf) stays inside the
// 1024 × 768 target; i = 30 gives (118, 118).
int xOf(int i) { return (i * 37) % (kWidth - kSide); }
int yOf(int i) { return (i * 53) % (kHeight - kSide); }

void painterFrame(Scene& scene, kxPainter* painter) {
  kxPainter_beginPaint(painter, nullptr);
  for (int i = 0; i < kQuads; ++i) kxPainter_drawImageAt(painter, scene.images[i % kTextures], xOf(i), yOf(i));
  for (int i = 0; i < kRects; ++i) {
    kxByteColor c = colourOf(i);
    kxPainter_setColor(painter, &c);
    // The rectangle's x comes from yOf and its y from xOf reduced below 736; the direct side at
    // 978 uses the same swap, and the two must stay matched.
    kxRect r{yOf(i), xOf(i) % (kHeight - kSide), 24, 12};
    kxPainter_fillRect(painter, &r);
  }
  for (int i = 0; i < kLines; ++i) {
    kxByteColor c = colourOf(i);
    kxPainter_setColor(painter, &c);
    kxPainter_drawLine(painter, xOf(i), yOf(i), xOf(i + 7), yOf(i + 3));
  }
  kxPainter_endPaint(painter);
}

// The calls the painter makes to open and close a frame.
void directBegin(int w, int h) {
  // Restored by the glPopAttrib in directEnd.
  glPushAttrib(0xC75CF);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(0, 0, w, h);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Bottom h and top 0 put the origin at the top left with y growing downwards, in pixels.
  glOrtho(0, w, h, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glScalef(1, 1, 1);
  for (GLenum cap : {GL_LIGHTING, GL_CULL_FACE, GL_DEPTH_TEST, GL_TEXTURE_2D}) glDisable(cap);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_MULTISAMPLE);
  glPointSize(1);
  glLineWidth(1);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  // Alignment 1 lets rows of any width upload without padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glScissor(0, 0, w, h);
}

void directEnd() {
  glPopAttrib();
  glMatrixMode(GL_MODELVIEW);
}

// The calls of one image drawn at its own size with image operation 0.
void directImage(GLuint texture, float x, float y, float w, float h, float s, float t) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glColor4f(1, 1, 1, 1);
  glPushMatrix();
  glTranslatef(x, y, 1);
  glScalef(1, 1, 1);
  const float vertices[8] = {0, 0, 0, h, w, h, w, 0};
  const float texCoords[8] = {0, 0, 0, t, s, t, s, 0};
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, vertices);
  glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  glPopMatrix();
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_TEXTURE_2D);
  // Resets the current colour after the white used for the textured quad.
  glColor4ub(0, 0, 0, 255);
}

void directVertices(GLenum mode, const float* v, int n) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, v);
  glDrawArrays(mode, 0, n);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// The painter argument is unused; it matches the signature compare expects.
void directFrame(Scene& scene, kxPainter*) {
  directBegin(kWidth, kHeight);
  for (int i = 0; i < kQuads; ++i) {
    directImage(scene.textures[i % kTextures], static_cast<float>(xOf(i)), static_cast<float>(yOf(i)), kSide, kSide, 1,
                1);
  }
  for (int i = 0; i < kRects; ++i) {
    kxByteColor c = colourOf(i);
    glColor4ub(c.r, c.g, c.b, c.a);
    auto x = static_cast<float>(yOf(i)), y = static_cast<float>(xOf(i) % (kHeight - kSide));
    const float v[8] = {x, y, x + 24, y, x + 24, y + 12, x, y + 12};
    // Rectangles are shifted by 0.375 pixel and back; lines get the same offset added to each
    // vertex below.
    glTranslatef(0.375f, 0.375f, 0);
    directVertices(GL_TRIANGLE_FAN, v, 4);
    glTranslatef(-0.375f, -0.375f, 0);
  }
  for (int i = 0; i < kLines; ++i) {
    kxByteColor c = colourOf(i);
    glColor4ub(c.r, c.g, c.b, c.a);
    const float v[4] = {xOf(i) + 0.375f, yOf(i) + 0.375f, xOf(i + 7) + 0.375f, yOf(i + 3) + 0.375f};
    directVertices(GL_LINES, v, 2);
  }
  directEnd();
}

// Globals for the upload comparison, reached through plain function pointers of the signature
// compare takes.
kxImage* uploadImage = nullptr;
kxPainter* smallPainter = nullptr;
GLuint directUploaded = 0;

// The image changes every round, so every draw uploads it; the old texture goes at the frame's end.
void painterUpload(Scene&, kxPainter*) {
  kxPainter_beginPaint(smallPainter, nullptr);
  kxPainter_textureImageChanged(smallPainter, uploadImage);
  // The 16 × 16 target keeps the drawing cost small beside the upload.
  kxPainter_drawImage(smallPainter, uploadImage, 0, 0, 0, 0, kUpload, kUpload, 1, 1);
  kxPainter_endPaint(smallPainter);
}

// A new texture each round; the previous one is deleted only after this round's draw, so one
// direct texture stays alive between rounds.
void directUpload(Scene&, kxPainter*) {
  directBegin(16, 16);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kUpload, kUpload, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploadImage->imageData->data);
  directImage(texture, 0, 0, 1, 1, 1, 1);
  directEnd();
  if (directUploaded) glDeleteTextures(1, &directUploaded);
  directUploaded = texture;
}

// Wraps the function pointers in lambdas that bind the scene and painter.
void compare(const char* what, void (*painterSide)(Scene&, kxPainter*), void (*directSide)(Scene&, kxPainter*),
             Scene& scene, kxPainter* painter) {
  kxGLBench_compare(
      what, "painter", [&] { painterSide(scene, painter); }, [&] { directSide(scene, painter); }, kRounds, 5);
}

}  // namespace

int main() {
  GLFWwindow* window = kxGLBench_open(kWidth, kHeight);
  if (!window) return 1;

  Scene scene;
  // Every texture is made on both sides before any timing, so the frame comparison measures
  // drawing only.
  for (int i = 0; i < kTextures; ++i) {
    scene.images.push_back(makeImage(kSide, i));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 scene.images[i]->imageData->data);
    scene.textures.push_back(texture);
  }
  kxPainter* painter = kxPainter_ctor(nullptr, true);
  painter->width = painter->logicalWidth = kWidth;
  painter->height = painter->logicalHeight = kHeight;
  smallPainter = kxPainter_ctor(nullptr, true);
  smallPainter->width = smallPainter->height = 16;
  // Kept apart from the scene's images; its size matches the 1024 × 1024 glTexImage2D of the
  // direct side.
  uploadImage = makeImage(kUpload, 3);

  compare("frame: 2000 quads, rects, lines", &painterFrame, &directFrame, scene, painter);
  compare("upload 1024 x 1024 RGBA", &painterUpload, &directUpload, scene, painter);

  kxOOP_release(painter);
  kxOOP_release(smallPainter);
  for (kxImage* image : scene.images) kxOOP_release(image);
  kxOOP_release(uploadImage);
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
