/*
 * Google Test checks of the event classes, each built through kxClassEngine and released with
 * kxOOP_release. They pin the type code each class starts with, that consumed survives later
 * setters, what the mouse, key and widget initialisers set and leave alone, how the shortcut event
 * keeps and clones its key-sequence string, which type codes are known, and the modifier and
 * button bit values.
 */
#include <gtest/gtest.h>

#include "kxAccelerateEvent.h"
#include "kxCloseEvent.h"
#include "kxFocusEvent.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxMouseEvent.h"
#include "kxMoveEvent.h"
#include "kxQuitEvent.h"
#include "kxShortcutEvent.h"
#include "kxSizeEvent.h"
#include "kxString.h"
#include "kxTipEvent.h"

namespace {

template <class C>
C* make() {
  // Every test object comes from this helper and is released before its test ends.
  return kxClassEngine<C>::construct(nullptr, true);
}

TEST(kxEvents, CreateSetsEachClassesTypeCode) {
  struct Case {
    kxEvent* event;
    kxInt32 type;
  };
  // The six classes listed first start with type 0; kxFocusEvent at 0 fits the focus test below,
  // where the sender sets the type.
  const Case cases[] = {
      {make<kxEvent>(), 0},       {make<kxInputEvent>(), 0},    {make<kxMouseEvent>(), 0},
      {make<kxKeyEvent>(), 0},    {make<kxShortcutEvent>(), 0}, {make<kxFocusEvent>(), 0},
      {make<kxMoveEvent>(), 12},  {make<kxSizeEvent>(), 13},    {make<kxTipEvent>(), 21},
      {make<kxCloseEvent>(), 20}, {make<kxQuitEvent>(), 1},     {make<kxAccelerateEvent>(), 23},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.event, nullptr);
    const char* name = c.event->classRecord->name;
    EXPECT_EQ(kxEvent_getType(c.event), c.type) << name;
    EXPECT_EQ(kxEvent_getSource(c.event), nullptr) << name;
    EXPECT_FALSE(kxEvent_isConsumed(c.event)) << name;
    // kxOOP_isClassOf is asked with the record's own name, so each class must be registered under
    // a name that derives from kxEvent.
    EXPECT_TRUE(kxOOP_isClassOf(name, "kxEvent")) << name;
    kxOOP_release(c.event);
  }
}

TEST(kxEvents, ConsumedStaysSet) {
  kxQuitEvent* e = make<kxQuitEvent>();
  kxEvent_consume(e);
  // Setting type and source after consume still takes effect and does not clear consumed; the
  // expected 20 is kxEventType_Close's code.
  kxEvent_setType(e, kxEventType_Close);
  kxEvent_setSource(e, e);
  EXPECT_TRUE(kxEvent_isConsumed(e));
  EXPECT_EQ(kxEvent_getType(e), 20);
  EXPECT_EQ(kxEvent_getSource(e), e);
  kxOOP_release(e);
}

TEST(kxEvents, MouseEventFillsPositionAndLeavesWindowPositionAndDeltas) {
  kxMouseEvent* e = make<kxMouseEvent>();
  kxQuitEvent* widget = make<kxQuitEvent>();
  EXPECT_EQ(kxMouseEvent_getButtons(e), 0u);
  e->windowX = 3;
  e->deltaY = -4;
  // The modifier mask mixes Shift 0x02 with Left 0x20 and is stored whole as 0x22; the buttons
  // value comes from the separate argument, Left 0x20. Type 6 is MousePress's code.
  kxMouseEvent_mouseEvent(e, widget, kxEventType_MousePress, kxKeyModifier_Shift | kxMouseButton_Left,
                          kxMouseButton_Left, 10, 20);
  EXPECT_EQ(kxEvent_getType(e), 6);
  EXPECT_EQ(kxEvent_getSource(e), widget);
  EXPECT_EQ(kxInputEvent_getModifiers(e), 0x22u);
  EXPECT_EQ(kxMouseEvent_getButtons(e), 0x20u);
  EXPECT_EQ(e->x, 10);
  EXPECT_EQ(e->y, 20);
  // windowX and deltaY keep the values set before the call while windowY and deltaX stay 0, so
  // mouseEvent writes only x and y among these fields.
  EXPECT_EQ(e->windowX, 3);
  EXPECT_EQ(e->windowY, 0);
  EXPECT_EQ(e->deltaX, 0);
  EXPECT_EQ(e->deltaY, -4);
  kxOOP_release(e);
  kxOOP_release(widget);
}

