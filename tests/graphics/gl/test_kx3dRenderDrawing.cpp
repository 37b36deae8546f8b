// What the renderer draws, seen in pixels: a lit cube, textured quads, edges, points, lines,
// boxes and axes, the same scene from client arrays and from buffer objects, and meshes that
// do not check out drawing nothing.
#include <cstdlib>
#include <functional>
#include <string>

#include "kx3dRenderTest.h"
#include "kxGLExt.h"
#include "kxTypedArrays.h"

// A renderer that says it cannot draw from buffer objects.
#define kxTestClientOnlyRender_METHODS(X, C) X(C, OVERRIDE, supportBufferRender)
struct kxTestClientOnlyRender : kx3dRender {
  KX_MEMBERS(kxTestClientOnlyRender, kx3dRender)
};
KX_CLASS(kxTestClientOnlyRender)
KX_DEFINE_CLASS(kxTestClientOnlyRender)
bool kxTestClientOnlyRender::supportBufferRender(kxTestClientOnlyRender*) { return false; }

namespace {

using Drawing = kx3dRenderTest;

// The cube's turn in the tests: three faces towards the viewer.
const kx3dMatrix kCubeTurn = kx3dMultiply(kx3dRotation(25, 1, 0, 0), kx3dRotation(-35, 0, 1, 0));

// Window pixel of a point under the projection -2..2 x -1.5..1.5 the cube tests use.
kxVector3 cubePixel(const kxVector3& p) { return {(p.x + 2) / 4 * 640, (1.5 - p.y) / 3 * 480, 0}; }

bool near(kxGLPixel a, kxGLPixel b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

int countNear(const std::vector<kxGLPixel>& block, kxGLPixel colour, int tolerance) {
  int n = 0;
  for (const kxGLPixel& p : block) n += near(p, colour, tolerance);
  return n;
}

void (*noEntryPoint(const char*))() { return nullptr; }

}  // namespace

// Lit from the viewer by GL_LIGHT0's default light, each visible face of a white cube is as
// bright as the global ambient plus its normal's z; unlit, the cube is flat white. Its
// silhouette is where the corners project.
TEST_F(Drawing, LitCubeShadesEachFaceByItsAngle) {
  kx3dTestMesh cube = kx3dTestCube(kWhite3d);
  cube.edges.clear();
  cube.points.clear();
  pass([&] {
    view(-2, 2, -1.5, 1.5, kCubeTurn);
    kx3dRender_enable(render, kx3dCapability_Lighting);
    kx3dRender_enable(render, kx3dCapability_Light0);
    kx3dRender_enable(render, kx3dCapability_ColorMaterial);
    drawClient(cube);
  });
  screenshot();
  std::vector<kxGLPixel> all = pixels(0, 0, kWidth, kHeight);
  for (kxVector3 normal : {kxVector3{0, 0, 1}, kxVector3{1, 0, 0}, kxVector3{0, 1, 0}}) {
    double z = kx3dTransform(kCubeTurn, normal).z;
    auto grey = static_cast<std::uint8_t>(std::lround(std::min(1.0, 0.2 + z) * 255));
    SCOPED_TRACE(int(grey));
    EXPECT_GT(countNear(all, {grey, grey, grey, 255}, 2), 3000);
  }
  EXPECT_NE(pixel(kWidth / 2, kHeight / 2), kBlackPixel);

  double x0 = kWidth, y0 = kHeight, x1 = 0, y1 = 0;
  for (const kxVector3& corner : cube.positions) {
    kxVector3 at = cubePixel(kx3dTransform(kCubeTurn, corner));
    x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
  }
  kxRect extent = kx3dExtentNot(all, 0, 0, kWidth, kBlackPixel);
  EXPECT_NEAR(extent.x, x0, 1.5);
  EXPECT_NEAR(extent.y, y0, 1.5);
  EXPECT_NEAR(extent.x + extent.w, x1, 1.5);
  EXPECT_NEAR(extent.y + extent.h, y1, 1.5);

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  pass([&] {
    view(-2, 2, -1.5, 1.5, kCubeTurn);
    drawClient(cube);
  });
  all = pixels(0, 0, kWidth, kHeight);
  EXPECT_EQ(countNear(all, {255, 255, 255, 255}, 0) + countNear(all, kBlackPixel, 0), kWidth * kHeight);
  EXPECT_EQ(kx3dExtentNot(all, 0, 0, kWidth, kBlackPixel).w, extent.w);
}

// A 2 x 2 texture on a 200 x 200 quad: each quadrant's centre shows its texel. Row 0 of the
// pixels is texture row t = 0, at the quad's top here. The upload packs rows whatever the
// caller's unpack alignment, so three-byte rows of six bytes are read as they are.
TEST_F(Drawing, TexturedQuadShowsItsTexels) {
  const kxGLPixel background{0, 96, 0, 255};
  struct Case {
    const char* name;
    int channels;
    std::vector<std::uint8_t> texels;
    kxGLPixel seen[4];
  };
  const Case cases[] = {
      {"rgba",
       4,
       {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0},
       {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, background}},
      {"rgb",
       3,
       {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0},
       {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}}},
      {"alpha", 1, {255, 0, 0, 255}, {{255, 255, 255, 255}, background, background, {255, 255, 255, 255}}},
  };
  kx3dTestMesh backdrop = kx3dTestQuad(50, 50, 350, 350);
  backdrop.colors.assign(4, kxFloatColor{0, 96 / 255.0, 0, 1});
  backdrop.texCoords.clear();
  backdrop.edges.clear();
  backdrop.points.clear();
  kx3dTestMesh quad = kx3dTestQuad(100, 100, 300, 300);
  quad.edges.clear();
  quad.points.clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass([&] {
      pixelView();
      drawClient(backdrop);
      kx3dRender_loadMatrix(render, kx3dTranslation(0, 0, 1).m);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      texture(2, 2, c.channels, c.texels);
      kx3dRender_enable(render, kx3dCapability_Texture2d);
      drawClient(quad);
      kx3dRender_disable(render, kx3dCapability_Texture2d);
    });
    screenshot((std::string("_") + c.name).c_str());
    const int centres[4][2] = {{150, 150}, {250, 150}, {150, 250}, {250, 250}};
    for (int i = 0; i < 4; ++i) {
      kxGLPixel seen = pixel(centres[i][0], centres[i][1]);
      EXPECT_TRUE(near(seen, c.seen[i], 4)) << "quadrant " << i << ": " << seen;
    }
    EXPECT_EQ(pixel(75, 75), background);
  }
}

