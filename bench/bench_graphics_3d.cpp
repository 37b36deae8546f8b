// The 3D renderer against the same OpenGL calls issued directly on the same context, in one run:
// a pass drawing a lit 200,000-triangle mesh (positions, normals, colours) from client arrays of
// doubles, and from buffer objects of floats and bytes. Prints the median times, the frames per
// second and the ratios (renderer / direct). Runs on a hidden window: start it under xvfb-run
// like the tests.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kx3dRender.h"
#include "kxFloatColorArray.h"
#include "kxGLBench.h"
#include "kxGLExt.h"
#include "kxVectorArrays.h"

namespace {

// The window size is also the viewport of both passes.
constexpr int kWidth = 1024, kHeight = 768;
// A grid of 201 x 501 vertices: 200 x 500 cells of two triangles.
constexpr int kColumns = 201, kRows = 501;
constexpr int kRounds = 40;

// Parallel per-vertex vectors, 201 × 501 = 100,701 entries each; triangles holds three indices a
// triangle, 200 × 500 × 2 × 3 = 600,000 in all.
struct Mesh {
  std::vector<kxVector3> positions, normals;
  std::vector<kxFloatColor> colors;
  std::vector<kxUInt32> triangles;
  // The same for buffer objects: one vertex buffer of float positions, float normals and byte
  // colours, and one index buffer; the renderer's copies and the direct side's.
  kx3dMeshBuffers record{};
  // Index 0 of each pair is the vertex buffer, index 1 the index buffer.
  kxUInt32 names[2] = {0, 0};
  GLuint direct[2] = {0, 0};
  // Copies of the vectors in the renderer's array types, used by the client-array pass.
  kxArray* triangleArray = nullptr;
  kxVector3Array* positionArray = nullptr;
  kxVector3Array* normalArray = nullptr;
  kxFloatColorArray* colorArray = nullptr;
};

// A gently waved sheet filling most of the -1..1 square.
void build(Mesh& m) {
  // x steps 0.009 across the columns and y 0.0036 down the rows; z = 0.1xy stays within ±0.081,
  // well inside the ortho depth range of -2..2.
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      double x = -0.9 + 1.8 * c / (kColumns - 1), y = -0.9 + 1.8 * r / (kRows - 1);
      m.positions.push_back({x, y, 0.1 * x * y});
      // (-0.1y, -0.1x, 1) is perpendicular to z = 0.1xy but not of unit length.
      m.normals.push_back({-0.1 * y, -0.1 * x, 1});
      m.colors.push_back({0.5 + 0.5 * x, 0.5 + 0.5 * y, 0.5, 1});
    }
  }
  // Cell with lower-left vertex v gives triangles (v, v+1, v+202) and (v, v+202, v+201); for the
  // first cell that is 0, 1, 202 and 0, 202, 201.
  for (int r = 0; r + 1 < kRows; ++r) {
    for (int c = 0; c + 1 < kColumns; ++c) {
      auto v = static_cast<kxUInt32>(r * kColumns + c);
      for (kxUInt32 i : {v, v + 1, v + kColumns + 1, v, v + kColumns + 1, v + kColumns}) m.triangles.push_back(i);
    }
  }
}

// Sizes the array, then copies raw bytes; this requires the array's element layout to equal V. The
// array itself is returned for chaining.
template <class A, class V>
A* arrayOf(A* array, const std::vector<V>& values) {
  kxArray_setSize(array, static_cast<kxInt32>(values.size()));
  std::memcpy(kxArray_getData(array), values.data(), values.size() * sizeof(V));
  return array;
}

