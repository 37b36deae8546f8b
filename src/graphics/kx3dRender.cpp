/*
 * Implements kx3dRender over fixed-function OpenGL, where most calls pass straight to GL.
 * Capability switches are stored in the states array before GL is changed, and the first
 * beginRender of the process replays them. Each mesh draw first tries buffer objects described by
 * a kx3dMeshBuffers record. That record is checked against what bufferData recorded in
 * bufferInfos, so only buffers uploaded through this renderer are drawn. Otherwise the client
 * arrays are checked for element size, length and index range. beginRender pushes all three matrix
 * stacks and endRender pops them, so the two calls must pair.
 */
#include "kx3dRender.h"

#include <algorithm>
#include <limits>

#include "kxFloatColorArray.h"
#include "kxGLExt.h"
#include "kxTypedArrays.h"
#include "kxVectorArrays.h"

KX_DEFINE_CLASS(kx3dRender)

namespace {

// Set by the first beginRender of the process, which replays the capability table.
bool firstPassDone = false;

// GL state of each capability index; 0 for the index that switches nothing and for two-sided
// lighting, which goes through the light model instead.
constexpr GLenum kCapabilities[kx3dCapability_Count] = {0,
                                                        GL_BLEND,
                                                        GL_COLOR_MATERIAL,
                                                        GL_CULL_FACE,
                                                        GL_DEPTH_TEST,
                                                        GL_LIGHTING,
                                                        GL_LIGHT0,
                                                        GL_LIGHT1,
                                                        GL_LIGHT2,
                                                        GL_LIGHT3,
                                                        GL_LIGHT4,
                                                        GL_LIGHT5,
                                                        GL_LIGHT6,
                                                        GL_LIGHT7,
                                                        GL_TEXTURE_2D,
                                                        GL_NORMALIZE,
                                                        GL_RESCALE_NORMAL,
                                                        GL_SCISSOR_TEST,
                                                        GL_STENCIL_TEST,
                                                        GL_LINE_SMOOTH,
                                                        0,
                                                        GL_LINE_STIPPLE,
                                                        GL_POLYGON_OFFSET_FILL,
                                                        GL_POLYGON_OFFSET_LINE,
                                                        GL_POLYGON_OFFSET_POINT};

// Indexed by the caller's target number; the entry at the same index in kTargetBindings is the
// query that reads which buffer is bound there.
constexpr GLenum kTargets[] = {GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER};
constexpr GLenum kTargetBindings[] = {GL_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER_BINDING};
// Indexed by the usage number given to bufferData; a number outside the table makes the upload
// fail.
constexpr GLenum kUsages[] = {GL_STATIC_DRAW,  GL_STATIC_READ, GL_STATIC_COPY, GL_DYNAMIC_DRAW, GL_DYNAMIC_READ,
                              GL_DYNAMIC_COPY, GL_STREAM_DRAW, GL_STREAM_READ, GL_STREAM_COPY};
// The three stacks that beginRender pushes and endRender pops, in the same order.
constexpr GLenum kMatrixModes[] = {GL_MODELVIEW, GL_TEXTURE, GL_PROJECTION};

// As a maxIndex, it makes bufferMeshFits refuse the buffer unless more than 4294967295 vertices
// are reachable, so an index buffer whose contents are unknown is never drawn.
constexpr kxUInt32 kUnknownIndex = std::numeric_limits<kxUInt32>::max();

// What the renderer knows of a buffer filled through it.
struct BufferInfo {
  // The GL buffer name that bufferData found bound to the target.
  GLuint name;
  // Uploaded as indices; maxIndex is then the largest one, kUnknownIndex when unknown.
  bool indices;
  // Set only for element-array uploads; a buffer uploaded to the array target can never serve as
  // an index buffer.
  kxUInt32 maxIndex;
  // The byte size of the last successful bufferData; bufferSubData and the fit check measure
  // against it.
  kxInt64 size;
};

// The three primitive kinds: GL mode, indices per primitive, and where the record keeps theirs.
struct Primitive {
  GLenum mode;
  // Indices per primitive, which is also the width of one element of the client primitive array
  // (triangles: 3 × 4 = 12 bytes).
  kxInt32 arity;
  // Member pointers, read as b.*kind.buffer, so one drawing path serves triangles, edges and
  // points.
  kxUInt32 kx3dMeshBuffers::*buffer;
  // A byte offset into the index buffer.
  kxInt64 kx3dMeshBuffers::*offset;
  // A count of indices, not of primitives; it goes straight to glDrawElements.
  kxInt64 kx3dMeshBuffers::*count;
};
constexpr Primitive kTriangles{GL_TRIANGLES, 3, &kx3dMeshBuffers::triangleBuffer, &kx3dMeshBuffers::triangleOffset,
                               &kx3dMeshBuffers::triangleIndexCount};
constexpr Primitive kEdges{GL_LINES, 2, &kx3dMeshBuffers::edgeBuffer, &kx3dMeshBuffers::edgeOffset,
                           &kx3dMeshBuffers::edgeIndexCount};
constexpr Primitive kPoints{GL_POINTS, 1, &kx3dMeshBuffers::pointBuffer, &kx3dMeshBuffers::pointOffset,
                            &kx3dMeshBuffers::pointIndexCount};

template <class T, size_t N>
bool inTable(kxInt32 index, const T (&)[N]) {
  // Negative values are refused first, so the cast to size_t cannot wrap them into range.
  return index >= 0 && static_cast<size_t>(index) < N;
}

kxUInt32 largest(const kxUInt32* indices, size_t count) {
  // An empty list gives 0, which passes the index check whenever there is at least one vertex.
  kxUInt32 most = 0;
  for (size_t i = 0; i < count; ++i) most = std::max(most, indices[i]);
  return most;
}

// The client arrays of one draw, each null when absent.
struct ClientMesh {
  const kxUInt32* indices = nullptr;
  size_t indexCount = 0;
  const void* vertices = nullptr;
  const void* normals = nullptr;
  const void* colors = nullptr;
  const void* texCoords = nullptr;
};

// The array's data when it holds elements of elementSize bytes; null for a missing or empty
// array. *wrong is set when the array has data of another element size.
void* dataOf(kxArray* array, kxInt32 elementSize, kxInt32* count, bool* wrong) {
  *count = 0;
  // *wrong is only ever set and never cleared, so one flag collects the faults of every array a
  // mesh passes in.
  if (!array) return nullptr;
  void* data = kxArray_getData(array);
  kxInt32 size = kxContainer_getSize(array);
  if (!data || size <= 0) return nullptr;
  // Pointer-storing arrays are refused as well, because GL reads the array's memory as packed
  // values.
  if (kxSequenceContainer_getElementSize(array) != elementSize || array->storePointer) {
    *wrong = true;
    return nullptr;
  }
  *count = size;
  return data;
}

// An optional attribute: null when absent; *wrong when it is present but has the wrong element
// size or fewer elements than there are vertices.
const void* attributeOf(kxArray* array, kxInt32 elementSize, kxInt32 vertexCount, bool* wrong) {
  kxInt32 count = 0;
  void* data = dataOf(array, elementSize, &count, wrong);
  // A present but shorter attribute is still returned; the flag alone makes clientMesh give up.
  if (data && count < vertexCount) *wrong = true;
  return data;
}

// Checks a client mesh: false, nothing to draw, when the primitives or vertices are missing, an
// array has the wrong element size, an attribute is shorter than the vertices or an index points
// past them.
bool clientMesh(const Primitive& kind, kxArray* primitives, kxVector3Array* vertices, kxVector3Array* normals,
                kxFloatColorArray* colors, kxVector2Array* texCoords, ClientMesh* mesh) {
  bool wrong = false;
  kxInt32 primitiveCount = 0, vertexCount = 0;
  // Each element is one whole primitive, so primitiveCount counts triangles, edges or points.
  auto* indices = static_cast<const kxUInt32*>(
      dataOf(primitives, kind.arity * static_cast<kxInt32>(sizeof(kxUInt32)), &primitiveCount, &wrong));
  mesh->vertices = dataOf(vertices, sizeof(kxVector3), &vertexCount, &wrong);
  mesh->normals = attributeOf(normals, sizeof(kxVector3), vertexCount, &wrong);
  mesh->colors = attributeOf(colors, sizeof(kxFloatColor), vertexCount, &wrong);
  mesh->texCoords = attributeOf(texCoords, sizeof(kxVector2), vertexCount, &wrong);
  if (wrong || !indices || !mesh->vertices) return false;
  // Keeps primitiveCount × arity inside GLsizei; for triangles the limit is 2147483647 / 3 =
  // 715827882 primitives.
  if (primitiveCount > std::numeric_limits<GLsizei>::max() / kind.arity) return false;
  mesh->indices = indices;
  mesh->indexCount = static_cast<size_t>(primitiveCount) * kind.arity;
  // Every index must name an existing vertex; with 4 vertices, indices 0 to 3 pass and an index of
  // 4 refuses the whole mesh.
  return largest(indices, mesh->indexCount) < static_cast<kxUInt32>(vertexCount);
}

void drawClient(const Primitive& kind, const ClientMesh& mesh) {
  // Only present attributes are enabled; GL reads each array tightly packed (stride 0) as doubles.
  if (mesh.normals) glEnableClientState(GL_NORMAL_ARRAY);
  if (mesh.colors) glEnableClientState(GL_COLOR_ARRAY);
  if (mesh.texCoords) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_DOUBLE, 0, mesh.vertices);
  if (mesh.normals) glNormalPointer(GL_DOUBLE, 0, mesh.normals);
  if (mesh.colors) glColorPointer(4, GL_DOUBLE, 0, mesh.colors);
  if (mesh.texCoords) glTexCoordPointer(2, GL_DOUBLE, 0, mesh.texCoords);
  glDrawElements(kind.mode, static_cast<GLsizei>(mesh.indexCount), GL_UNSIGNED_INT, mesh.indices);
  // All four arrays are switched off afterwards, so no array stays enabled to be read by later
  // draws.
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

BufferInfo* findBuffer(kx3dRender* self, GLuint name) {
  // A linear search; it gives null for a name never uploaded through bufferData, or one forgotten
  // since.
  kxInt32 count = kxContainer_getSize(self->bufferInfos);
  auto* infos = static_cast<BufferInfo*>(kxArray_getData(self->bufferInfos));
  for (kxInt32 i = 0; i < count; ++i) {
    if (infos[i].name == name) return &infos[i];
  }
  return nullptr;
}

// The number of vertices an attribute block at offset holds in a buffer of size bytes; -1 when
// the offset lies outside the buffer.
kxInt64 verticesIn(kxInt64 size, kxInt64 offset, kxInt64 stride) {
  // For example, size 120, offset 24 and stride 12 give 8 vertices; an offset equal to size gives
  // 0.
  return offset < 0 || offset > size ? -1 : (size - offset) / stride;
}

// The vertices every present attribute of the record reaches; -1 when a block lies outside.
kxInt64 bufferVertexCount(const kx3dMeshBuffers& b, kxInt64 size) {
  // The strides match the formats drawBuffers declares: three floats for positions and normals,
  // four bytes for colours and two floats for texture coordinates.
  kxInt64 count = verticesIn(size, b.positionOffset, 3 * sizeof(float));
  // Taking the minimum lets a -1 from any block carry through, so any block outside the buffer
  // fails the fit.
  if (b.hasNormals) count = std::min(count, verticesIn(size, b.normalOffset, 3 * sizeof(float)));
  if (b.hasColors) count = std::min(count, verticesIn(size, b.colorOffset, 4));
  if (b.hasTexCoords) count = std::min(count, verticesIn(size, b.texCoordOffset, 2 * sizeof(float)));
  return count;
}

// Checks a buffer mesh against what was uploaded: both buffers filled through the renderer, the
// index range inside its buffer, every index inside the vertices every attribute reaches.
bool bufferMeshFits(kx3dRender* self, const Primitive& kind, const kx3dMeshBuffers& b) {
  const BufferInfo* vertices = findBuffer(self, b.vertexBuffer);
  const BufferInfo* indices = findBuffer(self, b.*kind.buffer);
  kxInt64 count = b.*kind.count;
  kxInt64 offset = b.*kind.offset;
  // The vertex buffer's target is not checked, but the index buffer must have been uploaded as
  // indices.
  if (!vertices || !indices || !indices->indices) return false;
  if (count <= 0 || count > std::numeric_limits<GLsizei>::max()) return false;
  // Each index takes four bytes; for example, size 600 and offset 24 leave room for at most 144
  // indices.
  if (offset < 0 || offset > indices->size || count > (indices->size - offset) / 4) return false;
  // With the largest index unknown (kUnknownIndex), this comparison fails for any realistic
  // buffer.
  return static_cast<kxInt64>(indices->maxIndex) < bufferVertexCount(b, vertices->size);
}

void drawBuffers(const kxGLBufferFns* gl, const Primitive& kind, const kx3dMeshBuffers& b) {
  // With a buffer bound, GL takes attribute and index pointers as byte offsets into that buffer.
  auto at = [](kxInt64 offset) { return reinterpret_cast<const void*>(static_cast<intptr_t>(offset)); };
  gl->bindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
  gl->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.*kind.buffer);
  glEnableClientState(GL_VERTEX_ARRAY);
  if (b.hasNormals) glEnableClientState(GL_NORMAL_ARRAY);
  if (b.hasColors) glEnableClientState(GL_COLOR_ARRAY);
  if (b.hasTexCoords) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, at(b.positionOffset));
  if (b.hasNormals) glNormalPointer(GL_FLOAT, 0, at(b.normalOffset));
  if (b.hasColors) glColorPointer(4, GL_UNSIGNED_BYTE, 0, at(b.colorOffset));
  if (b.hasTexCoords) glTexCoordPointer(2, GL_FLOAT, 0, at(b.texCoordOffset));
  glDrawElements(kind.mode, static_cast<GLsizei>(b.*kind.count), GL_UNSIGNED_INT, at(b.*kind.offset));
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  // Both targets are unbound afterwards, so later client-array draws read client memory rather
  // than buffer offsets.
  gl->bindBuffer(GL_ARRAY_BUFFER, 0);
  gl->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Draws from the buffers when a record is given, the renderer supports them and the context has
