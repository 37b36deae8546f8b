// kx3dRender: a thin, stateful front end over the fixed-function OpenGL pipeline for 3D content
// inside a window whose 2D drawing belongs to the painter. A pass is setViewPort, beginRender,
// drawing and state calls, endRender; the pass pushes and pops one level of the model-view,
// texture and projection stacks. Capabilities are switched by small indices (kx3dCapability)
// and the last state asked for each is kept in a table, which the first beginRender of the
// process replays into GL.
//
// Meshes are indexed triangles, edges and points drawn either from client arrays of doubles or
// from buffer objects (kx3dMeshBuffers). Every mesh is checked before GL sees it: element sizes,
// attribute counts and indices must stay inside the vertices, or nothing is drawn. Buffer
// objects are checked against what was uploaded through bufferData and bufferSubData, so only
// buffers filled through the renderer can be drawn from.
//
// create and destroy make no GL call; every other operation needs the caller's context current.
// Textures and buffers belong to the caller.
#pragma once

#include "kxFloatColor.h"
#include "kxGeometry.h"
#include "kxMathTypes.h"
#include "kxObject.h"

struct kxArray;
struct kxBoolArray;
struct kxFloatColorArray;
struct kxVector2Array;
struct kxVector3Array;

// The capability indices of enable and disable.
enum kx3dCapability : kxInt32 {
  // Recorded only: switches nothing.
  kx3dCapability_None = 0,
  kx3dCapability_Blend = 1,
  kx3dCapability_ColorMaterial = 2,
  kx3dCapability_CullFace = 3,
  kx3dCapability_DepthTest = 4,
  kx3dCapability_Lighting = 5,
  // GL_LIGHT0 to GL_LIGHT7 are kx3dCapability_Light0 + 0 to 7.
  kx3dCapability_Light0 = 6,
  kx3dCapability_Texture2d = 14,
  kx3dCapability_Normalize = 15,
  kx3dCapability_RescaleNormal = 16,
  kx3dCapability_ScissorTest = 17,
  kx3dCapability_StencilTest = 18,
  kx3dCapability_LineSmooth = 19,
  // Two-sided lighting, through the light model.
  kx3dCapability_TwoSidedLighting = 20,
  kx3dCapability_LineStipple = 21,
  kx3dCapability_PolygonOffsetFill = 22,
  kx3dCapability_PolygonOffsetLine = 23,
  kx3dCapability_PolygonOffsetPoint = 24,
  kx3dCapability_Count = 25
};

// Matrix modes of setMatrixMode.
enum kx3dMatrixMode : kxInt32 { kx3dMatrixMode_Projection = 0, kx3dMatrixMode_ModelView = 1 };

// Material kinds of setMaterial.
enum kx3dMaterial : kxInt32 {
  kx3dMaterial_Ambient = 0,
  kx3dMaterial_Diffuse = 1,
  kx3dMaterial_Specular = 2,
  kx3dMaterial_Emission = 3,
  // Only the value's first component is read.
  kx3dMaterial_Shininess = 4
};

// Buffer targets of bindBuffer, bufferData and bufferSubData.
enum kx3dBufferTarget : kxInt32 { kx3dBufferTarget_Array = 0, kx3dBufferTarget_ElementArray = 1 };

// Buffer usages of bufferData.
enum kx3dBufferUsage : kxInt32 {
  kx3dBufferUsage_StaticDraw = 0,
  kx3dBufferUsage_StaticRead = 1,
  kx3dBufferUsage_StaticCopy = 2,
  kx3dBufferUsage_DynamicDraw = 3,
  kx3dBufferUsage_DynamicRead = 4,
  kx3dBufferUsage_DynamicCopy = 5,
  kx3dBufferUsage_StreamDraw = 6,
  kx3dBufferUsage_StreamRead = 7,
  kx3dBufferUsage_StreamCopy = 8
};