// Three blocks back to back: 100,701 × 12 = 1,208,412 bytes of positions, normals from offset
// 1,208,412, and colours of 4 bytes from offset 2,416,824, for 2,819,628 bytes in all.
std::vector<std::uint8_t> vertexBytes(const Mesh& m, kx3dMeshBuffers* b) {
  std::vector<std::uint8_t> bytes;
  auto put = [&bytes](const void* p, size_t n) {
    bytes.insert(bytes.end(), static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n);
  };
  b->positionOffset = 0;
  for (const kxVector3& p : m.positions) {
    const float f[3] = {float(p.x), float(p.y), float(p.z)};
    put(f, sizeof f);
  }
  b->normalOffset = static_cast<kxInt64>(bytes.size());
  for (const kxVector3& n : m.normals) {
    const float f[3] = {float(n.x), float(n.y), float(n.z)};
    put(f, sizeof f);
  }
  b->colorOffset = static_cast<kxInt64>(bytes.size());
  for (const kxFloatColor& c : m.colors) {
    // Channels are truncated, so 0.95 becomes 242; alpha is always 255.
    const std::uint8_t rgba[4] = {std::uint8_t(c.r * 255), std::uint8_t(c.g * 255), std::uint8_t(c.b * 255), 255};
    put(rgba, sizeof rgba);
  }
  b->hasPositions = b->hasNormals = b->hasColors = 1;
  return bytes;
}

void upload(Mesh& m, kx3dRender* render) {
  // Both sides upload the same bytes and indices, so they draw identical data.
  std::vector<std::uint8_t> bytes = vertexBytes(m, &m.record);
  auto indexBytes = static_cast<kxInt64>(m.triangles.size() * sizeof(kxUInt32));
  kxUInt32* names = m.names;
  kx3dRender_generateBuffers(render, 2, names);
  kx3dRender_bindBuffer(render, kx3dBufferTarget_Array, names[0]);
  kx3dRender_bufferData(render, kx3dBufferTarget_Array, static_cast<kxInt64>(bytes.size()), bytes.data(), 0);
  kx3dRender_bindBuffer(render, kx3dBufferTarget_ElementArray, names[1]);
  kx3dRender_bufferData(render, kx3dBufferTarget_ElementArray, indexBytes, m.triangles.data(), 0);
  m.record.vertexBuffer = names[0];
  m.record.triangleBuffer = names[1];
  // This is the index count (600,000), not the triangle count.
  m.record.triangleIndexCount = static_cast<kxInt64>(m.triangles.size());

  const kxGLBufferFns* gl = kxGLExt_buffers();
  gl->genBuffers(2, m.direct);
  gl->bindBuffer(GL_ARRAY_BUFFER, m.direct[0]);
  gl->bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
  gl->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.direct[1]);
  gl->bufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, m.triangles.data(), GL_STATIC_DRAW);
  // Unbinding matters: with a buffer still bound, the client-array pass's pointers would be read
  // as offsets into that buffer.
  gl->bindBuffer(GL_ARRAY_BUFFER, 0);
  gl->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// At file scope, so the plain function pointers handed to compare can reach them without captures.
Mesh mesh;
kx3dRender* render = nullptr;

// The renderer's pass: viewport, bracket, a lit view of the mesh.
void rendererPass(bool fromBuffers) {
  kx3dRender_setViewPort(render, 0, 0, kWidth, kHeight);
  kx3dRender_beginRender(render);
  kx3dRender_ortho(render, -1, 1, -1, 1, -2, 2);
  kx3dRender_enable(render, kx3dCapability_Lighting);
  kx3dRender_enable(render, kx3dCapability_Light0);
  if (fromBuffers) {
    kx3dRender_drawTriangles(render, nullptr, nullptr, nullptr, nullptr, nullptr, &mesh.record);
  } else {
    kx3dRender_drawTriangles(render, mesh.triangleArray, mesh.positionArray, mesh.normalArray, mesh.colorArray, nullptr,
                             nullptr);
  }
  kx3dRender_endRender(render);
}

