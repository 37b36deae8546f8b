// The renderer's GL state: the capability table and its replay on the first pass, the pass's
// matrix stacks, viewport, shading, matrix modes, materials and stippling, read back from GL.
#include "kx3dRenderTest.h"
#include "kxTypedArrays.h"

namespace {

using State = kx3dRenderTest;

// Reads element i of the renderer's capability table as a bool, so the table must hold bools and i
// must lie inside it.
bool entry(kx3dRender* r, int i) { return *static_cast<bool*>(kxArray_getAt(r->states, i)); }

// Copies the whole table in index order, so a test can compare it before and after a series of
// calls.
std::vector<bool> table(kx3dRender* r) {
  std::vector<bool> entries;
  for (int i = 0; i < kxContainer_getSize(r->states); ++i) entries.push_back(entry(r, i));
  return entries;
}

// v starts at 0, so a query that GL rejects reads as 0 rather than as stack garbage.
GLint integer(GLenum what) {
  GLint v = 0;
  glGetIntegerv(what, &v);
  return v;
}

// v starts at -1, so a read that never happened shows as neither of the expected values 0 and 1.
float twoSided() {
  float v = -1;
  glGetFloatv(GL_LIGHT_MODEL_TWO_SIDE, &v);
  return v;
}

}  // namespace

// The first pass of the process replayed the table over the pass's own defaults; the next pass
// kept those defaults although the table still asked for lighting.
TEST_F(State, OnlyTheFirstPassReplaysTheTable) {
  // The first pass (index 0) shows the table's values: lighting, blending and colour material on,
  // depth testing and normal rescaling off, and a two-sided light model value of 0. The second
  // pass (index 1) shows the pass's defaults instead: lighting off, depth testing and rescaling
  // on.
  ASSERT_TRUE(firstPasses.seen);
  EXPECT_TRUE(firstPasses.lighting[0]);
  EXPECT_FALSE(firstPasses.depthTest[0]);
  EXPECT_FALSE(firstPasses.rescaleNormal[0]);
  EXPECT_TRUE(firstPasses.blend[0]);
  EXPECT_TRUE(firstPasses.colorMaterial[0]);
  EXPECT_EQ(firstPasses.twoSided[0], 0.0f);
  EXPECT_FALSE(firstPasses.lighting[1]);
  EXPECT_TRUE(firstPasses.depthTest[1]);
  EXPECT_TRUE(firstPasses.rescaleNormal[1]);

  // Enabling lighting is recorded in the table (checked below), but the next beginRender does not
  // replay it, so GL_LIGHTING stays off while the pass's depth-test default stays on.
  kx3dRender_enable(render, kx3dCapability_Lighting);
  kx3dRender_disable(render, kx3dCapability_ColorMaterial);
  kx3dRender_beginRender(render);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_TRUE(entry(render, kx3dCapability_Lighting));
  kx3dRender_endRender(render);
}

TEST_F(State, EnableAndDisableSwitchTheirCapability) {
  struct Case {
    int index;
    GLenum cap;
  };
  // Each case pairs a table index with the GL capability it drives. Index 6 is GL_LIGHT0 and index
  // 13 is GL_LIGHT7.
  const Case cases[] = {{1, GL_BLEND},
                        {2, GL_COLOR_MATERIAL},
                        {3, GL_CULL_FACE},
                        {4, GL_DEPTH_TEST},
                        {5, GL_LIGHTING},
                        {6, GL_LIGHT0},
                        {13, GL_LIGHT7},
                        {14, GL_TEXTURE_2D},
                        {15, GL_NORMALIZE},
                        {16, GL_RESCALE_NORMAL},
                        {17, GL_SCISSOR_TEST},
                        {18, GL_STENCIL_TEST},
                        {19, GL_LINE_SMOOTH},
                        {21, GL_LINE_STIPPLE},
                        {22, GL_POLYGON_OFFSET_FILL},
                        {23, GL_POLYGON_OFFSET_LINE},
                        {24, GL_POLYGON_OFFSET_POINT}};
  // Each case enables and then disables its capability, so it ends with the capability off and
  // leaves the next case unaffected. The table entry must follow GL both times.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    kx3dRender_enable(render, c.index);
    EXPECT_TRUE(glIsEnabled(c.cap));
    EXPECT_TRUE(entry(render, c.index));
    kx3dRender_disable(render, c.index);
    EXPECT_FALSE(glIsEnabled(c.cap));
    EXPECT_FALSE(entry(render, c.index));
  }
}

