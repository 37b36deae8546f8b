/*
 * Builds an on-screen keyboard as a column of row widgets, each with a horizontal layout, between
 * two stretches. Each row is filled from a table of kxVirtualKey entries. Character, text and
 * image entries become push buttons, and spacing and stretch entries become gaps in the layout.
 * Each button stores its key code and character as properties and sends "click" to slotKeyPressed.
 * That slot reads the properties back from the sender and pushes a key-press event to the GUI
 * manager. kxVirtualKeyboard_makeRow clears a row before filling it, so a row can be refilled
 * later from another table.
 */
#include "kxVirtualKeyboard.h"

#include <iterator>

#include "kxBoxLayout.h"
#include "kxByteColor.h"
#include "kxControls.h"
#include "kxFontManager.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxHBoxLayout.h"
#include "kxImage.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxLayoutElement.h"
#include "kxPalette.h"
#include "kxPropertyTypes.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxVBoxLayout.h"

KX_DEFINE_CLASS(kxVirtualKeyboard)

namespace {

constexpr kxInt32 kChar = kxVirtualKey_Char, kText = kxVirtualKey_Text, kImage = kxVirtualKey_Image;
// The key code of entries without one of their own: letters, gaps, stretches, shift and the "123"
// key. slotKeyPressed also starts from it before reading the property.
constexpr kxInt32 kTyped = -1024;
const char* const kKeyProperty = "__key__";
const char* const kCharProperty = "__char__";

// A letter key: character flag, the letter, no key code of its own, no label.
constexpr kxVirtualKey letter(char c) { return {kChar, c, kTyped, nullptr, 0}; }
constexpr kxVirtualKey gap(kxInt32 pixels) { return {kxVirtualKey_Spacing, ' ', kTyped, nullptr, pixels}; }
constexpr kxVirtualKey stretch() { return {kxVirtualKey_Stretch, ' ', kTyped, nullptr, 0}; }

constexpr kxVirtualKey kRow1[] = {letter('q'), letter('w'), letter('e'), letter('r'), letter('t'),
                                  letter('y'), letter('u'), letter('i'), letter('o'), letter('p')};
constexpr kxVirtualKey kRow2[] = {letter('a'), letter('s'), letter('d'), letter('f'), letter('g'),
                                  letter('h'), letter('j'), letter('k'), letter('l')};
constexpr kxVirtualKey kRow3[] = {{kxVirtualKey_Checkable | kImage, ' ', kTyped, "@/images/kxgui_shift_off.png", 0},
                                  gap(2),
                                  letter('z'),
                                  letter('x'),
                                  letter('c'),
                                  letter('v'),
                                  letter('b'),
                                  letter('n'),
                                  letter('m'),
                                  gap(2),
                                  {kImage, ' ', kxKey_Backspace, "@/images/kxgui_backspace.png", 0}};
constexpr kxVirtualKey kRow4[] = {{kText, ' ', kTyped, "123", 0},
                                  stretch(),
                                  {kText, ' ', kxKey_Space, "spazio", 0},
                                  stretch(),
                                  letter('.'),
                                  letter('@')};

// The key font; the default font when the image fonts hold no size 18.
kxFont* keyFont(kxVirtualKeyboard* keyboard) {
  kxFont* font = kxFontManager_getFont("kestrix", "18", "n");
  return font ? font : kxWidget_getFont(keyboard);
}

kxPushButton* keyButton(kxVirtualKeyboard* keyboard, const kxVirtualKey& key, kxFont* font) {
  kxPushButton* button = kxPushButton_ctor(nullptr, true);
  if (font) kxWidget_setFont(button, font);
  kxWidget_setFocusable(button, false);
  kxInt32 code = key.key;
  // Only the low byte of the character is kept.
  char character = char(key.character & 0xff);
  // Code and character ride on the button, so slotKeyPressed can recover them from the sender
  // alone.
  kxControls_setProperty<kxIntPropertyType>(button, kKeyProperty, "kxInt", &code);
  kxControls_setProperty<kxCharPropertyType>(button, kCharProperty, "kxChar", &character);
  // Flags are tested character, then text, then image. An entry with several flags takes the first
  // that matches.
  if (key.flags & kChar) {
    // The width follows the font; for example, a font 22 pixels high gives a key at least 24 wide.
    kxWidget_setMinimumWidth(button, kxControls_fontHeight(font) + 2);
    char text[2] = {character, 0};
    kxBaseButton_setText(button, kxString_newString(text));
  } else if (key.flags & kText) {
    kxBaseButton_setText(button, kxString_newString(key.label));
  } else if (kxImage* image = kxImage_loadImage(key.label)) {
    kxBaseClass_ref(image);  // handed over: the button keeps the only hold
    kxBaseButton_setImage(button, image);
    kxBaseClass_unRef(image);
  }
  // Checkable combines with any kind of key, as with the image shift key in the third row.
  if (key.flags & kxVirtualKey_Checkable) kxBaseButton_setCheckable(button, true);
  KX_CONNECT(button, "click", keyboard, slotKeyPressed);
  return button;
}

}  // namespace