// The scene drawn from client arrays of doubles and from buffer objects of floats and bytes
// gives the same picture: a lit cube, a textured quad, and outlines and points of a quad.
TEST_F(Drawing, ClientArraysAndBuffersDrawTheSamePicture) {
  kx3dTestMesh cube = kx3dTestCube(kxFloatColor{1, 1, 0, 1});
  cube.edges.clear();
  cube.points.clear();
  kx3dTestMesh textured = kx3dTestQuad(-1.875, -1.25, -1.125, -0.5);
  textured.edges.clear();
  textured.points.clear();
  kx3dTestMesh outline = kx3dTestQuad(1, -1.25, 1.75, -0.5);
  outline.triangles.clear();
  outline.colors = {kRed3d, kGreen3d, kBlue3d, kWhite3d};
  const std::vector<std::uint8_t> checker = {255, 0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 255};

  std::vector<kxGLPixel> pictures[2];
  for (int fromBuffers = 0; fromBuffers < 2; ++fromBuffers) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    auto draw = [&](const kx3dTestMesh& mesh) { fromBuffers ? drawBuffers(mesh) : drawClient(mesh); };
    pass([&] {
      view(-2, 2, -1.5, 1.5, kCubeTurn);
      kx3dRender_enable(render, kx3dCapability_Lighting);
      kx3dRender_enable(render, kx3dCapability_Light0);
      kx3dRender_enable(render, kx3dCapability_ColorMaterial);
      draw(cube);
      kx3dRender_disable(render, kx3dCapability_Lighting);
      kx3dRender_loadIdentity(render);
      texture(2, 2, 3, checker);
      kx3dRender_enable(render, kx3dCapability_Texture2d);
      draw(textured);
      kx3dRender_disable(render, kx3dCapability_Texture2d);
      kx3dRender_setPointSize(render, 7);
      draw(outline);
    });
    screenshot(fromBuffers ? "_buffers" : "_client");
    pictures[fromBuffers] = pixels(0, 0, kWidth, kHeight);
  }
  EXPECT_TRUE(pictures[0] == pictures[1]);
  EXPECT_GT(drawnPixels(), 20000);
  EXPECT_TRUE(seenAround(480, 320, {255, 255, 255, 255}));  // the point at the white corner
}