TEST_F(State, TwoSidedLightingGoesThroughTheLightModel) {
  // Two-sided lighting is not a glEnable capability. It shows up as the light model value, 1 when
  // enabled and 0 when disabled.
  kx3dRender_enable(render, kx3dCapability_TwoSidedLighting);
  EXPECT_EQ(twoSided(), 1.0f);
  EXPECT_TRUE(entry(render, kx3dCapability_TwoSidedLighting));
  kx3dRender_disable(render, kx3dCapability_TwoSidedLighting);
  EXPECT_EQ(twoSided(), 0.0f);
}

TEST_F(State, IndexZeroOnlyRecordsAndIndicesOutsideChangeNothing) {
  // Taken before index 0 is toggled. Because enable then disable leaves entry 0 false, the final
  // comparison also requires that entry 0 started false.
  std::vector<bool> before = table(render);
  kx3dRender_enable(render, 0);
  EXPECT_TRUE(entry(render, 0));
  kx3dRender_disable(render, 0);
  EXPECT_FALSE(entry(render, 0));
  // The indices lie past the table's end, below zero, and far beyond it. None may change an entry
  // or make a GL call with a bad enum, which glGetError below would report.
  for (int index : {25, -1, 1000}) {
    kx3dRender_enable(render, index);
    kx3dRender_disable(render, index);
  }
  EXPECT_EQ(table(render), before);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A pass leaves every stack as deep as it found it, the projection matrix current, depth testing
// on, blending on and polygons filled.
TEST_F(State, PassIsBalanced) {
  // Depths are read before the pass. beginRender pushes exactly one level onto each of the
  // modelview, texture and projection stacks.
  GLint depths[3] = {integer(GL_MODELVIEW_STACK_DEPTH), integer(GL_TEXTURE_STACK_DEPTH),
                     integer(GL_PROJECTION_STACK_DEPTH)};
  kx3dRender_beginRender(render);
  EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), depths[0] + 1);
  EXPECT_EQ(integer(GL_TEXTURE_STACK_DEPTH), depths[1] + 1);
  EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), depths[2] + 1);
  // Inside the pass, the projection matrix is current and texturing replaces the fragment colour
  // (GL_REPLACE).
  EXPECT_EQ(integer(GL_MATRIX_MODE), GL_PROJECTION);
  GLint envMode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
  EXPECT_EQ(envMode, GL_REPLACE);
  // Changing the shading and disabling blending inside the pass gives endRender something to put
  // back. Afterwards blending is on again and both faces fill.
  kx3dRender_setShading(render, 2, 1);
  kx3dRender_disable(render, kx3dCapability_Blend);
  kx3dRender_endRender(render);
  EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), depths[0]);
  EXPECT_EQ(integer(GL_TEXTURE_STACK_DEPTH), depths[1]);
  EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), depths[2]);
  EXPECT_EQ(integer(GL_MATRIX_MODE), GL_PROJECTION);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLint modes[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  EXPECT_EQ(modes[0], GL_FILL);
  EXPECT_EQ(modes[1], GL_FILL);
}

TEST_F(State, ViewPortIsStoredAndSet) {
  // The rectangle is both kept by the renderer and passed to GL. Of GL's four values, only x and
  // height are checked.
  kx3dRender_setViewPort(render, 10, 20, 300, 200);
  kxRect stored = kx3dRender_getViewPort(render);
  EXPECT_EQ(stored.x, 10);
  EXPECT_EQ(stored.y, 20);
  EXPECT_EQ(stored.w, 300);
  EXPECT_EQ(stored.h, 200);
  GLint gl[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, gl);
  EXPECT_EQ(gl[0], 10);
  EXPECT_EQ(gl[3], 200);
}