// them; answers false when the client arrays are to be used instead.
bool drawFromBuffers(kx3dRender* self, const Primitive& kind, const kx3dMeshBuffers* buffers) {
  if (!buffers || !kx3dRender_supportBufferRender(self)) return false;
  const kxGLBufferFns* gl = kxGLExt_buffers();
  // A context without buffer objects falls back to client arrays.
  if (!gl) return false;
  // True is returned even when the record does not fit, so such a mesh draws nothing instead of
  // falling back to the client arrays.
  if (bufferMeshFits(self, kind, *buffers)) drawBuffers(gl, kind, *buffers);
  return true;
}

void draw(kx3dRender* self, const Primitive& kind, kxArray* primitives, kxVector3Array* vertices,
          kxVector3Array* normals, kxFloatColorArray* colors, kxVector2Array* texCoords,
          const kx3dMeshBuffers* buffers) {
  if (drawFromBuffers(self, kind, buffers)) return;
  ClientMesh mesh;
  if (clientMesh(kind, primitives, vertices, normals, colors, texCoords, &mesh)) drawClient(kind, mesh);
}

// The buffer bound to a target through any caller; 0 when none.
GLuint boundBuffer(kxInt32 target) {
  GLint name = 0;
  // The caller must have checked target against kTargets first, because it indexes kTargetBindings
  // directly. GL is queried, so a bind made outside the renderer also counts.
  glGetIntegerv(kTargetBindings[target], &name);
  return static_cast<GLuint>(name);
}

