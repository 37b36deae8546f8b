// The decorator registry, tooltip markup and decorator images.
#include "kx3DDecorator.h"
#include "kxGuiDefaults.h"
#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxString.h"
#include "kxStringArray.h"

namespace {

using Decorators = kxGuiTest;

// The registry lists "kestrix" at index 0 and "kestrix3d" at index 1. Lookups are case-sensitive,
// so "Kestrix" gives -1. Unknown names and indices outside the list (-1, 99) make no decorator.
// Registration is refused for a class that does not exist, for a name already taken, and for a
// name of 255 characters.
TEST_F(Decorators, TheRegistryStartsWithTheTwoStylesAndRefusesBadNames) {
  kxStringArray* list = kxStringArray_ctor(nullptr, true);
  EXPECT_TRUE(kxBaseDecorator_getDecoratorList(list));
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxArray_getAt(list, 0))), "kestrix");
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxArray_getAt(list, 1))), "kestrix3d");
  kxOOP_release(list);
  EXPECT_EQ(kxBaseDecorator_getDecoratorIndex("kestrix3d"), 1);
  EXPECT_EQ(kxBaseDecorator_getDecoratorIndex("Default"), -1);
  EXPECT_EQ(kxBaseDecorator_getDecoratorIndex("Kestrix"), -1);
  EXPECT_EQ(kxBaseDecorator_newDecoratorFromName("nope"), nullptr);
  EXPECT_EQ(kxBaseDecorator_newDecoratorFromIndex(-1), nullptr);
  EXPECT_EQ(kxBaseDecorator_newDecoratorFromIndex(99), nullptr);
  EXPECT_FALSE(kxBaseDecorator_registerDecorator("mine", "kxNoSuchClass"));
  EXPECT_FALSE(kxBaseDecorator_registerDecorator("kestrix", "kxDecorator"));
  std::string longName(255, 'n');
  EXPECT_FALSE(kxBaseDecorator_registerDecorator(longName.c_str(), "kxDecorator"));
}

TEST_F(Decorators, DecoratorsAreMadeByNameAndNamedAfterIt) {
  kxBaseDecorator* d = kxBaseDecorator_newDecoratorFromName("kestrix3d");
  ASSERT_NE(kxOOP_cast<kx3DDecorator>(d), nullptr);
  EXPECT_STREQ(kxString_get(kxObject_getName(d)), "kestrix3d");
  EXPECT_STREQ(kxBaseDecorator_getImagePath(d), "@/images/kxdecorator");
  kxOOP_release(d);
  // Registered names stay in the registry after the test ends, so on a repeated run "flat again"
  // is already present. The guard makes only the first registration conditional, while the second
  // must still be refused as a duplicate.
  if (kxBaseDecorator_getDecoratorIndex("flat again") < 0) {
    EXPECT_TRUE(kxBaseDecorator_registerDecorator("flat again", "kxDecorator"));
  }
  EXPECT_FALSE(kxBaseDecorator_registerDecorator("flat again", "kxDecorator"));
  d = kxBaseDecorator_newDecoratorFromName("flat again");
  // A name registered against kxDecorator makes an object of that class and not a kx3DDecorator.
  EXPECT_NE(kxOOP_cast<kxDecorator>(d), nullptr);
  EXPECT_EQ(kxOOP_cast<kx3DDecorator>(d), nullptr);
  kxOOP_release(d);
}

// Wraps the C strings in kxString objects, passing null for a missing shortcut or text, and
// returns the markup that makeCoolTip writes into out.
std::string coolTip(const char* title, const char* shortcut, const char* text) {
  kxString* t = kxString_newString(title);
  kxString* s = shortcut ? kxString_newString(shortcut) : nullptr;
  kxString* x = text ? kxString_newString(text) : nullptr;
  kxString* out = kxString_ctor(nullptr, true);
  kxBaseDecorator_makeCoolTip(t, s, x, out);
  std::string result = kxString_get(out);
  kxOOP_release(out);
  return result;
}

TEST_F(Decorators, CoolTipsMarkTheTitleTheTextAndTheShortcut) {
  // The keyboard icon in the shortcut line comes from the current decorator's image folder.
  // Sections are joined by a literal backslash-n pair, written twice. An empty shortcut gives the
  // same markup as no shortcut.
  kxGuiDefaults_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));
  EXPECT_EQ(coolTip("Save", nullptr, nullptr), "@b;Save;b@");
  EXPECT_EQ(coolTip("Save", "", nullptr), "@b;Save;b@");
  EXPECT_EQ(coolTip("Save", nullptr, "Writes the file"), "@b;Save;b@\\n\\nWrites the file");
  EXPECT_EQ(coolTip("Save", "Ctrl+s", "Writes"),
            "@b;Save;b@\\n\\nWrites\\n\\n@img @/images/kxdecorator/kx_keyboard.png; ;img@: @fg 155,103,0,255;Ctrl+s;fg@");
}

TEST_F(Decorators, ImagesComeFromTheBuiltInFolder) {
  kxBaseDecorator* d = kxBaseDecorator_newDecoratorFromName("kestrix");
  kxImage* check = kxBaseDecorator_getImage(d, "kx_check");
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(kxImage_getWidth(check), 16);
  EXPECT_EQ(kxImage_getHeight(check), 16);
  kxOOP_release(check);
  // getImage answers null for an unknown name, a null name and a 300-character name. A found image
  // is released by the caller.
  EXPECT_EQ(kxBaseDecorator_getImage(d, "kx_no_such_image"), nullptr);
  EXPECT_EQ(kxBaseDecorator_getImage(d, nullptr), nullptr);
  std::string huge(300, 'a');
  EXPECT_EQ(kxBaseDecorator_getImage(d, huge.c_str()), nullptr);
  kxOOP_release(d);
}

}  // namespace
