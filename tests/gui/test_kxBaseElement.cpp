// The element record: everything but the text (image, font, colours, user pointer, flags) held
// apart, made when first given something other than the defaults; copies own theirs and share the
// image and font.
#include <string>

#include "kxBaseElement.h"
#include "kxFont.h"
#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kximage.h"

namespace {

// Gives the element the user pointer and flags it starts with.
void giveDefaults(kxBaseElement* e, kxImage*, kxFont*) {
  // Has the same signature as a step's operation so it can sit in the table; the image and font
  // are ignored.
  kxBaseElement_setData(e, nullptr);
  kxBaseElement_setVisible(e, true);
  kxBaseElement_setCheckable(e, false);
  kxBaseElement_setChecked(e, false);
}

class BaseElement : public kxGuiTest {
 protected:
  // An image is released through its module's classes, which programs start before the toolkit.
  static void SetUpTestSuite() {
    kxGuiTest::SetUpTestSuite();
    // Runs after the base suite setup so the image classes exist before any test releases an
    // image.
    kximageClassInit();
  }
  void SetUp() override {
    element = kxBaseElement_ctor(nullptr, true);
    // A 2 x 2 RGBA image, so it has real pixel data behind it.
    image = kxImage_ctor(nullptr, true);
    kxImage_setDepth(image, kxImageDepth_Rgba);
    kxImageData_allocate(image->imageData, kxImageDepth_Rgba, 2, 2);
    font = kxFont_ctor(nullptr, true);
    kxBaseClass_ref(image);  // the test's own holds
    kxBaseClass_ref(font);
  }
  // Once the element is released both counts must be back to 1, which shows it dropped every hold
  // it took.
  void TearDown() override {
    kxOOP_release(element);
    EXPECT_EQ(image->refCount, 1u);
    EXPECT_EQ(font->refCount, 1u);
    kxBaseClass_unRef(image);  // the last hold: they go
    kxBaseClass_unRef(font);
    kxGuiTest::TearDown();
  }
  // What the element holds besides its text, in one line: image, font, background, foreground,
  // then the user pointer, visible (v) or hidden (h), checkable and checked.
  static std::string look(kxBaseElement* e, kxImage* i, kxFont* f) {
    // A colour shows only its red component, so "IF1020|-v--" reads as image, font, background red
    // 10, foreground red 20, then no user pointer, visible, not checkable, not checked.
    auto colour = [](const kxByteColor* c) { return c ? std::to_string(c->r) : std::string("-"); };
    kxImage* shown = kxBaseElement_getImage(e);
    kxFont* own = kxBaseElement_getFont(e);
    return std::string(shown == i ? "I"
                       : shown    ? "?"
                                  : "-") +
           (own == f ? "F"
            : own    ? "?"
                     : "-") +
           colour(kxBaseElement_getBgColor(e)) + colour(kxBaseElement_getFgColor(e)) + "|" +
           (kxBaseElement_getData(e) ? "D" : "-") + (kxBaseElement_getVisible(e) ? "v" : "h") +
           (kxBaseElement_getCheckable(e) ? "c" : "-") + (kxBaseElement_getChecked(e) ? "x" : "-");
  }
  kxBaseElement* element = nullptr;
  kxImage* image = nullptr;
  kxFont* font = nullptr;
};

TEST_F(BaseElement, EachPartIsSetAndClearedOnItsOwn) {
  struct Step {
    const char* what;
    void (*op)(kxBaseElement*, kxImage*, kxFont*);
    const char* look;
  };
  // The steps act on one element in order, so each look shows what is left from all the earlier
  // steps; a null given where nothing is set leaves the look unchanged.
  const Step steps[] = {
      {"nothing set", [](kxBaseElement*, kxImage*, kxFont*) {}, "----|-v--"},
      {"the defaults given again", giveDefaults, "----|-v--"},
      {"null clears what is not there",
       [](kxBaseElement* e, kxImage*, kxFont*) {
         kxBaseElement_setImage(e, nullptr);
         kxBaseElement_setFont(e, nullptr);
         kxBaseElement_setBgColor(e, nullptr);
       },
       "----|-v--"},
      {"a foreground colour",
       [](kxBaseElement* e, kxImage*, kxFont*) {
         const kxByteColor c{20, 0, 0, 255};
         kxBaseElement_setFgColor(e, &c);
       },
       "---20|-v--"},
      {"an image", [](kxBaseElement* e, kxImage* i, kxFont*) { kxBaseElement_setImage(e, i); }, "I--20|-v--"},
      {"a font", [](kxBaseElement* e, kxImage*, kxFont* f) { kxBaseElement_setFont(e, f); }, "IF-20|-v--"},
      {"a background colour",
       [](kxBaseElement* e, kxImage*, kxFont*) {
         const kxByteColor c{10, 0, 0, 255};
         kxBaseElement_setBgColor(e, &c);
       },
       "IF1020|-v--"},
      {"no image", [](kxBaseElement* e, kxImage*, kxFont*) { kxBaseElement_setImage(e, nullptr); }, "-F1020|-v--"},
      {"no foreground", [](kxBaseElement* e, kxImage*, kxFont*) { kxBaseElement_setFgColor(e, nullptr); },
       "-F10-|-v--"},
      {"no font", [](kxBaseElement* e, kxImage*, kxFont*) { kxBaseElement_setFont(e, nullptr); }, "--10-|-v--"},
      {"no background", [](kxBaseElement* e, kxImage*, kxFont*) { kxBaseElement_setBgColor(e, nullptr); }, "----|-v--"},
      {"hidden", [](kxBaseElement* e, kxImage*, kxFont*) { kxBaseElement_setVisible(e, false); }, "----|-h--"},
      {"a user pointer", [](kxBaseElement* e, kxImage*, kxFont*) { kxBaseElement_setData(e, e); }, "----|Dh--"},
      {"checkable and checked",
       [](kxBaseElement* e, kxImage*, kxFont*) {
         kxBaseElement_setCheckable(e, true);
         kxBaseElement_setChecked(e, true);
       },
       "----|Dhcx"},
      {"all back", giveDefaults, "----|-v--"},
  };
  for (const Step& s : steps) {
    s.op(element, image, font);
    EXPECT_EQ(look(element, image, font), s.look) << s.what;
  }
  // Clearing the image and the font with null gave back the element's holds, leaving only the
  // fixture's.
  EXPECT_EQ(image->refCount, 1u);
  EXPECT_EQ(font->refCount, 1u);
}

TEST_F(BaseElement, TheSameImageOrFontGivenAgainStaysHeldOnce) {
  for (int i = 0; i < 2; ++i) {
    kxBaseElement_setImage(element, image);
    kxBaseElement_setFont(element, font);
  }
  // 2 is the fixture's hold plus one from the element: giving the same object a second time takes
  // no extra hold.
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
  // 3 holds, from the fixture, the source and the copy: the copy takes its own hold on the same
  // image and font.
  EXPECT_EQ(image->refCount, 3u);
  EXPECT_EQ(font->refCount, 3u);
  EXPECT_NE(kxBaseElement_getBgColor(copy), kxBaseElement_getBgColor(element));
  kxOOP_release(element);
  element = kxBaseElement_ctor(nullptr, true);
  // With the source gone the copy still shows background red 30, the user pointer, and checked
  // without checkable, since setChecked stored true here without checkable being set.
  EXPECT_EQ(look(copy, image, font), "IF30-|Dv-x");
  kxBaseElement_setImage(copy, nullptr);
  // Back to 1: the copy had exactly one image hold and gave it back.
  EXPECT_EQ(image->refCount, 1u);
  // The copy's font hold goes with it, so TearDown finds the font count at 1.
  kxOOP_release(copy);
}

// Text elements are the many: one given only the defaults costs no record, nor does its copy.
TEST_F(BaseElement, ACopyOfAPlainElementHasNoExtraRecordEither) {
  giveDefaults(element, nullptr, nullptr);
  kxBaseElement_setBgColor(element, nullptr);
  kxBaseElement_setImage(element, nullptr);
  // extra is the record beside the text; giving only defaults and nulls never creates it.
  EXPECT_EQ(element->extra, nullptr);
  auto* copy = static_cast<kxBaseElement*>(kxBaseClass_clone(element, element->classRecord->classFunctions->newop()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->extra, nullptr);
  EXPECT_EQ(look(copy, image, font), "----|-v--");
  const kxByteColor c{40, 0, 0, 255};
  kxBaseElement_setBgColor(copy, &c);
  // Setting a background on the copy made a record only in the copy; the source still looks plain.
  EXPECT_EQ(look(element, image, font), "----|-v--");
  kxOOP_release(copy);
}

}  // namespace
