/*
 * Implements the drawing fixture and its helpers. The matrix helpers build column-major 4 x 4
 * matrices, and the mesh builders produce a cube and a quad as plain vectors. The fixture turns a
 * mesh into renderer client arrays, or uploads it into two buffer objects and draws from the
 * filled record. Every array, buffer and texture made through the helpers is recorded and released
 * at tear-down. SetUp records once per process what GL showed over the first two passes of a lit
 * renderer, then puts GL state back to its defaults before and after each test.
 */
#include "kx3dRenderTest.h"

#include <algorithm>
#include <cstring>

#include "kxTestExtent.h"
#include "kxTypedArrays.h"

// Shared by all tests, and filled only by the first SetUp that finds seen false.
kx3dFirstPasses kx3dRenderTest::firstPasses;

namespace {

constexpr double kPi = 3.14159265358979323846;

bool isOn(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }

// The states a pass or another suite's test can leave changed back to GL's defaults.
void restoreDefaults() {
  for (GLenum cap : {GL_LIGHTING, GL_COLOR_MATERIAL, GL_CULL_FACE, GL_NORMALIZE, GL_RESCALE_NORMAL, GL_STENCIL_TEST,
                     GL_LINE_SMOOTH, GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT}) {
    glDisable(cap);
  }
  // GL defines GL_LIGHTi as GL_LIGHT0 + i, so this loop covers the eight lights.
  for (GLenum light = GL_LIGHT0; light <= GL_LIGHT7; ++light) glDisable(light);
  glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPointSize(1.0f);
  glLineWidth(1.0f);
  glPolygonOffset(0.0f, 0.0f);
  glLineStipple(1, 0xFFFF);
}

// Watches the first pass of the process: a renderer that asked for lighting, then two passes.
void watchFirstPasses(kx3dFirstPasses* seen) {
  kx3dRender* render = kx3dRender_ctor(nullptr, true);
  // Lighting is requested before the first beginRender. Pass 0 shows what beginRender applied, and
  // pass 1 shows what remained afterwards.
  kx3dRender_enable(render, kx3dCapability_Lighting);
  for (int i = 0; i < 2; ++i) {
    kx3dRender_beginRender(render);
    seen->lighting[i] = isOn(GL_LIGHTING);
    seen->depthTest[i] = isOn(GL_DEPTH_TEST);
    seen->rescaleNormal[i] = isOn(GL_RESCALE_NORMAL);
    seen->blend[i] = isOn(GL_BLEND);
    seen->colorMaterial[i] = isOn(GL_COLOR_MATERIAL);
    glGetFloatv(GL_LIGHT_MODEL_TWO_SIDE, &seen->twoSided[i]);
    kx3dRender_endRender(render);
  }
  // Set only after both passes, so SetUp never repeats the watch.
  seen->seen = true;
  kxOOP_release(render);
}

template <class A, class V>
A* fill(A* array, const std::vector<V>& values) {
  // Each value is pushed by address. The array is returned so the call can be nested in
  // owned.push_back.
  for (const V& v : values) kxArray_pushBack(array, &v);
  return array;
}

template <class T>
void append(std::vector<std::uint8_t>* bytes, const T* data, size_t count) {
  auto* first = reinterpret_cast<const std::uint8_t*>(data);
  // Appends the raw bytes of count elements, count * sizeof(T) in all.
  bytes->insert(bytes->end(), first, first + count * sizeof(T));
}

// One face of the cube: the four corners from the centre c along the two edge directions u, v.
void addFace(kx3dTestMesh* mesh, kxVector3 n, kxVector3 u, kxVector3 v, const kxFloatColor& color) {
  // Indices of this face start after the vertices already in the mesh, so each face's triangles
  // and edges refer only to its own four vertices.
  auto base = static_cast<kxUInt32>(mesh->positions.size());
  // The corners go round the face. Since u x v = n for every face of the cube, they run
  // counter-clockwise seen from outside.
  for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
    // Corner = (n + a u + b v) / 2. For example, n = (0,0,1), u = (1,0,0), v = (0,1,0) with a = b
    // = -1 gives (-0.5, -0.5, 0.5).
    mesh->positions.push_back(
        {0.5 * (n.x + a * u.x + b * v.x), 0.5 * (n.y + a * u.y + b * v.y), 0.5 * (n.z + a * u.z + b * v.z)});
    mesh->normals.push_back(n);
    mesh->colors.push_back(color);
    // Maps -1 to 0 and 1 to 1.
    mesh->texCoords.push_back({(a + 1) / 2.0, (b + 1) / 2.0});
  }
  // Two triangles share the diagonal from corner 0 to corner 2.
  for (kxUInt32 i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->triangles.push_back(base + i);
  // Four edges, one per side.
  for (kxUInt32 i : {0u, 1u, 1u, 2u, 2u, 3u, 3u, 0u}) mesh->edges.push_back(base + i);
}

}  // namespace

