/*
 * Tests the screen's pixel scale query and cache, a new font's defaults and its height divided by
 * the scale, glyph data ownership, and the graphics module's class registration. The platform
 * query is a function installed with kxScreen_setPlatformQuery; the two in this file either count
 * their calls or give a scale below one. Tests that install a query, or that free the module's
 * classes, start with a kxTest_ranInFreshProcess() check and return at once when it answers true.
 */
#include <gtest/gtest.h>

#include "kxTestFreshProcess.h"
#include "kxFont.h"
#include "kxGlyphData.h"
#include "kxImage.h"
#include "kxScreen.h"
#include "kxScreenSpecs.h"
#include "kxString.h"
#include "kxgraphics.h"

namespace {

// Counts calls to scaleTwo and is never reset, so the single query expected below holds only if
// nothing else asked for the scale earlier in the same process.
int queries = 0;
double scaleTwo() {
  queries++;
  return 2.0;
}
double scaleHalf() { return 0.5; }

}  // namespace

// The screen's scale is asked once per process and kept, so each test of a scale has a process
// of its own.

TEST(kxScreen, ScaleIsAskedOnceAndCached) {
  if (kxTest_ranInFreshProcess()) return;
  kxScreen_setPlatformQuery(&scaleTwo);
  // Both getters give 2.0 while queries stays at 1, so they answer from one query between them.
  EXPECT_EQ(kxScreenSpecs_getPixelScale(), 2.0);
  EXPECT_EQ(kxScreen_getPixelScale(), 2.0);
  EXPECT_EQ(queries, 1);
  // Installing a different query after the first read has no effect: the kept 2.0 still comes
  // back.
  kxScreen_setPlatformQuery(&scaleHalf);
  EXPECT_EQ(kxScreen_getPixelScale(), 2.0);
}

TEST(kxScreen, ScaleBelowOneCountsAsOne) {
  if (kxTest_ranInFreshProcess()) return;
  kxScreen_setPlatformQuery(&scaleHalf);
  // A platform scale of 0.5 is raised to 1.0.
  EXPECT_EQ(kxScreen_getPixelScale(), 1.0);
}

TEST(kxFont, NewFontAndHeightAtScaleTwo) {
  if (kxTest_ranInFreshProcess()) return;
  kxScreen_setPlatformQuery(&scaleTwo);
  kxFont* font = kxFont_ctor(nullptr, true);
  EXPECT_TRUE(kxString_isEmpty(font->name));
  EXPECT_TRUE(kxString_isEmpty(kxFont_getFace(font)));
  EXPECT_EQ(kxFont_getSize(font), 0);
  EXPECT_EQ(kxFont_getType(font), 0);
  EXPECT_EQ(font->keepGlyphColors, 0);
  font->height = 29;
  // At scale 2 a stored height of 29 reads as 14: 29 / 2 = 14.5, with the fraction dropped.
  EXPECT_EQ(kxFont_getHeight(font), 14);
  // Abstract operations answer zero through the engine's handler.
  EXPECT_EQ(kxFont_getNumGlyphs(font), 0);
  EXPECT_EQ(kxFont_getGlyphData(font, 'a'), nullptr);
  EXPECT_EQ(kxFont_calcTextWidth(font, font->name), 0);
  kxOOP_release(font);
}

TEST(kxFont, HeightAtScaleOne) {
  if (kxTest_ranInFreshProcess()) return;
  // No query is installed here, and the stored height of 29 comes back unchanged.
  kxFont* font = kxFont_ctor(nullptr, true);
  font->height = 29;
  EXPECT_EQ(kxFont_getHeight(font), 29);
  kxOOP_release(font);
}

TEST(kxGlyphData, StartsEmptyAndReleasesItsImage) {
  kxGlyphData* glyph = kxGlyphData_ctor(nullptr, true);
  EXPECT_EQ(glyph->xOffset, 0);
  EXPECT_EQ(glyph->advance, 0);
  EXPECT_EQ(glyph->image, nullptr);
  glyph->image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(glyph->image, 1);
  // The glyph owns its image, so only the glyph is released.
  kxOOP_release(glyph);  // the leak checker sees the image go with it
}

TEST(kxgraphics, RegistersAndFreesItsClasses) {
  if (kxTest_ranInFreshProcess()) return;  // the module's classes go for good
  kxgraphicsClassInit();
  for (const char* name : {"kxScreenSpecs", "kxPainter", "kxPainterVertexArray", "kxIndexArray", "kxPainterElementArray",
                           "kxClipRectStack", "kxGlyphData", "kxPointArray", "kxRectArray", "kxPaintable", "kxFont"}) {
    EXPECT_TRUE(kxOOP_isClassRegistered(name)) << name;
  }
  // After the classes are registered, kxgraphicsMain answers 1.
  EXPECT_EQ(kxgraphicsMain(), 1);
  kxgraphicsClassFree();
  // kxgraphicsClassFree unregisters the classes, so kxFont is no longer known.
  EXPECT_FALSE(kxOOP_isClassRegistered("kxFont"));
}