TEST(kxEvents, KeyEventStartsUnknownAndLeavesTheSourceNull) {
  kxKeyEvent* e = make<kxKeyEvent>();
  // A fresh key event holds kxKey_Unknow (-1024) and character -1.
  EXPECT_EQ(kxKeyEvent_getKey(e), -1024);
  EXPECT_EQ(kxKeyEvent_getCharacter(e), -1);
  // keyEvent takes no source, so the source stays null; 10 is KeyPress's code and Meta is 0x10.
  kxKeyEvent_keyEvent(e, kxEventType_KeyPress, kxKeyModifier_Meta, kxKey_Unknow, 'c');
  EXPECT_EQ(kxEvent_getType(e), 10);
  EXPECT_EQ(kxInputEvent_getModifiers(e), 0x10u);
  EXPECT_EQ(kxKeyEvent_getKey(e), -1024);
  EXPECT_EQ(kxKeyEvent_getCharacter(e), 'c');
  EXPECT_EQ(kxEvent_getSource(e), nullptr);
  kxOOP_release(e);
}

TEST(kxEvents, WidgetEventsCarryTheirPayload) {
  kxQuitEvent* widget = make<kxQuitEvent>();
  kxMoveEvent* move = make<kxMoveEvent>();
  kxSizeEvent* size = make<kxSizeEvent>();
  kxTipEvent* tip = make<kxTipEvent>();
  kxAccelerateEvent* accel = make<kxAccelerateEvent>();
  EXPECT_EQ(move->x, 0);
  // A size event starts at -1 by -1, unlike the other fields here, which start at 0.
  EXPECT_EQ(size->width, -1);
  EXPECT_EQ(size->height, -1);
  EXPECT_EQ(tip->y, 0);
  EXPECT_EQ(accel->z, 0.0);
  kxMoveEvent_moveEvent(move, widget, 5, -6);
  kxSizeEvent_sizeEvent(size, widget, 640, 480);
  kxTipEvent_tipEvent(tip, widget, 7, 8);
  kxAccelerateEvent_accelerateEvent(accel, widget, 0.5, -1.5, 9.8);
  EXPECT_EQ(kxEvent_getType(move), 12);
  EXPECT_EQ(kxEvent_getSource(move), widget);
  EXPECT_EQ(move->x, 5);
  EXPECT_EQ(move->y, -6);
  EXPECT_EQ(kxEvent_getType(size), 13);
  EXPECT_EQ(size->width, 640);
  EXPECT_EQ(size->height, 480);
  EXPECT_EQ(kxEvent_getSource(tip), widget);
  EXPECT_EQ(tip->x, 7);
  EXPECT_EQ(tip->y, 8);
  EXPECT_EQ(kxEvent_getType(accel), 23);
  EXPECT_EQ(accel->x, 0.5);
  EXPECT_EQ(accel->y, -1.5);
  EXPECT_EQ(accel->z, 9.8);
  // The event used as source is released last, after the events that refer to it.
  for (kxEvent* e : std::initializer_list<kxEvent*>{move, size, tip, accel, widget}) kxOOP_release(e);
}

TEST(kxEvents, FocusEventTakesTheTypeTheSenderSets) {
  kxFocusEvent* e = make<kxFocusEvent>();
  kxEvent_setType(e, kxEventType_FocusOut);
  // The focus event takes whatever type the sender sets; 15 is FocusOut's code.
  EXPECT_EQ(kxEvent_getType(e), 15);
  kxOOP_release(e);
}