void forgetBuffer(kx3dRender* self, GLuint name) {
  BufferInfo* info = findBuffer(self, name);
  if (!info) return;
  auto* first = static_cast<BufferInfo*>(kxArray_getData(self->bufferInfos));
  // The entry's position is its distance from the array's first element; an unknown name changes
  // nothing.
  kxArray_removeAt(self->bufferInfos, static_cast<kxInt32>(info - first));
}

// Records a fresh upload; the largest index is known only for indices given with the upload.
void rememberBuffer(kx3dRender* self, GLuint name, kxInt32 target, kxInt64 size, const void* data) {
  BufferInfo info{name, target == kx3dBufferTarget_ElementArray, kUnknownIndex, size};
  // Trailing bytes beyond a whole index are ignored; for example, 26 bytes give 6 indices. Without
  // data the contents are undefined, so the largest index stays unknown.
  if (info.indices && data) info.maxIndex = largest(static_cast<const kxUInt32*>(data), size / sizeof(kxUInt32));
  // Uploading to the same name again replaces the entry rather than adding a second one.
  if (BufferInfo* known = findBuffer(self, name)) {
    *known = info;
  } else {
    kxArray_pushBack(self->bufferInfos, &info);
  }
}

// The buffer entry points, or null for an unknown target or a context without buffer objects.
const kxGLBufferFns* buffersFor(kxInt32 target) { return inTable(target, kTargets) ? kxGLExt_buffers() : nullptr; }

