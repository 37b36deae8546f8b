/*
 * Checks of the key table and the key sequence manager. The table test ties each key code from
 * -1024 down to -1070 to its row in kxkeys_data, its identifier and its display text, and checks
 * that codes outside that range find nothing. The sequence tests add codes, read back the joined
 * text, and check that repeats, kxKey_Unknow and kxKey_None are not stored and that removing or
 * clearing keys updates the text.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "kxIntList.h"
#include "kxKeySequenceManager.h"
#include "kxKeys.h"
#include "kxString.h"

namespace {

TEST(kxKeys, TableMatchesTheKeyCodes) {
  struct Row {
    kxInt32 code;
    const char* identifier;
    const char* display;
  };
  const Row rows[] = {
      {-1024, "kxKey_Unknow", "Unknow"},
      {-1025, "kxKey_Space", "Space"},
      {-1026, "kxKey_Tab", "Tab"},
      {-1027, "kxKey_Return", "Return"},
      {-1028, "kxKey_Left_Alt", "Alt"},
      {-1029, "kxKey_Right_Alt", "Alt"},
      {-1030, "kxKey_Left_Shift", "Shift"},
      {-1031, "kxKey_Right_Shift", "Shift"},
      {-1032, "kxKey_Left_Control", "Ctrl"},
      {-1033, "kxKey_Right_Control", "Ctrl"},
      {-1034, "kxKey_Left_Meta", "Meta"},
      {-1035, "kxKey_Right_Meta", "Meta"},
      {-1036, "kxKey_Left_Super", "Super"},
      {-1037, "kxKey_Right_Super", "Super"},
      {-1038, "kxKey_Insert", "Ins"},
      {-1039, "kxKey_Home", "Home"},
      {-1040, "kxKey_Page_Up", "PgUp"},
      {-1041, "kxKey_Delete", "Canc"},
      {-1042, "kxKey_End", "End"},
      {-1043, "kxKey_Page_Down", "PgDown"},
      {-1044, "kxKey_Escape", "Esc"},
      {-1045, "kxKey_Caps_Lock", "CapsLock"},
      {-1046, "kxKey_Backspace", "Del"},
      {-1047, "kxKey_F1", "F1"},
      {-1048, "kxKey_F2", "F2"},
      {-1049, "kxKey_F3", "F3"},
      {-1050, "kxKey_F4", "F4"},
      {-1051, "kxKey_F5", "F5"},
      {-1052, "kxKey_F6", "F6"},
      {-1053, "kxKey_F7", "F7"},
      {-1054, "kxKey_F8", "F8"},
      {-1055, "kxKey_F9", "F9"},
      {-1056, "kxKey_F10", "F10"},
      {-1057, "kxKey_F11", "F11"},
      {-1058, "kxKey_F12", "F12"},
      {-1059, "kxKey_F13", "F13"},
      {-1060, "kxKey_F14", "F14"},
      {-1061, "kxKey_F15", "F15"},
      {-1062, "kxKey_Print_Screen", "Print"},
      {-1063, "kxKey_Scroll_Lock", "ScrollLock"},
      {-1064, "kxKey_Pause", "Pause"},
      {-1065, "kxKey_Num_Lock", "NumLock"},
      {-1066, "kxKey_Alt_Graph", "AltGr"},
      {-1067, "kxKey_Left", "Left"},
      {-1068, "kxKey_Right", "Right"},
      {-1069, "kxKey_Up", "Up"},
      {-1070, "kxKey_Down", "Down"},
  };
  // The row count must equal kxKeys_Count, so each new key needs a row here.
  ASSERT_EQ(std::size(rows), static_cast<size_t>(kxKeys_Count));
  for (const Row& row : rows) {
    const kxKeyData* key = kxKeys_find(row.code);
    ASSERT_NE(key, nullptr) << row.code;
    // The table is indexed by -1024 - code: -1024 maps to index 0 and -1070 to index 46.
    EXPECT_EQ(key, &kxkeys_data[-1024 - row.code]);
    EXPECT_STREQ(key->identifier, row.identifier);
    EXPECT_STREQ(key->displayName, row.display);
  }
  // -1023 and -1071 lie just past both ends of the table; the rest check zero, a small positive
  // code and the int extremes.
  for (kxInt32 code : {-1023, -1071, -1, 0, 99, INT32_MIN, INT32_MAX}) EXPECT_EQ(kxKeys_find(code), nullptr) << code;
}

struct KeySequence : ::testing::Test {
  // Each test gets its own manager, released in TearDown.
  kxKeySequenceManager* m = kxKeySequenceManager_ctor(nullptr, true);
  void TearDown() override { kxOOP_release(m); }
  std::string press(std::initializer_list<kxInt32> codes) {
    for (kxInt32 code : codes) kxKeySequenceManager_addKey(m, code);
    return text();
  }
  std::string text() {
    kxString* out = kxString_ctor(nullptr, true);
    // out is preset to "<stale>"; since the empty case expects "<empty:>", getSequenceString must
    // clear the string even when it returns false.
    kxString_set(out, "<stale>");
    bool any = kxKeySequenceManager_getSequenceString(m, out);
    std::string result = kxString_get(out);
    kxOOP_release(out);
    return any ? result : "<empty:" + result + ">";
  }
};

TEST_F(KeySequence, HeldKeysFormShortcutTexts) {
  struct Case {
    std::initializer_list<kxInt32> codes;
    const char* text;
  };
  // Keys keep their pressing order, left and right Control share the display text "Ctrl", and
  // Unknow, None and a repeated key leave no trace in the text.
  const Case cases[] = {
      {{kxKey_Left_Meta, kxKey_Unknow, kxKey_Unknow, 'c'}, "Meta+c"},
      {{kxKey_Left_Shift, kxKey_Left_Control, 'a'}, "Shift+Ctrl+a"},
      {{kxKey_Left_Control, kxKey_Right_Shift, 'a'}, "Ctrl+Shift+a"},
      {{kxKey_Right_Control, kxKey_Left_Control}, "Ctrl+Ctrl"},
      {{kxKey_Backspace, kxKey_Delete}, "Del+Canc"},
      {{'v'}, "v"},
      {{kxKey_F5}, "F5"},
      {{kxKey_Left_Alt, 0x141}, "Alt+A"},
      {{kxKey_Left_Meta, kxKey_None, 'x', 'x'}, "Meta+x"},
      {{}, "<empty:>"},
  };
  for (const Case& c : cases) {
    // The manager is cleared between cases so no key carries over.
    kxKeySequenceManager_clear(m);
    EXPECT_EQ(press(c.codes), c.text);
  }
}

TEST_F(KeySequence, DuplicatesAndNonKeysAreNotStored) {
  press({kxKey_Left_Meta, kxKey_Left_Meta, kxKey_Unknow, kxKey_None, 'c'});
  // Of the five codes only Left_Meta (-1034) and 'c' (99) are stored, in the order pressed.
  EXPECT_EQ(kxKeySequenceManager_getSize(m), 2);
  kxIntList* list = kxKeySequenceManager_getSequence(m);
  EXPECT_EQ(*static_cast<kxInt32*>(kxList_getAt(list, 0)), -1034);
  EXPECT_EQ(*static_cast<kxInt32*>(kxList_getAt(list, 1)), 99);
}

TEST_F(KeySequence, ReleasingKeysRemovesThem) {
  press({kxKey_Left_Control, kxKey_Left_Shift, 'a'});
  // Removing a key that is not held leaves all three keys in place.
  kxKeySequenceManager_removeKey(m, 'z');
  EXPECT_EQ(kxKeySequenceManager_getSize(m), 3);
  kxKeySequenceManager_removeKey(m, kxKey_Left_Shift);
  EXPECT_EQ(text(), "Ctrl+a");
  kxKeySequenceManager_clear(m);
  EXPECT_EQ(kxKeySequenceManager_getSize(m), 0);
  EXPECT_EQ(text(), "<empty:>");
  // A null out string gives false.
  EXPECT_FALSE(kxKeySequenceManager_getSequenceString(m, nullptr));
}

}  // namespace
