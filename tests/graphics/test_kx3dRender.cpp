// The 3D renderer as a class, without any OpenGL context: registration and a new renderer's
// state (create and destroy make no GL call, so a renderer can exist before any context does).
#include <gtest/gtest.h>

#include <vector>

#include "kx3dRender.h"
#include "kxTypedArrays.h"
#include "kxgraphics.h"

TEST(kx3dRender, IsAnObjectOfVersionOneRegisteredByTheModule) {
  kxgraphicsClassInit();
  ASSERT_TRUE(kxOOP_isClassRegistered("kx3dRender"));
  EXPECT_TRUE(kxOOP_isClassOf("kx3dRender", "kxObject"));
  EXPECT_EQ(kxClassDef<kx3dRender>::version, 1u);
  auto* render = static_cast<kx3dRender*>(kxOOP_newFromName("kx3dRender"));
  ASSERT_NE(render, nullptr);
  kxOOP_release(render);
}

TEST(kx3dRender, NewRendererHasItsDefaults) {
  kx3dRender* render = kx3dRender_ctor(nullptr, true);
  ASSERT_NE(render, nullptr);
  std::vector<bool> entries, expected(25, false);
  expected[1] = expected[2] = true;
  for (int i = 0; i < kxContainer_getSize(render->states); ++i) {
    entries.push_back(*static_cast<bool*>(kxArray_getAt(render->states, i)));
  }
  EXPECT_EQ(entries, expected);
  kxRect viewport = kx3dRender_getViewPort(render);
  EXPECT_EQ(viewport.x | viewport.y | viewport.w | viewport.h, 0);
  EXPECT_EQ(render->pointSize, 1.0);
  EXPECT_EQ(render->stippleFactor, 1);
  EXPECT_EQ(render->stipplePattern, 0xAAAA);
  EXPECT_TRUE(kx3dRender_supportBufferRender(render));
  kx3dRender_setPointSize(render, 3.5);
  EXPECT_EQ(render->pointSize, 3.5);
  kxOOP_release(render);
}