void switchCapability(kxInt32 index, bool on) {
  // Two-sided lighting is handled before the table lookup; other entries whose GL state is 0
  // switch nothing.
  if (index == kx3dCapability_TwoSidedLighting) {
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, on ? 1.0f : 0.0f);
  } else if (kCapabilities[index] != 0) {
    (on ? glEnable : glDisable)(kCapabilities[index]);
  }
}

void setCapability(kx3dRender* self, kxInt32 index, bool on) {
  // Out-of-range indices are ignored silently; otherwise the stored value is written before GL
  // changes, so states always holds the last request.
  if (!inTable(index, kCapabilities) || !self->states) return;
  kxArray_setAt(self->states, &on, index);
  switchCapability(index, on);
}

void replayStates(kx3dRender* self) {
  for (kxInt32 i = 0; self->states && i < kxContainer_getSize(self->states); ++i) {
    if (*static_cast<bool*>(kxArray_getAt(self->states, i))) {
      // This goes through the class entry points, which write the same value back into states and
      // switch GL.
      kx3dRender_enable(self, i);
    } else {
      kx3dRender_disable(self, i);
    }
  }
}

}  // namespace

void kx3dRender_initDefaultStates(kxBoolArray* states) {
  if (!states) return;
  for (kxInt32 i = 0; i < kxContainer_getSize(states); ++i) {
    // Only blending and colour material start on; every other capability starts off.
    bool on = i == kx3dCapability_Blend || i == kx3dCapability_ColorMaterial;
    kxArray_setAt(states, &on, i);
  }
}