// Face codes and modes of setShading, as front and back polygon modes.
TEST_F(State, ShadingModesByFace) {
  struct Case {
    int face, mode;
    GLint front, back;
  };
  // With mode 1, face 0 draws only the front as lines, face 1 only the back, and face 7 both. Face
  // 2 with modes 2, 0 and 3 leaves both faces filled.
  const Case cases[] = {{0, 1, GL_LINE, GL_FILL}, {1, 1, GL_FILL, GL_LINE}, {7, 1, GL_LINE, GL_LINE},
                        {2, 2, GL_FILL, GL_FILL}, {2, 0, GL_FILL, GL_FILL}, {2, 3, GL_FILL, GL_FILL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.face << "/" << c.mode);
    // Both faces are reset to fill before each case, so a case sees only the effect of its own
    // setShading call.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    kx3dRender_setShading(render, c.face, c.mode);
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], c.front);
    EXPECT_EQ(modes[1], c.back);
  }
}

TEST_F(State, MatrixModesAndMatrices) {
  kx3dRender_setMatrixMode(render, kx3dMatrixMode_ModelView);
  EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);
  // Mode 2 leaves GL in modelview, the mode the previous call set.
  kx3dRender_setMatrixMode(render, 2);
  EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);
  kx3dRender_setMatrixMode(render, kx3dMatrixMode_Projection);
  EXPECT_EQ(integer(GL_MATRIX_MODE), GL_PROJECTION);

  kx3dRender_setMatrixMode(render, kx3dMatrixMode_ModelView);
  // A translation by (1, 2, 3) sits in elements 12 to 14 of GL's column-major matrix. Loading it
  // and then multiplying by it again gives (2, 4, 6), so m[12] is 2 and m[14] is 6.
  kx3dMatrix move = kx3dTranslation(1, 2, 3);
  kx3dRender_loadMatrix(render, move.m);
  kx3dRender_pushMatrix(render);
  kx3dRender_multMatrix(render, move.m);
  double m[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(m[12], 2);
  EXPECT_EQ(m[14], 6);
  // Popping returns to the single translation pushed before the multiply, so m[13] is 2.
  // loadIdentity then sets it to 0.
  kx3dRender_popMatrix(render);
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(m[13], 2);
  kx3dRender_loadIdentity(render);
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(m[13], 0);
}

// Face codes of setMaterial differ from setShading's: 2 both, 1 back, anything else front.
TEST_F(State, MaterialsByFaceAndKind) {
  const kxFloatColor diffuse{0.25, 0.5, 0.75, 1};
  // Face code 7 sets only the front face. The back's diffuse green stays at whatever value it held
  // before, not 0.5.
  kx3dRender_setMaterial(render, 7, kx3dMaterial_Diffuse, &diffuse);
  float front[4], back[4];
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, front);
  glGetMaterialfv(GL_BACK, GL_DIFFUSE, back);
  EXPECT_EQ(front[1], 0.5f);
  EXPECT_NE(back[1], 0.5f);

  // Only the first component, 32, acts as shininess. Face code 2 gives it to both faces.
  const kxFloatColor shininess{32, 9, 9, 9};
  kx3dRender_setMaterial(render, 2, kx3dMaterial_Shininess, &shininess);
  for (GLenum face : {GL_FRONT, GL_BACK}) {
    glGetMaterialfv(face, GL_SHININESS, front);
    EXPECT_EQ(front[0], 32.0f);
  }
  const kxFloatColor emission{0.5, 0.25, 0, 1};
  // Face code 1 sets only the back face's emission.
  kx3dRender_setMaterial(render, 1, kx3dMaterial_Emission, &emission);
  glGetMaterialfv(GL_BACK, GL_EMISSION, back);
  EXPECT_EQ(back[0], 0.5f);
  EXPECT_EQ(back[1], 0.25f);

  // An unknown material kind (5) and a null colour must reach GL with no error.
  kx3dRender_setMaterial(render, 1, 5, &diffuse);
  kx3dRender_setMaterial(render, 1, kx3dMaterial_Ambient, nullptr);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(State, StippleAndPolygonOffset) {
  // The repeat factor 3 and the 16-bit pattern are read back unchanged.
  kx3dRender_setLineStipple(render, 3, 0x0F0F);
  EXPECT_EQ(integer(GL_LINE_STIPPLE_REPEAT), 3);
  EXPECT_EQ(integer(GL_LINE_STIPPLE_PATTERN), 0x0F0F);
  kx3dRender_setPolygonOffset(render, 1.5, 2.0);
  float factor = 0, units = 0;
  glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
  glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
  EXPECT_EQ(factor, 1.5f);
  EXPECT_EQ(units, 2.0f);
}