kx3dMatrix kx3dIdentity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }

kx3dMatrix kx3dRotation(double degrees, double x, double y, double z) {
  double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
  // A rotation about an axis, stored column by column. For example, m[1] = t x y + s z is row 1 of
  // column 0. The axis must be of unit length.
  return {{t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0, t * x * y - s * z, t * y * y + c, t * y * z + s * x,
           0, t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0, 0, 0, 0, 1}};
}

kx3dMatrix kx3dTranslation(double x, double y, double z) {
  kx3dMatrix m = kx3dIdentity();
  // In column-major order, the translation lives in the last column, m[12..14].
  m.m[12] = x;
  m.m[13] = y;
  m.m[14] = z;
  return m;
}

kx3dMatrix kx3dScale(double x, double y, double z) {
  kx3dMatrix m = kx3dIdentity();
  m.m[0] = x;
  m.m[5] = y;
  m.m[10] = z;
  return m;
}

kx3dMatrix kx3dMultiply(const kx3dMatrix& a, const kx3dMatrix& b) {
  kx3dMatrix r{};
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      // r(row, col) = sum over k of a(row, k) * b(k, col), where element (row, col) is at index
      // col * 4 + row.
      for (int k = 0; k < 4; ++k) r.m[col * 4 + row] += a.m[k * 4 + row] * b.m[col * 4 + k];
    }
  }
  return r;
}

kxVector3 kx3dTransform(const kx3dMatrix& m, const kxVector3& p) {
  const double* a = m.m;
  // Multiplies by the upper 3 x 4 part with w = 1. The bottom row is not used, so there is no
  // perspective divide.
  return {a[0] * p.x + a[4] * p.y + a[8] * p.z + a[12], a[1] * p.x + a[5] * p.y + a[9] * p.z + a[13],
          a[2] * p.x + a[6] * p.y + a[10] * p.z + a[14]};
}

kx3dTestMesh kx3dTestCube(const kxFloatColor& color) {
  kx3dTestMesh mesh;
  addFace(&mesh, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, color);
  addFace(&mesh, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, color);
  addFace(&mesh, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, color);
  addFace(&mesh, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, color);
  addFace(&mesh, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, color);
  addFace(&mesh, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, color);
  // 24 vertices, each listed once as a point. The six faces give 36 triangle indices and 48 edge
  // indices.
  for (kxUInt32 i = 0; i < mesh.positions.size(); ++i) mesh.points.push_back(i);
  return mesh;
}

kx3dTestMesh kx3dTestQuad(double x0, double y0, double x1, double y1) {
  kx3dTestMesh mesh;
  // Counter-clockwise seen from +z when x0 < x1 and y0 < y1.
  mesh.positions = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  mesh.normals.assign(4, {0, 0, 1});
  mesh.colors.assign(4, kWhite3d);
  mesh.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  mesh.edges = {0, 1, 1, 2, 2, 3, 3, 0};
  mesh.points = {0, 1, 2, 3};
  return mesh;
}

kxRect kx3dExtentNot(const std::vector<kxGLPixel>& block, int x, int y, int w, kxGLPixel colour) {
  // Keeps every pixel that differs from the colour.
  return kxTestExtent(block, x, y, w, [colour](kxGLPixel p) { return !(p == colour); });
}

void kx3dRenderTest::SetUp() {
  kxGLTest::SetUp();
  // The watch runs before the defaults are restored, and only in the first test of the process.
  if (!firstPasses.seen) watchFirstPasses(&firstPasses);
  restoreDefaults();
  // Each test starts on a cleared window with a renderer of its own.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  render = kx3dRender_ctor(nullptr, true);
}

void kx3dRenderTest::TearDown() {
  // Buffers and textures are deleted through the renderer before it is released. Owned arrays are
  // released after it.
  if (!buffers.empty()) kx3dRender_deleteBuffers(render, static_cast<kxInt32>(buffers.size()), buffers.data());
  if (!textures.empty()) kx3dRender_deleteTextures(render, static_cast<kxInt32>(textures.size()), textures.data());
  kxOOP_release(render);
  for (kxBaseClass* object : owned) kxOOP_release(object);
  // Restores the defaults so the next test, of any suite, finds GL's default state.
  restoreDefaults();
  kxGLTest::TearDown();
}