bool kx3dRender::create(kx3dRender* self) {
  if (!kxFields_create(self)) return false;
  self->pointSize = 1.0;
  self->viewport = {0, 0, 0, 0};
  self->stippleFactor = 1;
  self->stipplePattern = 0xAAAA;
  self->bufferRender = 1;
  // Entries are stored by value, each sizeof(BufferInfo) bytes.
  kxSequenceContainer_setElementSize(self->bufferInfos, sizeof(BufferInfo), false);
  // One entry per capability index; create fails when the array cannot grow.
  if (!kxArray_setSize(self->states, kx3dCapability_Count)) return false;
  kx3dRender_initDefaultStates(self->states);
  return true;
}

void kx3dRender::beginRender(kx3dRender* self) {
  // Each stack starts from identity, and endRender later restores the caller's matrices.
  for (GLenum mode : kMatrixModes) {
    glMatrixMode(mode);
    glPushMatrix();
    glLoadIdentity();
  }
  glDisable(GL_LIGHTING);
  glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glClearDepth(1.0);
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_BLEND);
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnable(GL_RESCALE_NORMAL);
  // firstPassDone is shared by every renderer. The stored states are replayed once, after the
  // fixed setup above, so on that pass they override it.
  if (firstPassDone) return;
  replayStates(self);
  firstPassDone = true;
}