// Each row's count comes from its array, so it tracks the entries listed.
const kxVirtualKeyRow kxVirtualKeyboard_stdTextLow[4] = {
    {kRow1, kxInt32(std::size(kRow1))},
    {kRow2, kxInt32(std::size(kRow2))},
    {kRow3, kxInt32(std::size(kRow3))},
    {kRow4, kxInt32(std::size(kRow4))},
};

void kxVirtualKeyboard_makeRow(kxVirtualKeyboard* keyboard, kxWidget* row, const kxVirtualKey* keys, kxInt32 count) {
  // A row without a box layout, or a null key list, leaves the row unchanged.
  auto* layout = row ? kxOOP_cast<kxBoxLayout>(kxWidget_getLayout(row)) : nullptr;
  if (!layout || !keys) return;
  kxFont* font = keyFont(keyboard);
  while (kxLayoutElement* element = kxLayout_removeElementAt(layout, 0)) kxOOP_release(element);
  // This stretch and the last one centre the keys in the row.
  kxBoxLayout_insertStretch(layout, -1, -1);
  for (kxInt32 j = 0; j < count; ++j) {
    const kxVirtualKey& key = keys[j];
    if (key.flags & (kChar | kText | kImage)) {
      kxLayout_addWidget(layout, keyButton(keyboard, key, font));
    } else if (key.flags & kxVirtualKey_Spacing) {
      kxBoxLayout_insertSpacing(layout, key.spacing, j);
    } else if (key.flags & kxVirtualKey_Stretch) {
      kxBoxLayout_insertStretch(layout, -1, j);
    }
  }
  kxBoxLayout_insertStretch(layout, -1, -1);
}

void kxVirtualKeyboard_makeStdTextLower(kxVirtualKeyboard* keyboard, const kxVirtualKeyRow* table) {
  // The table must hold at least four rows; each refills the row at the same index.
  if (!keyboard || !table) return;
  for (int i = 0; i < 4; ++i) kxVirtualKeyboard_makeRow(keyboard, keyboard->rows[i], table[i].keys, table[i].count);
}

bool kxVirtualKeyboard::create(kxVirtualKeyboard* self) {
  // The base widget is created before its palette and layout are set.
  if (!kxSuper<kxVirtualKeyboard>()->create(self)) return false;
  if (kxPalette* base = kxGuiDefaults_getPalette()) {
    kxWidget_setPalette(self, base);  // stores a copy
    kxPalette* own = kxWidget_getPalette(self);
    if (const kxByteColor* background = own ? kxPalette_getColor(own, kxPaletteRole_Background) : nullptr) {
      // The keyboard's background is its default background made lighter by 20.
      kxByteColor lighter = kxByteColor_lighter(background, 20);
      kxPalette_setColor(own, kxPaletteRole_Background, &lighter);
    }
  }
  kxWidget_setOpaque(self, true);
  kxVBoxLayout* column = kxVBoxLayout_ctor(nullptr, true);
  kxLayout_setSpacing(column, 5);
  kxWidget_setLayout(self, column);
  kxBoxLayout_insertStretch(column, -1, -1);
  // Each entry of rows gets a new widget with its own horizontal layout, placed between the
  // column's two stretches.
  for (kxWidget*& row : self->rows) {
    kxHBoxLayout* keys = kxHBoxLayout_ctor(nullptr, true);
    kxLayout_setSpacing(keys, 5);
    row = kxClassEngine<kxWidget>::construct(nullptr, true);
    kxWidget_setLayout(row, keys);
    kxLayout_addWidget(column, row);
  }
  kxBoxLayout_insertStretch(column, -1, -1);
  for (int i = 0; i < 4; ++i) {
    const kxVirtualKeyRow& r = kxVirtualKeyboard_stdTextLow[i];
    // Every row starts from the lower-case text table.
    kxVirtualKeyboard_makeRow(self, self->rows[i], r.keys, r.count);
  }
  return true;
}

void kxVirtualKeyboard::destroy(kxVirtualKeyboard* self) { kxSuper<kxVirtualKeyboard>()->destroy(self); }

void kxVirtualKeyboard::slotKeyPressed(kxVirtualKeyboard* self) {
  // The sender is the key button that was clicked; without it or a GUI manager no event is sent.
  auto* key = kxOOP_cast<kxObject>(kxSigSlot_getSender(self));
  kxGuiManager* manager = kxGuiManager_getInstance();
  if (!key || !manager) return;
  // These defaults stand if a property is not read.
  kxInt32 code = kTyped;
  char character = ' ';
  kxObject_getProperty(key, kKeyProperty, "kxInt", &code);
  kxObject_getProperty(key, kCharProperty, "kxChar", &character);
  kxKeyEvent* event = kxKeyEvent_ctor(nullptr, true);
  if (!event) return;
  // The event carries the button's code and its character as a signed char.
  kxKeyEvent_keyEvent(event, kxEventType_KeyPress, 0, code, static_cast<signed char>(character));
  kxGuiManager_pushEvent(manager, event);
}