// Buffer operations refuse what GL would misread; texture uploads refuse sizes and channel
// counts the pixels cannot match.
TEST_F(State, BufferAndTextureCallsRefuseBadArguments) {
  kxUInt32 names[1] = {0};
  // Refused: a negative count and a null name array. Target 2 is not accepted by bindBuffer.
  EXPECT_FALSE(kx3dRender_generateBuffers(render, -1, names));
  EXPECT_FALSE(kx3dRender_generateBuffers(render, 1, nullptr));
  ASSERT_TRUE(kx3dRender_generateBuffers(render, 1, names));
  EXPECT_FALSE(kx3dRender_bindBuffer(render, 2, names[0]));
  kxUInt32 data[4] = {0, 1, 2, 3};
  // bufferData needs a buffer bound to its target, so with nothing bound it returns false.
  EXPECT_FALSE(kx3dRender_bufferData(render, kx3dBufferTarget_Array, sizeof data, data, 0));  // nothing bound
  ASSERT_TRUE(kx3dRender_bindBuffer(render, kx3dBufferTarget_Array, names[0]));
  // Refused: usage code 9 and a negative size. The 16 bytes with dynamic-draw usage succeed.
  EXPECT_FALSE(kx3dRender_bufferData(render, kx3dBufferTarget_Array, sizeof data, data, 9));
  EXPECT_FALSE(kx3dRender_bufferData(render, kx3dBufferTarget_Array, -4, data, 0));
  ASSERT_TRUE(kx3dRender_bufferData(render, kx3dBufferTarget_Array, sizeof data, data, kx3dBufferUsage_DynamicDraw));
  // Offset 4 plus size 8 ends at byte 12 of the 16-byte buffer, so it is accepted. Offset 12 plus
  // 8 ends at 20 and is refused, as are a negative offset and null data.
  EXPECT_TRUE(kx3dRender_bufferSubData(render, kx3dBufferTarget_Array, 4, 8, data));
  EXPECT_FALSE(kx3dRender_bufferSubData(render, kx3dBufferTarget_Array, 12, 8, data));
  EXPECT_FALSE(kx3dRender_bufferSubData(render, kx3dBufferTarget_Array, -4, 4, data));
  EXPECT_FALSE(kx3dRender_bufferSubData(render, kx3dBufferTarget_Array, 0, 4, nullptr));
  // The buffer is unbound before deletion. deleteBuffers accepts one name and refuses a count of
  // -1.
  kx3dRender_bindBuffer(render, kx3dBufferTarget_Array, 0);
  EXPECT_TRUE(kx3dRender_deleteBuffers(render, 1, names));
  EXPECT_FALSE(kx3dRender_deleteBuffers(render, -1, names));

  kxUInt32 texture = 0;
  kx3dRender_generateTextures(render, 1, &texture);
  kx3dRender_bindTexture(render, texture);
  std::uint8_t pixels[16] = {};
  // Refused: a zero width, a negative height, a width of 1 << 30, null pixels, and two channels.
  // Only 2 x 2 pixels at 4 channels, which is exactly the 16 bytes supplied, is accepted.
  EXPECT_FALSE(kx3dRender_createTexture2d(render, 0, 2, pixels, 4));
  EXPECT_FALSE(kx3dRender_createTexture2d(render, 2, -1, pixels, 4));
  EXPECT_FALSE(kx3dRender_createTexture2d(render, 1 << 30, 1, pixels, 4));
  EXPECT_FALSE(kx3dRender_createTexture2d(render, 2, 2, nullptr, 4));
  EXPECT_FALSE(kx3dRender_createTexture2d(render, 2, 2, pixels, 2));
  EXPECT_TRUE(kx3dRender_createTexture2d(render, 2, 2, pixels, 4));
  kx3dRender_deleteTextures(render, 1, &texture);
  // None of the refused calls, nor the valid ones, may leave a GL error behind.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