void kx3dRender::endRender(kx3dRender*) {
  for (GLenum mode : kMatrixModes) {
    glMatrixMode(mode);
    // Pops in the same order as beginRender pushed.
    glPopMatrix();
  }
  // Leaves blending on and polygons filled, whatever the frame changed.
  glEnable(GL_BLEND);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void kx3dRender::setViewPort(kx3dRender* self, kxInt32 x, kxInt32 y, kxInt32 w, kxInt32 h) {
  // Kept for getViewPort, which reads this copy rather than querying GL.
  self->viewport = {x, y, w, h};
  glViewport(x, y, w, h);
}

void kx3dRender::pushMatrix(kx3dRender*) { glPushMatrix(); }
void kx3dRender::popMatrix(kx3dRender*) { glPopMatrix(); }
void kx3dRender::loadIdentity(kx3dRender*) { glLoadIdentity(); }

void kx3dRender::loadMatrix(kx3dRender*, const double* m) {
  // A null matrix is ignored; otherwise GL reads 16 doubles in column-major order.
  if (m) glLoadMatrixd(m);
}

void kx3dRender::multMatrix(kx3dRender*, const double* m) {
  if (m) glMultMatrixd(m);
}

void kx3dRender::setColor(kx3dRender*, const kxFloatColor* color) {
  // The current colour applies to draws without a colour array.
  if (color) glColor4d(color->r, color->g, color->b, color->a);
}

void kx3dRender::drawTriangles(kx3dRender* self, kxArray* triangles, kxVector3Array* vertices, kxVector3Array* normals,
                               kxFloatColorArray* colors, kxVector2Array* texCoords, const kx3dMeshBuffers* buffers) {
  draw(self, kTriangles, triangles, vertices, normals, colors, texCoords, buffers);
}

void kx3dRender::drawEdges(kx3dRender* self, kxArray* edges, kxVector3Array* vertices, kxFloatColorArray* colors,
                           const kx3dMeshBuffers* buffers) {
  // Edges take no normals or texture coordinates.
  draw(self, kEdges, edges, vertices, nullptr, colors, nullptr, buffers);
}

void kx3dRender::drawPoints(kx3dRender* self, kxArray* points, kxVector3Array* vertices, kxFloatColorArray* colors,
                            const kx3dMeshBuffers* buffers) {
  // setPointSize only stores the size, and it reaches GL here before each point draw.
  glPointSize(static_cast<float>(self->pointSize));
  draw(self, kPoints, points, vertices, nullptr, colors, nullptr, buffers);
}

void kx3dRender::setMatrixMode(kx3dRender*, kxInt32 mode) {
  // Only these two modes are reachable; any other value leaves the matrix mode as it is.
  if (mode == kx3dMatrixMode_Projection) glMatrixMode(GL_PROJECTION);
  if (mode == kx3dMatrixMode_ModelView) glMatrixMode(GL_MODELVIEW);
}

void kx3dRender::enable(kx3dRender* self, kxInt32 index) { setCapability(self, index, true); }
void kx3dRender::disable(kx3dRender* self, kxInt32 index) { setCapability(self, index, false); }

void kx3dRender::setShading(kx3dRender*, kxInt32 face, kxInt32 mode) {
  // Face 0 is front, 1 is back and any other value is both. Mode 1 draws outlines, mode 2 fills,
  // and any other mode changes nothing.
  GLenum glFace = face == 0 ? GL_FRONT : face == 1 ? GL_BACK : GL_FRONT_AND_BACK;
  if (mode == 1) glPolygonMode(glFace, GL_LINE);
  if (mode == 2) glPolygonMode(glFace, GL_FILL);
}

void kx3dRender::setPolygonOffset(kx3dRender*, double factor, double units) {
  glPolygonOffset(static_cast<float>(factor), static_cast<float>(units));
}

void kx3dRender::drawLine(kx3dRender*, const kxVector3* from, const kxVector3* to, const kxFloatColor* color) {
  if (!from || !to || !color) return;
  // Both ends get the same colour, passed as float client arrays rather than through the current
  // colour.
  float c[4] = {float(color->r), float(color->g), float(color->b), float(color->a)};
  const float colors[8] = {c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3]};
  const float positions[6] = {float(from->x), float(from->y), float(from->z), float(to->x), float(to->y), float(to->z)};
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glColorPointer(4, GL_FLOAT, 0, colors);
  glVertexPointer(3, GL_FLOAT, 0, positions);
  glDrawArrays(GL_LINES, 0, 2);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

void kx3dRender::drawAABBox(kx3dRender* self, const kxVector3* box, const kxFloatColor* color) {
  if (!box || !color) return;
  // box[0] and box[1] are the two opposite corners; twelve lines are drawn in all.
  const kxVector3& lo = box[0];
  const kxVector3& hi = box[1];
  // The bottom face's corners in drawing order, then the top face's.
  const kxVector3 corners[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                                {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  // The offsets 0 and 4 select the bottom and top faces, and (i + 1) % 4 closes each square from
  // corner 3 back to corner 0.
  for (int face = 0; face < 8; face += 4) {
    for (int i = 0; i < 4; ++i) kx3dRender_drawLine(self, &corners[face + i], &corners[face + (i + 1) % 4], color);
  }
  // The uprights at (x0, y0), (x1, y0), (x0, y1), (x1, y1).
  for (int corner : {0, 1, 3, 2}) kx3dRender_drawLine(self, &corners[corner], &corners[corner + 4], color);
}

void kx3dRender::drawCoordSys(kx3dRender* self) {
  const kxVector3 origin{0, 0, 0};
  // Each axis is half a unit long: x red, y green, z blue.
  const kxVector3 ends[3] = {{0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 0.5}};
  const kxFloatColor colors[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (int axis = 0; axis < 3; ++axis) kx3dRender_drawLine(self, &origin, &ends[axis], &colors[axis]);
}

kxRect kx3dRender::getViewPort(kx3dRender* self) { return self->viewport; }

void kx3dRender::ortho(kx3dRender*, double left, double right, double bottom, double top, double zNear, double zFar) {
  glOrtho(left, right, bottom, top, zNear, zFar);
}

void kx3dRender::setBlendFunc(kx3dRender*, kxUInt32 source, kxUInt32 destination) { glBlendFunc(source, destination); }

void kx3dRender::deleteTextures(kx3dRender*, kxInt32 n, const kxUInt32* names) {
  // A negative count or null names are ignored.
  if (n >= 0 && names) glDeleteTextures(n, names);
}

void kx3dRender::generateTextures(kx3dRender*, kxInt32 n, kxUInt32* names) {
  if (n >= 0 && names) glGenTextures(n, names);
}

void kx3dRender::bindTexture(kx3dRender*, kxUInt32 name) { glBindTexture(GL_TEXTURE_2D, name); }

bool kx3dRender::createTexture2d(kx3dRender*, kxInt32 width, kxInt32 height, const void* pixels, kxInt32 channels) {
  GLint largestSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestSide);
  // Either side above GL_MAX_TEXTURE_SIZE is refused, and so are missing pixels and empty sizes.
  if (!pixels || width <= 0 || height <= 0 || width > largestSide || height > largestSide) return false;
  // Only 1, 3 or 4 channels are accepted; one channel becomes an alpha texture.
  GLenum format = channels == 1 ? GL_ALPHA : channels == 3 ? GL_RGB : channels == 4 ? GL_RGBA : 0;
  if (format == 0) return false;
  // Rows of one- and three-byte pixels are packed, not padded to four bytes.
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Uploads into the texture currently bound to GL_TEXTURE_2D.
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  // Linear minification needs no mipmap levels, so the single level uploaded is enough to sample
  // from.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return true;
}

bool kx3dRender::generateBuffers(kx3dRender*, kxInt32 n, kxUInt32* names) {
  const kxGLBufferFns* gl = kxGLExt_buffers();
  // False when the context lacks buffer objects, for a negative count, or for null names.
  if (!gl || n < 0 || !names) return false;
  gl->genBuffers(n, names);
  return true;
}

bool kx3dRender::bindBuffer(kx3dRender*, kxInt32 target, kxUInt32 name) {
  // Fails for an unknown target as well as for a context without buffer objects.
  const kxGLBufferFns* gl = buffersFor(target);
  if (!gl) return false;
  gl->bindBuffer(kTargets[target], name);
  return true;
}

bool kx3dRender::bufferData(kx3dRender* self, kxInt32 target, kxInt64 size, const void* data, kxInt32 usage) {
  const kxGLBufferFns* gl = buffersFor(target);
  if (!gl || size < 0 || !inTable(usage, kUsages)) return false;
  GLuint name = boundBuffer(target);
  // Uploads go to the buffer currently bound on the target, and buffer 0 is refused.
  if (name == 0) return false;
  gl->bufferData(kTargets[target], static_cast<GLsizeiptr>(size), data, kUsages[usage]);
  if (glGetError() != GL_NO_ERROR) {
    // A failed upload drops any earlier entry, so its old size and indices are not trusted again.
    forgetBuffer(self, name);
    return false;
  }
  rememberBuffer(self, name, target, size, data);
  return true;
}

bool kx3dRender::deleteBuffers(kx3dRender* self, kxInt32 n, const kxUInt32* names) {
  const kxGLBufferFns* gl = kxGLExt_buffers();
  if (!gl || n < 0 || !names) return false;
  // Forgetting the names first makes later draws that still name them fail the fit check.
  for (kxInt32 i = 0; i < n; ++i) forgetBuffer(self, names[i]);
  gl->deleteBuffers(n, names);
  return true;
}

bool kx3dRender::bufferSubData(kx3dRender* self, kxInt32 target, kxInt64 offset, kxInt64 size, const void* data) {
  const kxGLBufferFns* gl = buffersFor(target);
  if (!gl || !data) return false;
  BufferInfo* info = findBuffer(self, boundBuffer(target));
  // The range must lie inside the recorded size; for example, with size 100, offset 96 and size 8
  // the call is refused.
  if (!info || offset < 0 || size < 0 || offset > info->size || size > info->size - offset) return false;
  gl->bufferSubData(kTargets[target], static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
  // Indices only ever raise the largest one known: the bytes they replace are not read back.
  if (info->indices && info->maxIndex != kUnknownIndex) {
    // Writes not aligned to whole indices, such as offset 2, make the largest index unknown. An
    // unknown value stays unknown, since it is already the maximum.
    bool aligned = offset % sizeof(kxUInt32) == 0 && size % sizeof(kxUInt32) == 0;
    kxUInt32 most = aligned ? largest(static_cast<const kxUInt32*>(data), size / sizeof(kxUInt32)) : kUnknownIndex;
    info->maxIndex = std::max(info->maxIndex, most);
  }
  return true;
}

void kx3dRender::setMaterial(kx3dRender*, kxInt32 face, kxInt32 kind, const kxFloatColor* value) {
  static constexpr GLenum kKinds[] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION, GL_SHININESS};
  if (!value || !inTable(kind, kKinds)) return;
  // The face numbering differs from setShading: 2 is both, 1 is back and any other value is front.
  GLenum glFace = face == 2 ? GL_FRONT_AND_BACK : face == 1 ? GL_BACK : GL_FRONT;
  float params[4] = {float(value->r), 0, 0, 0};
  // Shininess is a single value, taken from r alone.
  if (kind != kx3dMaterial_Shininess) {
    params[1] = float(value->g);
    params[2] = float(value->b);
    params[3] = float(value->a);
  }
  glMaterialfv(glFace, kKinds[kind], params);
}

void kx3dRender::setPointSize(kx3dRender* self, double size) { self->pointSize = size; }

void kx3dRender::setLineStipple(kx3dRender* self, kxInt32 factor, kxUInt16 pattern) {
  self->stippleFactor = factor;
  self->stipplePattern = pattern;
  // Takes effect only while the line stipple capability is enabled.
  glLineStipple(factor, pattern);
}

// create sets bufferRender to 1, so buffer drawing is on until the field changes.
bool kx3dRender::supportBufferRender(kx3dRender* self) { return self->bufferRender != 0; }