// The GL calls of the renderer's pass, issued directly.
void directPass(bool fromBuffers) {
  glViewport(0, 0, kWidth, kHeight);
  // The loop ends in GL_PROJECTION, so the glOrtho below multiplies the projection matrix.
  for (GLenum mode : {GL_MODELVIEW, GL_TEXTURE, GL_PROJECTION}) {
    glMatrixMode(mode);
    glPushMatrix();
    glLoadIdentity();
  }
  glDisable(GL_LIGHTING);
  glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glClearDepth(1);
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_BLEND);
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnable(GL_RESCALE_NORMAL);
  glOrtho(-1, 1, -1, 1, -2, 2);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const kxGLBufferFns* gl = kxGLExt_buffers();
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  auto count = static_cast<GLsizei>(mesh.triangles.size());
  if (fromBuffers) {
    // While a buffer is bound, GL takes a byte offset in the place of a pointer; this converts the
    // stored offsets to that form.
    auto at = [](kxInt64 offset) { return reinterpret_cast<const void*>(static_cast<intptr_t>(offset)); };
    gl->bindBuffer(GL_ARRAY_BUFFER, mesh.direct[0]);
    gl->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.direct[1]);
    glVertexPointer(3, GL_FLOAT, 0, at(mesh.record.positionOffset));
    glNormalPointer(GL_FLOAT, 0, at(mesh.record.normalOffset));
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, at(mesh.record.colorOffset));
    // The null index pointer means offset 0 in the bound element buffer.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    gl->bindBuffer(GL_ARRAY_BUFFER, 0);
    gl->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  } else {
    // Requires kxVector3 to be three packed doubles and kxFloatColor four, since stride 0 means
    // tightly packed.
    glVertexPointer(3, GL_DOUBLE, 0, mesh.positions.data());
    glNormalPointer(GL_DOUBLE, 0, mesh.normals.data());
    glColorPointer(4, GL_DOUBLE, 0, mesh.colors.data());
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, mesh.triangles.data());
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  // Pops in the same order as the pushes, leaving GL_PROJECTION as the current mode.
  for (GLenum mode : {GL_MODELVIEW, GL_TEXTURE, GL_PROJECTION}) {
    glMatrixMode(mode);
    glPopMatrix();
  }
  glEnable(GL_BLEND);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void compare(const char* what, bool fromBuffers) {
  // Each side clears colour and depth first, so the depth test of one round does not see the
  // previous round's sheet.
  auto side = [fromBuffers](void (*pass)(bool)) {
    return [pass, fromBuffers] {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      pass(fromBuffers);
    };
  };
  kxGLBench_compare(what, "renderer", side(&rendererPass), side(&directPass), kRounds, 3);
}

}  // namespace

int main() {
  GLFWwindow* window = kxGLBench_open(kWidth, kHeight);
  if (!window) return 1;
  // Both buffer-object paths need these functions, so the benchmark stops before building
  // anything.
  if (!kxGLExt_buffers()) {
    std::fprintf(stderr, "no buffer objects in this context\n");
    return 1;
  }

  render = kx3dRender_ctor(nullptr, true);
  build(mesh);
  mesh.triangleArray = kxArray_ctor(nullptr, true);
  // One element is three indices (12 bytes), so 200,000 elements hold all 600,000 indices,
  // 2,400,000 bytes copied below.
  kxSequenceContainer_setElementSize(mesh.triangleArray, 3 * sizeof(kxUInt32), false);
  kxArray_setSize(mesh.triangleArray, static_cast<kxInt32>(mesh.triangles.size() / 3));
  std::memcpy(kxArray_getData(mesh.triangleArray), mesh.triangles.data(), mesh.triangles.size() * sizeof(kxUInt32));
  mesh.positionArray = arrayOf(kxVector3Array_ctor(nullptr, true), mesh.positions);
  mesh.normalArray = arrayOf(kxVector3Array_ctor(nullptr, true), mesh.normals);
  mesh.colorArray = arrayOf(kxFloatColorArray_ctor(nullptr, true), mesh.colors);
  // Needs build first, since it packs the vectors that build filled.
  upload(mesh, render);
  std::printf("mesh: %zu triangles, %zu vertices\n", mesh.triangles.size() / 3, mesh.positions.size());

  compare("200,000 triangles from buffer objects", true);
  compare("200,000 triangles from client arrays", false);

  // Buffers of both sides are deleted while the renderer still exists; the renderer is released
  // last in the list below.
  kx3dRender_deleteBuffers(render, 2, mesh.names);
  kxGLExt_buffers()->deleteBuffers(2, mesh.direct);
  for (kxBaseClass* a : std::initializer_list<kxBaseClass*>{mesh.triangleArray, mesh.positionArray, mesh.normalArray,
                                                            mesh.colorArray, render}) {
    kxOOP_release(a);
  }
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