// In window pixels (the cross scaled only across the screen, to stay inside the depth range): a line keeps its own
// colour whatever setColor said, a box's twelve edges outline its face, a point is point-size wide, edges outline a
// quad, and the coordinate cross runs red, green and blue half a unit along x, y and z.
TEST_F(Drawing, LinesBoxesPointsEdgesAndAxes) {
  const kx3dMatrix axes = kx3dMultiply(kx3dMultiply(kx3dTranslation(480, 300, 0), kx3dScale(200, 200, 1)),
                                       kx3dMultiply(kx3dRotation(30, 1, 0, 0), kx3dRotation(30, 0, 1, 0)));
  kx3dTestMesh square = kx3dTestQuad(40.5, 300.5, 140.5, 400.5);
  square.triangles.clear();
  square.points.clear();
  square.colors.assign(4, kGreen3d);
  kx3dTestMesh dot = kx3dTestQuad(200.5, 350.5, 200.5, 350.5);
  dot.triangles.clear();
  dot.edges.clear();
  dot.points = {0};
  dot.colors.assign(4, kGreen3d);
  pass([&] {
    pixelView();
    kx3dRender_setColor(render, &kGreen3d);
    kxVector3 from{10.5, 10.5, 0}, to{110.5, 10.5, 0};
    kx3dRender_drawLine(render, &from, &to, &kRed3d);
    const kxVector3 box[2] = {{200.5, 100.5, -1}, {300.5, 180.5, 1}};
    kx3dRender_drawAABBox(render, box, &kBlue3d);
    drawClient(square);
    kx3dRender_setPointSize(render, 5);
    drawClient(dot);
    kx3dRender_loadMatrix(render, axes.m);
    kx3dRender_drawCoordSys(render);
  });
  screenshot();
  EXPECT_EQ(count(0, 0, 200, 30, pixelOf(kRed3d)), 100);
  EXPECT_EQ(count(10, 10, 100, 1, pixelOf(kRed3d)), 100);
  EXPECT_EQ(count(0, 0, 200, 30, pixelOf(kGreen3d)), 0);

  std::vector<kxGLPixel> boxArea = pixels(190, 90, 120, 100);
  EXPECT_EQ(kx3dExtentNot(boxArea, 190, 90, 120, kBlackPixel).x, 200);
  kxRect boxExtent = kx3dExtentNot(boxArea, 190, 90, 120, kBlackPixel);
  EXPECT_EQ(boxExtent.y, 100);
  EXPECT_EQ(boxExtent.w, 101);
  EXPECT_EQ(boxExtent.h, 81);
  EXPECT_EQ(pixel(250, 140), kBlackPixel);
  EXPECT_EQ(pixel(250, 100), pixelOf(kBlue3d));
  EXPECT_EQ(pixel(200, 140), pixelOf(kBlue3d));

  EXPECT_GE(count(30, 290, 120, 120, pixelOf(kGreen3d)), 396);
  EXPECT_EQ(pixel(90, 350), kBlackPixel);
  EXPECT_EQ(count(190, 340, 20, 20, pixelOf(kGreen3d)), 25);

  const kxFloatColor colours[3] = {kRed3d, kGreen3d, kBlue3d};
  const kxVector3 ends[3] = {{0.25, 0, 0}, {0, 0.25, 0}, {0, 0, 0.25}};
  for (int axis = 0; axis < 3; ++axis) {
    kxVector3 middle = kx3dTransform(axes, ends[axis]);
    EXPECT_TRUE(seenAround(middle.x, middle.y, pixelOf(colours[axis]))) << "axis " << axis;
    kxVector3 beyond = kx3dTransform(axes, {ends[axis].x * 2.4, ends[axis].y * 2.4, ends[axis].z * 2.4});
    EXPECT_FALSE(seenAround(beyond.x, beyond.y, pixelOf(colours[axis]))) << "axis " << axis;
  }
}