TEST(kxEvents, ShortcutEventOwnsItsTextAndKeepsTypeZero) {
  kxShortcutEvent* e = make<kxShortcutEvent>();
  kxString* owned = kxShortcutEvent_getKeySequence(e);
  ASSERT_NE(owned, nullptr);
  EXPECT_STREQ(kxString_get(owned), "");
  // setKeySequence puts the new text into the string the event already owns: the pointer taken
  // before stays the same, and a null argument leaves the text as it was.
  kxShortcutEvent_setKeySequence(e, kxString_newString("Meta+c"));
  kxShortcutEvent_setKeySequence(e, nullptr);
  EXPECT_EQ(kxShortcutEvent_getKeySequence(e), owned);
  EXPECT_STREQ(kxString_get(owned), "Meta+c");
  EXPECT_EQ(kxEvent_getType(e), 0);
  kxOOP_release(e);
}

TEST(kxEvents, ShortcutCloneHasItsOwnString) {
  kxShortcutEvent* e = make<kxShortcutEvent>();
  kxShortcutEvent_setKeySequence(e, kxString_newString("Ctrl+Shift+a"));
  kxEvent_consume(e);
  kxShortcutEvent* copy = kxShortcutEvent_newop();
  ASSERT_EQ(kxBaseClass_clone(e, copy), copy);
  EXPECT_NE(kxShortcutEvent_getKeySequence(copy), kxShortcutEvent_getKeySequence(e));
  EXPECT_TRUE(kxEvent_isConsumed(copy));
  // Releasing the original before reading the copy's text shows that the clone's string does not
  // depend on it.
  kxOOP_release(e);
  EXPECT_STREQ(kxString_get(kxShortcutEvent_getKeySequence(copy)), "Ctrl+Shift+a");
  kxOOP_release(copy);
}

TEST(kxEvents, MouseEventCloneIsAPlainCopy) {
  kxMouseEvent* e = make<kxMouseEvent>();
  kxMouseEvent_mouseEvent(e, nullptr, kxEventType_MouseMove, 0, kxMouseButton_Right, 1, 2);
  e->deltaX = 4;
  kxMouseEvent* copy = kxMouseEvent_newop();
  ASSERT_EQ(kxBaseClass_clone(e, copy), copy);
  // Changing the copy's type leaves the original at 2, MouseMove's code; Right's bit is 0x80.
  kxEvent_setType(copy, kxEventType_MouseEnter);
  EXPECT_EQ(kxEvent_getType(e), 2);
  EXPECT_EQ(kxMouseEvent_getButtons(copy), 0x80u);
  EXPECT_EQ(copy->deltaX, 4);
  kxOOP_release(e);
  kxOOP_release(copy);
}

TEST(kxEvents, OnlyDefinedTypeCodesAreKnown) {
  // Every code from 0 to 23 is known except 22, and the codes just outside, -1 and 24, are not.
  for (kxInt32 code = 0; code <= 23; ++code) EXPECT_EQ(kxEvent_isKnownType(code), code != 22) << code;
  EXPECT_FALSE(kxEvent_isKnownType(-1));
  EXPECT_FALSE(kxEvent_isKnownType(24));
}

TEST(kxEvents, ModifierAndButtonBitsAreDistinct) {
  const kxUInt32 bits[] = {kxKeyModifier_Shift, kxKeyModifier_Ctrl,    kxKeyModifier_Alt,
                           kxKeyModifier_Meta,  kxMouseButton_Left,    kxMouseButton_Other,
                           kxMouseButton_Right, kxMouseButton_WheelUp, kxMouseButton_WheelDown};
  const kxUInt32 expected[] = {0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200};
  kxUInt32 all = 0;
  for (size_t i = 0; i < std::size(bits); ++i) {
    EXPECT_EQ(bits[i], expected[i]);
    // all collects the bits seen so far, so a zero AND with each next bit shows no two values
    // share a bit.
    EXPECT_EQ(all & bits[i], 0u);
    all |= bits[i];
  }
}

}  // namespace