void kx3dRenderTest::view(double left, double right, double bottom, double top, const kx3dMatrix& m) {
  kx3dRender_setMatrixMode(render, kx3dMatrixMode_Projection);
  kx3dRender_loadIdentity(render);
  // Near and far are -10 and 10, so z must stay inside that range to be drawn.
  kx3dRender_ortho(render, left, right, bottom, top, -10, 10);
  // Leaves the model-view matrix current, so later loadMatrix and loadIdentity calls in a test act
  // on it.
  kx3dRender_setMatrixMode(render, kx3dMatrixMode_ModelView);
  kx3dRender_loadMatrix(render, m.m);
}

kxVector3Array* kx3dRenderTest::vectors(const std::vector<kxVector3>& values) {
  // An empty attribute gives null, so the renderer sees it as absent.
  if (values.empty()) return nullptr;
  owned.push_back(fill(kxVector3Array_ctor(nullptr, true), values));
  return static_cast<kxVector3Array*>(owned.back());
}

kxFloatColorArray* kx3dRenderTest::colors(const std::vector<kxFloatColor>& values) {
  if (values.empty()) return nullptr;
  owned.push_back(fill(kxFloatColorArray_ctor(nullptr, true), values));
  return static_cast<kxFloatColorArray*>(owned.back());
}

kxVector2Array* kx3dRenderTest::texCoords(const std::vector<kxVector2>& values) {
  if (values.empty()) return nullptr;
  owned.push_back(fill(kxVector2Array_ctor(nullptr, true), values));
  return static_cast<kxVector2Array*>(owned.back());
}

kxArray* kx3dRenderTest::primitives(int arity, const std::vector<kxUInt32>& indices) {
  kxArray* array = kxArray_ctor(nullptr, true);
  owned.push_back(array);
  // One element holds one primitive of arity indices. For example, 6 triangle indices make 2
  // elements of 12 bytes each.
  kxSequenceContainer_setElementSize(array, arity * static_cast<kxInt32>(sizeof(kxUInt32)), false);
  kxArray_setSize(array, static_cast<kxInt32>(indices.size()) / arity);
  // Empty indices give an array of size 0, not null.
  if (!indices.empty()) std::memcpy(kxArray_getData(array), indices.data(), indices.size() * sizeof(kxUInt32));
  return array;
}

void kx3dRenderTest::drawClient(const kx3dTestMesh& mesh) {
  kxVector3Array* vertices = vectors(mesh.positions);
  kxFloatColorArray* vertexColors = colors(mesh.colors);
  if (!mesh.triangles.empty()) {
    // Only triangles take normals and texture coordinates. All three draws share the position and
    // colour arrays.
    kx3dRender_drawTriangles(render, primitives(3, mesh.triangles), vertices, vectors(mesh.normals), vertexColors,
                             texCoords(mesh.texCoords), nullptr);
  }
  if (!mesh.edges.empty()) kx3dRender_drawEdges(render, primitives(2, mesh.edges), vertices, vertexColors, nullptr);
  if (!mesh.points.empty()) kx3dRender_drawPoints(render, primitives(1, mesh.points), vertices, vertexColors, nullptr);
}

void kx3dRenderTest::drawBuffers(const kx3dTestMesh& mesh) {
  kx3dMeshBuffers record = upload(mesh);
  // Draws from the record alone, with no client arrays. Each kind is drawn only when it has
  // indices.
  if (record.triangleIndexCount) kx3dRender_drawTriangles(render, nullptr, nullptr, nullptr, nullptr, nullptr, &record);
  if (record.edgeIndexCount) kx3dRender_drawEdges(render, nullptr, nullptr, nullptr, &record);
  if (record.pointIndexCount) kx3dRender_drawPoints(render, nullptr, nullptr, nullptr, &record);
}

