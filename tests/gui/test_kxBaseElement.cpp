// The element record: an image, a font and colours held apart from the text, made on first use;
// copies own their colours and share the image and font.
#include <string>

#include "kxBaseElement.h"
#include "kxFont.h"
#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kximage.h"

namespace {

class BaseElement : public kxGuiTest {
 protected:
  // An image is released through its module's classes, which programs start before the toolkit.
  static void SetUpTestSuite() {
    kxGuiTest::SetUpTestSuite();
    kximageClassInit();
  }
  void SetUp() override {
    element = kxBaseElement_ctor(nullptr, true);
    image = kxImage_ctor(nullptr, true);
    kxImage_setDepth(image, kxImageDepth_Rgba);
    kxImageData_allocate(image->imageData, kxImageDepth_Rgba, 2, 2);
    font = kxFont_ctor(nullptr, true);
    kxBaseClass_ref(image);  // the test's own holds
    kxBaseClass_ref(font);
  }
  void TearDown() override {
    kxOOP_release(element);
    EXPECT_EQ(image->refCount, 1u);
    EXPECT_EQ(font->refCount, 1u);
    kxBaseClass_unRef(image);  // the last hold: they go
    kxBaseClass_unRef(font);
    kxGuiTest::TearDown();
  }
  // What the element shows besides its text, in one line: image, font, background, foreground.
  static std::string look(kxBaseElement* e, kxImage* i, kxFont* f) {
    auto colour = [](const kxByteColor* c) { return c ? std::to_string(c->r) : std::string("-"); };
    kxImage* shown = kxBaseElement_getImage(e);
    kxFont* own = kxBaseElement_getFont(e);
    return std::string(shown == i ? "I"
                       : shown    ? "?"
                                  : "-") +
           (own == f ? "F"
            : own    ? "?"
                     : "-") +
           colour(kxBaseElement_getBgColor(e)) + colour(kxBaseElement_getFgColor(e));
  }
  kxBaseElement* element = nullptr;
  kxImage* image = nullptr;
  kxFont* font = nullptr;
};

TEST_F(BaseElement, ImageFontAndColoursAreSetAndClearedEachOnItsOwn) {
  struct Step {
    const char* what;
    void (*op)(kxBaseElement*, kxImage*, kxFont*);
    const char* look;
  };
  const Step steps[] = {
      {"nothing set", [](kxBaseElement*, kxImage*, kxFont*) {}, "----"},
      {"null clears what is not there",
       [](kxBaseElement* e, kxImage*, kxFont*) {
         kxBaseElement_setImage(e, nullptr);
         kxBaseElement_setFont(e, nullptr);
         kxBaseElement_setBgColor(e, nullptr);
       },
       "----"},
      {"a foreground colour",
       [](kxBaseElement* e, kxImage*, kxFont*) {
         const kxByteColor c{20, 0, 0, 255};
         kxBaseElement_setFgColor(e, &c);
       },
       "---20"},
      {"an image", [](kxBaseElement* e, kxImage* i, kxFont*) { kxBaseElement_setImage(e, i); }, "I--20"},
      {"a font", [](kxBaseElement* e, kxImage*, kxFont* f) { kxBaseElement_setFont(e, f); }, "IF-20"},
      {"a background colour",
       [](kxBaseElement* e, kxImage*, kxFont*) {
         const kxByteColor c{10, 0, 0, 255};
         kxBaseElement_setBgColor(e, &c);
       },
       "IF1020"},
      {"no image", [](kxBaseElement* e, kxImage*, kxFont*) { kxBaseElement_setImage(e, nullptr); }, "-F1020"},
      {"no foreground", [](kxBaseElement* e, kxImage*, kxFont*) { kxBaseElement_setFgColor(e, nullptr); }, "-F10-"},
      {"no font", [](kxBaseElement* e, kxImage*, kxFont*) { kxBaseElement_setFont(e, nullptr); }, "--10-"},
      {"no background", [](kxBaseElement* e, kxImage*, kxFont*) { kxBaseElement_setBgColor(e, nullptr); }, "----"},
  };
  for (const Step& s : steps) {
    s.op(element, image, font);
    EXPECT_EQ(look(element, image, font), s.look) << s.what;
  }
  EXPECT_EQ(image->refCount, 1u);
  EXPECT_EQ(font->refCount, 1u);
}

TEST_F(BaseElement, TheSameImageOrFontGivenAgainStaysHeldOnce) {
  for (int i = 0; i < 2; ++i) {
    kxBaseElement_setImage(element, image);
    kxBaseElement_setFont(element, font);
  }
  EXPECT_EQ(image->refCount, 2u);
  EXPECT_EQ(font->refCount, 2u);
}

TEST_F(BaseElement, ACopyOwnsItsColoursAndSharesImageAndFontAfterItsSourceIsGone) {
  const kxByteColor green{30, 200, 0, 255};
  kxBaseElement_setImage(element, image);
  kxBaseElement_setFont(element, font);
  kxBaseElement_setBgColor(element, &green);
  kxBaseElement_setData(element, this);
  kxBaseElement_setChecked(element, true);
  auto* copy = static_cast<kxBaseElement*>(kxBaseClass_clone(element, element->classRecord->classFunctions->newop()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(image->refCount, 3u);
  EXPECT_EQ(font->refCount, 3u);
  EXPECT_NE(kxBaseElement_getBgColor(copy), kxBaseElement_getBgColor(element));
  kxOOP_release(element);
  element = kxBaseElement_ctor(nullptr, true);
  EXPECT_EQ(look(copy, image, font), "IF30-");
  EXPECT_EQ(kxBaseElement_getData(copy), this);
  EXPECT_TRUE(kxBaseElement_getChecked(copy));
  EXPECT_TRUE(kxBaseElement_getVisible(copy));
  kxBaseElement_setImage(copy, nullptr);
  EXPECT_EQ(image->refCount, 1u);
  kxOOP_release(copy);
}

TEST_F(BaseElement, ACopyOfAPlainElementHasNoLookEither) {
  auto* copy = static_cast<kxBaseElement*>(kxBaseClass_clone(element, element->classRecord->classFunctions->newop()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(look(copy, image, font), "----");
  const kxByteColor c{40, 0, 0, 255};
  kxBaseElement_setBgColor(copy, &c);
  EXPECT_EQ(look(element, image, font), "----");
  kxOOP_release(copy);
}

}  // namespace