// Selects drawing from buffer objects; the caller fills it, the renderer only reads it. The
// vertex buffer holds every attribute, each block tightly packed: positions and normals three
// floats, colours four bytes r, g, b, a, texture coordinates two floats per vertex. The index
// buffers hold unsigned 32-bit indices.
struct kx3dMeshBuffers {
  kxUInt32 vertexBuffer;
  kxUInt32 triangleBuffer;
  kxUInt32 edgeBuffer;
  kxUInt32 pointBuffer;
  // Byte offsets of the attribute blocks in the vertex buffer.
  kxInt64 positionOffset;
  kxInt64 normalOffset;
  kxInt64 colorOffset;
  kxInt64 texCoordOffset;
  // Byte offsets of the first index in the index buffers.
  kxInt64 triangleOffset;
  kxInt64 edgeOffset;
  kxInt64 pointOffset;
  // Non-zero when the attribute is present; positions are always drawn.
  kxInt64 hasPositions;
  kxInt64 hasNormals;
  kxInt64 hasColors;
  kxInt64 hasTexCoords;
  // Indices to draw: 3 per triangle, 2 per edge, 1 per point.
  kxInt64 triangleIndexCount;
  kxInt64 edgeIndexCount;
  kxInt64 pointIndexCount;
};

#define kx3dRender_METHODS(X, C)                                                                          \
  X(C, OVERRIDE, create)                                                                                  \
  /* Pushes identity model-view, texture and projection matrices and sets the pass's defaults; the        \
     first pass of the process also replays the capability table. */                                      \
  X(C, NEW, void, beginRender)                                                                            \
  /* Pops the three matrices, enables blending and fills polygons again. */                               \
  X(C, NEW, void, endRender)                                                                              \
  X(C, NEW, void, setViewPort, kxInt32 x, kxInt32 y, kxInt32 w, kxInt32 h)                                \
  X(C, NEW, void, pushMatrix)                                                                             \
  X(C, NEW, void, popMatrix)                                                                              \
  /* m: 16 doubles, column-major; null is ignored. */                                                     \
  X(C, NEW, void, loadMatrix, const double* m)                                                            \
  X(C, NEW, void, loadIdentity)                                                                           \
  X(C, NEW, void, multMatrix, const double* m)                                                            \
  /* A null colour is ignored. */                                                                         \
  X(C, NEW, void, setColor, const kxFloatColor* color)                                                    \
  /* Triangles (three 32-bit indices per element) from the buffers when given and supported, else         \
     from the client arrays; normals, colours and texture coordinates may be null. Nothing is             \
     drawn for a mesh that does not check out. */                                                         \
  X(C, NEW, void, drawTriangles, kxArray* triangles, kxVector3Array* vertices, kxVector3Array* normals,   \
    kxFloatColorArray* colors, kxVector2Array* texCoords, const kx3dMeshBuffers* buffers)                 \
  /* Edges: two 32-bit indices per element. */                                                            \
  X(C, NEW, void, drawEdges, kxArray* edges, kxVector3Array* vertices, kxFloatColorArray* colors,         \
    const kx3dMeshBuffers* buffers)                                                                       \
  /* Points: one 32-bit index per element, at the stored point size. */                                   \
  X(C, NEW, void, drawPoints, kxArray* points, kxVector3Array* vertices, kxFloatColorArray* colors,       \
    const kx3dMeshBuffers* buffers)                                                                       \
  /* kx3dMatrixMode; other values change nothing. */                                                      \
  X(C, NEW, void, setMatrixMode, kxInt32 mode)                                                            \
  /* Switch a kx3dCapability and record it; an index outside the table changes nothing. */                \
  X(C, NEW, void, enable, kxInt32 index)                                                                  \
  X(C, NEW, void, disable, kxInt32 index)                                                                 \
  /* face 0 front, 1 back, other both; mode 1 lines, 2 fill, other nothing. */                            \
  X(C, NEW, void, setShading, kxInt32 face, kxInt32 mode)                                                 \
  X(C, NEW, void, setPolygonOffset, double factor, double units)                                          \
  /* The colour set by setColor plays no part; null arguments draw nothing. */                            \
  X(C, NEW, void, drawLine, const kxVector3* from, const kxVector3* to, const kxFloatColor* color)        \
  /* box: the minimum corner, then the maximum corner; twelve lines. */                                   \
  X(C, NEW, void, drawAABBox, const kxVector3* box, const kxFloatColor* color)                            \
  /* Red, green and blue lines of length 0.5 along x, y and z from the model-view origin. */              \
  X(C, NEW, void, drawCoordSys)                                                                           \
  X(C, NEW, kxRect, getViewPort)                                                                          \
  X(C, NEW, void, ortho, double left, double right, double bottom, double top, double zNear, double zFar) \
  /* GL blend-factor enums. */                                                                            \
  X(C, NEW, void, setBlendFunc, kxUInt32 source, kxUInt32 destination)                                    \
  /* n names; nothing for a negative n or null names. */                                                  \
  X(C, NEW, void, deleteTextures, kxInt32 n, const kxUInt32* names)                                       \
  X(C, NEW, void, generateTextures, kxInt32 n, kxUInt32* names)                                           \
  X(C, NEW, void, bindTexture, kxUInt32 name)                                                             \
  /* Uploads width x height pixels of 1 (alpha), 3 (RGB) or 4 (RGBA) bytes into the bound texture,        \
     linear filtering. False, nothing uploaded, for null pixels, another channel count or a size          \
     that is not positive or beyond the context's largest texture. */                                     \
  X(C, NEW, bool, createTexture2d, kxInt32 width, kxInt32 height, const void* pixels, kxInt32 channels)   \
  /* The buffer operations answer false, doing nothing, without buffer objects in the context, for        \
     a negative count or size, null names, or an unknown kx3dBufferTarget or kx3dBufferUsage. */          \
  X(C, NEW, bool, generateBuffers, kxInt32 n, kxUInt32* names)                                            \
  X(C, NEW, bool, bindBuffer, kxInt32 target, kxUInt32 name)                                              \
  /* Fills the buffer bound to target; false also when none is bound or GL refuses the size.              \
     An index buffer given no data holds unknown indices and is not drawn from. */                        \
  X(C, NEW, bool, bufferData, kxInt32 target, kxInt64 size, const void* data, kxInt32 usage)              \
  X(C, NEW, bool, deleteBuffers, kxInt32 n, const kxUInt32* names)                                        \
  /* False also for null data or a range outside what bufferData gave the bound buffer. */                \
  X(C, NEW, bool, bufferSubData, kxInt32 target, kxInt64 offset, kxInt64 size, const void* data)          \
  /* face 2 both, 1 back, other front; kind kx3dMaterial, other kinds nothing; null value nothing. */     \
  X(C, NEW, void, setMaterial, kxInt32 face, kxInt32 kind, const kxFloatColor* value)                     \
  /* Stored; applied by drawPoints. */                                                                    \
  X(C, NEW, void, setPointSize, double size)                                                              \
  X(C, NEW, void, setLineStipple, kxInt32 factor, kxUInt16 pattern)                                       \
  X(C, NEW, bool, supportBufferRender)

#define kx3dRender_FIELDS(X, C)                                                            \
  /* The last state asked for each capability index. */                                    \
  X(C, OWN, kxBoolArray, states)                                                           \
  /* What the renderer knows of every buffer filled through it: size and largest index. */ \
  X(C, OWN, kxArray, bufferInfos)
struct kx3dRender : kxObject {
  KX_MEMBERS(kx3dRender, kxObject)
  KX_FIELDS(kx3dRender)
  double pointSize;
  kxRect viewport;
  kxInt32 stippleFactor;
  kxUInt16 stipplePattern;
  kxUInt8 bufferRender;
};
KX_CLASS(kx3dRender)

// Sets the capability table to its start: 1 and 2 on, the others off; nothing for null.
void kx3dRender_initDefaultStates(kxBoolArray* states);
