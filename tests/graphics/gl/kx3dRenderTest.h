// The fixture of the 3D renderer's drawing tests: a renderer, passes over the whole harness
// window, meshes kept as plain vectors that become either client arrays of doubles or buffer
// objects, and the GL state a test leaves behind put back for the next one.
#pragma once

#include <GL/gl.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "kx3dRender.h"
#include "kxFloatColorArray.h"
#include "kxGLTest.h"
#include "kxVectorArrays.h"

inline constexpr kxFloatColor kRed3d{1, 0, 0, 1};
inline constexpr kxFloatColor kGreen3d{0, 1, 0, 1};
inline constexpr kxFloatColor kBlue3d{0, 0, 1, 1};
inline constexpr kxFloatColor kWhite3d{1, 1, 1, 1};
inline constexpr kxGLPixel kBlackPixel{0, 0, 0, 255};

// The pixel an opaque colour of 0s and 1s leaves.
inline kxGLPixel pixelOf(const kxFloatColor& c) {
  auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// A column-major 4 x 4 matrix.
struct kx3dMatrix {
  double m[16];
};
kx3dMatrix kx3dIdentity();
// A rotation by degrees about the unit axis (x, y, z).
kx3dMatrix kx3dRotation(double degrees, double x, double y, double z);
kx3dMatrix kx3dTranslation(double x, double y, double z);
kx3dMatrix kx3dScale(double x, double y, double z);
// The product a x b, as glMultMatrix(b) after a: b moves a point first.
kx3dMatrix kx3dMultiply(const kx3dMatrix& a, const kx3dMatrix& b);
// The point moved by the matrix (w = 1).
kxVector3 kx3dTransform(const kx3dMatrix& m, const kxVector3& p);

// A mesh as plain data. Optional attributes are empty when absent.
struct kx3dTestMesh {
  std::vector<kxVector3> positions;
  std::vector<kxVector3> normals;
  std::vector<kxFloatColor> colors;
  std::vector<kxVector2> texCoords;
  std::vector<kxUInt32> triangles;
  std::vector<kxUInt32> edges;
  std::vector<kxUInt32> points;
};

// A cube of side 1 about the origin, four vertices per face with the face's normal, in colour.
kx3dTestMesh kx3dTestCube(const kxFloatColor& color);
// A quad from (x0, y0) to (x1, y1) at z = 0 facing +z, texture coordinates 0 to 1, white.
kx3dTestMesh kx3dTestQuad(double x0, double y0, double x1, double y1);

// The smallest rectangle of pixels of the block (x, y, w, h) that are not the colour; w = 0 when
// every pixel is.
kxRect kx3dExtentNot(const std::vector<kxGLPixel>& block, int x, int y, int w, kxGLPixel colour);

// What GL showed after the first pass of the process, which replayed the capability table of a
// renderer that had asked for lighting on (and left depth testing off, as a new table does),
// and after the pass that followed.
struct kx3dFirstPasses {
  bool seen = false;
  bool lighting[2], depthTest[2], rescaleNormal[2], blend[2], colorMaterial[2];
  float twoSided[2];
};

class kx3dRenderTest : public kxGLTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One pass over the whole window: viewport, begin, draw, end.
  template <class F>
  void pass(F&& draw) {
    kx3dRender_setViewPort(render, 0, 0, kWidth, kHeight);
    kx3dRender_beginRender(render);
    draw();
    kx3dRender_endRender(render);
  }

  // Inside a pass: an orthographic projection of left..right x bottom..top, then the model-view
  // matrix m current.
  void view(double left, double right, double bottom, double top, const kx3dMatrix& m = kx3dIdentity());
  // Inside a pass: window pixels as units, y down, the model-view matrix current.
  void pixelView() { view(0, kWidth, kHeight, 0); }

  // Client arrays for the mesh, owned by the fixture; null for an empty attribute.
  kxVector3Array* vectors(const std::vector<kxVector3>& values);
  kxFloatColorArray* colors(const std::vector<kxFloatColor>& values);
  kxVector2Array* texCoords(const std::vector<kxVector2>& values);
  // An array of primitives of arity indices each, owned by the fixture.
  kxArray* primitives(int arity, const std::vector<kxUInt32>& indices);

  // Draws every primitive of the mesh from client arrays, or from buffer objects filled from it.
  void drawClient(const kx3dTestMesh& mesh);
  void drawBuffers(const kx3dTestMesh& mesh);
  // Uploads the mesh into two new buffers (vertices, then triangles, edges and points) and fills
  // the record; the buffers are deleted at tear-down.
  kx3dMeshBuffers upload(const kx3dTestMesh& mesh);

  // A bound texture of w x h pixels of channels bytes, deleted at tear-down.
  GLuint texture(int w, int h, int channels, const std::vector<std::uint8_t>& pixels);

  // Whether any pixel of the 5 x 5 block about (x, y) is the colour.
  static bool seenAround(double x, double y, kxGLPixel colour);
  // The pixels of the window that are not black.
  static int drawnPixels();

  kx3dRender* render = nullptr;
  static kx3dFirstPasses firstPasses;

 private:
  std::vector<kxBaseClass*> owned;
  std::vector<kxUInt32> buffers;
  std::vector<kxUInt32> textures;
};