// Meshes that do not check out draw nothing; a normal array without data is only left out.
TEST_F(Drawing, MeshesThatDoNotCheckOutDrawNothing) {
  kx3dTestMesh quad = kx3dTestQuad(100, 100, 300, 300);
  struct Case {
    const char* name;
    std::function<void()> draw;
    bool drawn;
  };
  auto clientTriangles = [&](kxArray* triangles, kxVector3Array* vertices, kxVector3Array* normals,
                             kxFloatColorArray* colours) {
    kx3dRender_drawTriangles(render, triangles, vertices, normals, colours, nullptr, nullptr);
  };
  kx3dTestMesh badQuad = quad;
  badQuad.triangles.back() = 4;
  auto buffered = [&](auto change, const kx3dTestMesh& mesh) {
    kx3dMeshBuffers record = upload(mesh);
    change(&record);
    kx3dRender_drawTriangles(render, nullptr, nullptr, nullptr, nullptr, nullptr, &record);
  };
  std::vector<kxFloatColor> shortColours(quad.colors.begin(), quad.colors.end() - 1);
  kxIntArray* ints = kxIntArray_ctor(nullptr, true);
  kxVector3Array* noNormals = kxVector3Array_ctor(nullptr, true);
  for (kxInt32 i : {0, 1, 2, 0, 2, 3}) kxArray_pushBack(ints, &i);
  const Case cases[] = {
      {"client", [&] { clientTriangles(primitives(3, quad.triangles), vectors(quad.positions), nullptr, nullptr); },
       true},
      {"emptyNormals",
       [&] { clientTriangles(primitives(3, quad.triangles), vectors(quad.positions), noNormals, nullptr); }, true},
      {"indexPastVertices",
       [&] {
         clientTriangles(primitives(3, {0, 1, 2, 0, 2, 4}), vectors(quad.positions), nullptr, nullptr);
       },
       false},
      {"indicesOfAnotherSize", [&] { clientTriangles(ints, vectors(quad.positions), nullptr, nullptr); }, false},
      {"shortColours",
       [&] { clientTriangles(primitives(3, quad.triangles), vectors(quad.positions), nullptr, colors(shortColours)); },
       false},
      {"noVertices", [&] { clientTriangles(primitives(3, quad.triangles), nullptr, nullptr, nullptr); }, false},
      {"buffers", [&] { buffered([](kx3dMeshBuffers*) {}, quad); }, true},
      {"bufferIndexCountPastItsBuffer",
       [&] { buffered([](kx3dMeshBuffers* b) { b->triangleIndexCount = 100; }, quad); }, false},
      {"bufferIndexPastVertices", [&] { buffered([](kx3dMeshBuffers*) {}, badQuad); }, false},
      {"bufferAttributeShorterThanTheVertices",
       [&] { buffered([](kx3dMeshBuffers* b) { b->texCoordOffset += 8; }, quad); }, false},
      {"bufferAttributeOutside", [&] { buffered([](kx3dMeshBuffers* b) { b->colorOffset = 1000; }, quad); }, false},
      {"bufferNotFilledByTheRenderer", [&] { buffered([](kx3dMeshBuffers* b) { b->vertexBuffer = 999999; }, quad); },
       false},
      {"bufferNegativeOffset", [&] { buffered([](kx3dMeshBuffers* b) { b->triangleOffset = -4; }, quad); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass([&] {
      pixelView();
      c.draw();
    });
    EXPECT_EQ(drawnPixels() > 0, c.drawn);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  kxOOP_release(ints);
  kxOOP_release(noNormals);
}

// A renderer that cannot draw from buffers draws the client arrays given with the record.
TEST_F(Drawing, WithoutBufferSupportTheClientArraysAreDrawn) {
  kx3dTestMesh quad = kx3dTestQuad(100, 100, 300, 300);
  kx3dMeshBuffers record{};
  record.vertexBuffer = 12345;
  kx3dRender* clientOnly = kxTestClientOnlyRender_ctor(nullptr, true);
  std::swap(render, clientOnly);
  pass([&] {
    pixelView();
    kx3dRender_drawTriangles(render, primitives(3, quad.triangles), vectors(quad.positions), nullptr, nullptr, nullptr,
                             &record);
  });
  std::swap(render, clientOnly);
  kxOOP_release(clientOnly);
  EXPECT_EQ(count(100, 100, 200, 200, {255, 255, 255, 255}), 200 * 200);
}

// drawPoints sets the point size before anything else, even with nothing to draw.
TEST_F(Drawing, PointsWithoutArraysOnlySetThePointSize) {
  pass([&] {
    kx3dRender_setPointSize(render, 4);
    kx3dRender_drawPoints(render, nullptr, nullptr, nullptr, nullptr);
    float size = 0;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 4.0f);
  });
  EXPECT_EQ(drawnPixels(), 0);
}

// When the buffer entry points cannot be found the buffer operations answer false and a draw
// given a record falls back to its client arrays.
TEST_F(Drawing, WithoutBufferEntryPointsBuffersFailAndClientArraysDraw) {
  kxGLExt_setProcLookup(&noEntryPoint);
  kxUInt32 name = 0;
  EXPECT_FALSE(kx3dRender_generateBuffers(render, 1, &name));
  EXPECT_FALSE(kx3dRender_bindBuffer(render, kx3dBufferTarget_Array, 1));
  kx3dTestMesh quad = kx3dTestQuad(100, 100, 300, 300);
  kx3dMeshBuffers record{};
  pass([&] {
    pixelView();
    kx3dRender_drawTriangles(render, primitives(3, quad.triangles), vectors(quad.positions), nullptr, nullptr, nullptr,
                             &record);
  });
  kxGLExt_setProcLookup(nullptr);
  EXPECT_EQ(count(100, 100, 200, 200, {255, 255, 255, 255}), 200 * 200);
  EXPECT_NE(kxGLExt_buffers(), nullptr);
}