kx3dMeshBuffers kx3dRenderTest::upload(const kx3dTestMesh& mesh) {
  std::vector<float> positions, normals, uvs;
  std::vector<std::uint8_t> rgba;
  for (const kxVector3& p : mesh.positions) positions.insert(positions.end(), {float(p.x), float(p.y), float(p.z)});
  for (const kxVector3& n : mesh.normals) normals.insert(normals.end(), {float(n.x), float(n.y), float(n.z)});
  for (const kxVector2& t : mesh.texCoords) uvs.insert(uvs.end(), {float(t.x), float(t.y)});
  for (const kxFloatColor& c : mesh.colors) {
    kxGLPixel p = pixelOf(c);
    // pixelOf always gives alpha 255, so alpha is rounded here on its own.
    rgba.insert(rgba.end(), {p.r, p.g, p.b, std::uint8_t(std::lround(c.a * 255))});
  }
  kx3dMeshBuffers b{};
  std::vector<std::uint8_t> vertexBytes;
  // Records where the attribute starts in the vertex bytes and whether it has any data, then
  // appends it. For the cube's 24 vertices: positions take 288 bytes at 0, normals 288 at 288,
  // colours 96 at 576, and texture coordinates 192 at 672.
  auto block = [&](auto& values, kxInt64* offset, kxInt64* present) {
    *offset = static_cast<kxInt64>(vertexBytes.size());
    *present = !values.empty();
    append(&vertexBytes, values.data(), values.size());
  };
  block(positions, &b.positionOffset, &b.hasPositions);
  block(normals, &b.normalOffset, &b.hasNormals);
  block(rgba, &b.colorOffset, &b.hasColors);
  block(uvs, &b.texCoordOffset, &b.hasTexCoords);
  std::vector<kxUInt32> indices;
  // Offsets are in bytes and counts in indices. For the cube: triangles 36 at 0, edges 48 at 144,
  // points 24 at 336.
  auto run = [&](const std::vector<kxUInt32>& part, kxInt64* offset, kxInt64* count) {
    *offset = static_cast<kxInt64>(indices.size() * sizeof(kxUInt32));
    *count = static_cast<kxInt64>(part.size());
    indices.insert(indices.end(), part.begin(), part.end());
  };
  run(mesh.triangles, &b.triangleOffset, &b.triangleIndexCount);
  run(mesh.edges, &b.edgeOffset, &b.edgeIndexCount);
  run(mesh.points, &b.pointOffset, &b.pointIndexCount);
  kxUInt32 names[2] = {0, 0};
  EXPECT_TRUE(kx3dRender_generateBuffers(render, 2, names));
  // The names are recorded for deletion at tear-down even if generation failed.
  buffers.insert(buffers.end(), names, names + 2);
  b.vertexBuffer = names[0];
  // All three index runs share one element buffer.
  b.triangleBuffer = b.edgeBuffer = b.pointBuffer = names[1];
  EXPECT_TRUE(kx3dRender_bindBuffer(render, kx3dBufferTarget_Array, names[0]));
  EXPECT_TRUE(kx3dRender_bufferData(render, kx3dBufferTarget_Array, static_cast<kxInt64>(vertexBytes.size()),
                                    vertexBytes.data(), kx3dBufferUsage_StaticDraw));
  EXPECT_TRUE(kx3dRender_bindBuffer(render, kx3dBufferTarget_ElementArray, names[1]));
  EXPECT_TRUE(kx3dRender_bufferData(render, kx3dBufferTarget_ElementArray,
                                    static_cast<kxInt64>(indices.size() * sizeof(kxUInt32)), indices.data(),
                                    kx3dBufferUsage_StaticDraw));
  // Leaves no buffer bound. While an array buffer is bound, GL reads client array pointers as
  // offsets into it.
  kx3dRender_bindBuffer(render, kx3dBufferTarget_Array, 0);
  kx3dRender_bindBuffer(render, kx3dBufferTarget_ElementArray, 0);
  return b;
}

bool kx3dRenderTest::seenAround(double x, double y, kxGLPixel colour) {
  // Covers x - 2 to x + 2 and y - 2 to y + 2, after truncating x and y toward zero.
  return count(static_cast<int>(x) - 2, static_cast<int>(y) - 2, 5, 5, colour) > 0;
}

// Total pixels minus the black ones.
int kx3dRenderTest::drawnPixels() { return kWidth * kHeight - count(0, 0, kWidth, kHeight, kBlackPixel); }

GLuint kx3dRenderTest::texture(int w, int h, int channels, const std::vector<std::uint8_t>& pixels) {
  kxUInt32 name = 0;
  // The texture is recorded for deletion, bound, then filled. It stays bound when this returns, so
  // enabling texturing uses it.
  kx3dRender_generateTextures(render, 1, &name);
  textures.push_back(name);
  kx3dRender_bindTexture(render, name);
  EXPECT_TRUE(kx3dRender_createTexture2d(render, w, h, pixels.data(), channels));
  return name;
}
