// The swatch of docs/writing-a-control.md: registered by name, its level a property whose changes
// are heard, a click that raises it and says so, a caption copied and cloned with it.
#include <string>
#include <vector>

#include "kxGuiTestTree.h"
#include "kxModuleClasses.h"
#include "kxString.h"
#include "kxSwatch.h"

namespace {

// Each slot call is recorded as a string, in the order the signals arrive.
std::vector<std::string> swatchHeard;

void onLevelChanged(kxObject*, kxInt32 level) { swatchHeard.push_back("level " + std::to_string(level)); }
void onSwatchChanged(kxObject*) { swatchHeard.push_back("swatchChanged"); }

class Swatch : public kxGuiTest {
 protected:
  // The class is registered by name before the swatch is made, which kxOOP_newFromName in the last
  // test relies on. Both signals are connected to the listener by name.
  void SetUp() override {
    swatchHeard.clear();
    // [doc register]
    kxModuleClasses_registerOne<kxSwatch>();
    // [doc end]
    swatch = make<kxSwatch>(nullptr, {0, 0, 40, 40});
    listener = kxObject_ctor(nullptr, true);
    kxSigSlot_connect(swatch, "siglevelChanged", listener, "onLevelChanged", &onLevelChanged);
    kxSigSlot_connect(swatch, "swatchChanged", listener, "onSwatchChanged", &onSwatchChanged);
  }
  void TearDown() override {
    kxOOP_release(swatch);
    kxOOP_release(listener);
    kxGuiTest::TearDown();
  }
  // Press and release go straight to the swatch at (x, y) in its own coordinates, with no move
  // before them.
  void click(int x, int y) {
    for (kxInt32 type : {kxEventType_MousePress, kxEventType_MouseRelease}) {
      kxEvent* event = mouse(swatch, type, x, y);
      kxWidget_dispatchEvent(swatch, event);
      kxOOP_release(event);
    }
  }
  kxSwatch* swatch = nullptr;
  kxObject* listener = nullptr;
};

// [doc unit]
TEST_F(Swatch, TheLevelIsAPropertySetAndReadByNameAndHeard) {
  // 300 is set by name, but the getter reads 255. The signal is heard twice, both times carrying
  // the 300 as given, not the clamped value.
  kxInt32 level = 300;
  EXPECT_TRUE(kxObject_setProperty(swatch, "level", "kxInt", &level));
  kxInt32 read = 0;
  ASSERT_TRUE(kxObject_getProperty(swatch, "level", "kxInt", &read));
  EXPECT_EQ(read, 255);  // clamped by the setter
  EXPECT_EQ(swatchHeard, (std::vector<std::string>{"level 300", "level 300"}));
}

// A click at (10, 10), inside the 40 x 40 swatch, leaves the level at 64. The level is heard
// twice, then swatchChanged once.
TEST_F(Swatch, AClickInsideRaisesTheLevelAndSaysSo) {
  click(10, 10);
  EXPECT_EQ(kxSwatch_getLevel(swatch), 64);
  EXPECT_EQ(swatchHeard, (std::vector<std::string>{"level 64", "level 64", "swatchChanged"}));
  swatchHeard.clear();
  // With the release at x 50, past the 40-pixel width, the click raises nothing and no signal
  // fires.
  click(50, 10);  // released outside
  EXPECT_TRUE(swatchHeard.empty());
}
// [doc end]

TEST_F(Swatch, IsMadeByItsNameAndClonesItsCaption) {
  // Created from the registered name alone.
  auto* made = reinterpret_cast<kxSwatch*>(kxOOP_newFromName("kxSwatch"));
  ASSERT_NE(made, nullptr);
  kxString* text = kxString_ctor(nullptr, true);
  kxSwatch_setCaption(made, kxString_set(text, "Grey"));
  // A null caption leaves "Grey" in place, as the clone's caption confirms.
  kxSwatch_setCaption(made, nullptr);
  auto* copy = reinterpret_cast<kxSwatch*>(kxBaseClass_clone(made, kxSwatch_newop()));
  ASSERT_NE(copy, nullptr);
  // The string is changed after the clone was made. The copy must still read "Grey" and hold its
  // own caption object, so the caption is copied, not shared.
  kxString_set(text, "changed");
  EXPECT_STREQ(kxString_get(kxSwatch_getCaption(copy)), "Grey");
  EXPECT_NE(kxSwatch_getCaption(copy), kxSwatch_getCaption(made));
  for (kxBaseClass* o : std::initializer_list<kxBaseClass*>{made, copy, text}) kxOOP_release(o);
}

}  // namespace
