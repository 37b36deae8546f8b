/*
 * Draws and edits a spin box's text field itself. create lays out a stretch for the field and a
 * column of two arrow buttons. paint fills the field, draws lineText and borders the field. Key
 * and focus events edit lineText and call slotTextEdited when Return or a focus loss ends a
 * changed edit. The edited and selected flags are the shared state: typing sets edited,
 * setFieldText clears it, and selectAll makes the next key replace the whole text.
 */
#include "kxBaseSpinBox.h"

#include "kxBaseDecorator.h"
#include "kxControls.h"
#include "kxFocusEvent.h"
#include "kxHBoxLayout.h"
#include "kxImage.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxToolButton.h"
#include "kxVBoxLayout.h"

KX_DEFINE_CLASS(kxBaseSpinBox)

namespace {

// The inset of the text from the field's left edge; doubled, it is the padding added to the font
// height.
constexpr kxInt32 kFieldPad = 3;
// The least width kept for the text, used both as the layout stretch and in the preferred width.
constexpr kxInt32 kMinFieldText = 40;

kxToolButton* arrowButton(kxBaseSpinBox* self, kxBaseDecorator* decorator, const char* image) {
  kxToolButton* button = kxToolButton_ctor(nullptr, true);
  if (decorator) {
    kxImage* arrow = kxBaseDecorator_getImage(decorator, image);
    if (arrow) {
      kxBaseClass_ref(arrow);  // handed over: the button keeps the only hold
      kxBaseButton_setImage(button, arrow);
      kxBaseClass_unRef(arrow);
    }
  }
  // The buttons never take the focus, so a click does not pull the focus away from the field;
  // instead the click asks the focus for the spin box.
  kxWidget_setFocusable(button, false);
  kxBaseButton_setImageSize(button, kxSize{8, 8});
  kxWidget_setSizeFlagW(button, 1);
  kxWidget* field = self;
  kxSigSlot_connect(button, "click", field, "requestFocus", kxVT(field)->requestFocus);
  return button;
}

kxSize buttonsSize(kxBaseSpinBox* self) {
  kxSize up = kxWidget_getPreferredSize(self->upButton), down = kxWidget_getPreferredSize(self->downButton);
  // The buttons are stacked, so the size is the wider button's width and both heights: buttons of
  // 12x10 and 10x10 give 12x20.
  return {up.w > down.w ? up.w : down.w, up.h + down.h};
}

// The field: the spin box's rectangle left of the buttons' column and the gap before it.
kxRect fieldRect(kxBaseSpinBox* self) {
  kxInt32 buttons = self->upButton ? self->upButton->rect.w : 0;
  // The 2 is the gap before the buttons. A 100-wide box with 16-wide buttons gives an 82-wide
  // field; the width is clamped at 0 when the box is too narrow.
  kxInt32 w = self->rect.w - buttons - 2;
  return {0, 0, w > 0 ? w : 0, self->rect.h};
}

void endEdit(kxBaseSpinBox* self) {
  // Only an edit that changed the text reaches slotTextEdited. The flag is cleared before the
  // call, so a later Return or focus loss does not report the same edit again.
  if (!self->edited) return;
  self->edited = 0;
  kxBaseSpinBox_slotTextEdited(self);
}

void typeCharacter(kxBaseSpinBox* self, char c) {
  // With the whole text selected, the first character replaces it. Every character is appended at
  // the end, as the field has no cursor.
  if (self->selected) kxString_clear(self->lineText);
  self->selected = 0;
  kxString_insertChar(self->lineText, kxString_length(self->lineText), c);
  self->edited = 1;
}

void backspace(kxBaseSpinBox* self) {
  kxInt32 length = kxString_length(self->lineText);
  // A selected text is removed whole, otherwise only the last character. Even Backspace on an
  // empty text marks the edit as changed.
  if (self->selected) {
    kxString_clear(self->lineText);
  } else if (length > 0) {
    kxString_removeAt(self->lineText, length - 1, 1);
  }
  self->selected = 0;
  self->edited = 1;
}

}  // namespace

void kxBaseSpinBox_setFieldText(kxBaseSpinBox* box, const char* text) {
  if (!box || !box->lineText) return;
  kxString_set(box->lineText, text);
  box->edited = 0;
  kxWidget_invalidate(box);
}

void kxBaseSpinBox_selectAll(kxBaseSpinBox* box) {
  if (!box) return;
  box->selected = 1;
  kxWidget_invalidate(box);
}

std::string kxBaseSpinBox_bareNumber(kxString* text, kxString* suffix) {
  // For example, the text "12 px" with the suffix "px" becomes "12 " and then, once blanks are
  // removed, "12".
  std::string s = text ? kxString_get(text) : "";
  std::string cut = suffix ? kxString_get(suffix) : "";
  if (!cut.empty()) {
    for (size_t at = s.find(cut); at != std::string::npos; at = s.find(cut, at)) s.erase(at, cut.size());
  }
  std::erase(s, ' ');
  return s;
}

bool kxBaseSpinBox::create(kxBaseSpinBox* self) {
  if (!kxSuper<kxBaseSpinBox>()->create(self)) return false;
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  self->suffix = kxString_ctor(nullptr, true);
  self->lineText = kxString_ctor(nullptr, true);
  self->edited = self->selected = 0;
  kxHBoxLayout* row = kxHBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(row, 0);
  kxWidget_setLayout(self, row);
  // The stretch keeps room for the field left of the buttons; the field is painted by the box, not
  // placed as a child widget.
  kxBoxLayout_insertStretch(row, kMinFieldText, 0);
  kxVBoxLayout* column = kxVBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(column, 0);
  kxLayout_setSpacing(column, 0);
  self->upButton = arrowButton(self, decorator, "kx_spinup");
  kxLayout_addWidget(column, self->upButton);
  self->downButton = arrowButton(self, decorator, "kx_spindown");
  kxLayout_addWidget(column, self->downButton);
  kxLayout_addElement(row, column);
  kxWidget_setSizeFlagH(self, 1);
  // The spin box itself takes the focus, as it receives the keys meant for its field.
  kxWidget_setFocusable(self, true);
  kxSigSlot_connect(self->upButton, "click", self, "slotUpClicked", kxVT(self)->slotUpClicked);
  kxSigSlot_connect(self->downButton, "click", self, "slotDownClicked", kxVT(self)->slotDownClicked);
  return true;
}

void kxBaseSpinBox::destroy(kxBaseSpinBox* self) {
  kxOOP_release(self->suffix);
  kxOOP_release(self->lineText);
  self->suffix = self->lineText = nullptr;
  kxSuper<kxBaseSpinBox>()->destroy(self);
}

void kxBaseSpinBox::paint(kxBaseSpinBox* self, kxPainter* painter) {
  kxSuper<kxBaseSpinBox>()->paint(self, painter);
  // Only the field rectangle, not the whole box, is filled and bordered, so the buttons keep their
  // own look.
  kxRect field = fieldRect(self);
  if (const kxByteColor* back = kxControls_color(self, kxPaletteRole_FieldBackground)) {
    kxPainter_setColor(painter, back);
    kxPainter_fillRect(painter, &field);
  }
  kxFont* font = kxWidget_getFont(self);
  if (font) {
    // The selection shows only while the box has the focus; the flag stays set, so the selection
    // shows again when the focus returns.
    bool shownSelected = self->selected && kxWidget_haveInputFocus(self);
    // The text is centred vertically: a 22-high box and a 14-high font give y = 11 − 7 = 4.
    kxInt32 fh = kxControls_fontHeight(font), y = self->rect.h / 2 - fh / 2;
    if (shownSelected && kxString_length(self->lineText) > 0) {
      kxRect mark{kFieldPad, y, kxControls_textWidth(font, self->lineText), fh};
      if (const kxByteColor* selection = kxControls_color(self, kxPaletteRole_Selection)) {
        kxPainter_setColor(painter, selection);
        kxPainter_fillRect(painter, &mark);
      }
    }
    kxPainter_setFont(painter, font);
    // Any colour lookup may give null; the fill or colour change is then skipped and the painter
    // keeps its current colour.
    kxInt32 role = shownSelected ? kxPaletteRole_SelectionText : kxPaletteRole_FieldText;
    if (const kxByteColor* ink = kxControls_color(self, role)) kxPainter_setColor(painter, ink);
    kxPainter_drawText(painter, self->lineText, kFieldPad, y, kxTextAlign_Left);
  }
  if (kxBaseDecorator* decorator = kxWidget_getDecorator(self)) {
    kxBaseDecorator_drawBorder(decorator, painter, kxPaletteRole_ButtonFace, &field, kxWidget_haveInputFocus(self));
  }
}

void kxBaseSpinBox::processKeyEvent(kxBaseSpinBox* self, kxKeyEvent* event) {
  if (kxEvent_getType(event) == kxEventType_KeyPress) {
    // Only printable ASCII (0x20 to 0x7e) is typed. Other keys stay unconsumed, but the box is
    // still repainted and the base still sees the event.
    kxInt32 key = kxKeyEvent_getKey(event), c = event->character;
    if (key == kxKey_Return) {
      kxEvent_consume(event);
      endEdit(self);
    } else if (key == kxKey_Backspace) {
      kxEvent_consume(event);
      backspace(self);
    } else if (c >= 0x20 && c < 0x7f) {
      kxEvent_consume(event);
      typeCharacter(self, char(c));
    }
    kxWidget_invalidate(self);
  }
  kxSuper<kxBaseSpinBox>()->processKeyEvent(self, event);
}

void kxBaseSpinBox::processFocusEvent(kxBaseSpinBox* self, kxFocusEvent* event) {
  if (kxEvent_getType(event) == kxEventType_FocusOut) endEdit(self);
  kxSuper<kxBaseSpinBox>()->processFocusEvent(self, event);
}

kxSize kxBaseSpinBox::getPreferredSize(kxBaseSpinBox* self) {
  kxSize buttons = buttonsSize(self);
  kxFont* font = kxWidget_getFont(self);
  if (!font) return buttons;
  kxInt32 text = kxControls_textWidth(font, self->lineText);
  kxInt32 h = kxControls_fontHeight(font) + 2 * kFieldPad;
  // For example, a 30-wide text (raised to 40), 12x20 buttons and a 14-high font give a width of
  // 40 + 6 + 2 + 12 = 60 and a height of max(20, 20) = 20.
  return {(text > kMinFieldText ? text : kMinFieldText) + 2 * kFieldPad + 2 + buttons.w, h > buttons.h ? h : buttons.h};
}

kxSize kxBaseSpinBox::getPreferredMinimumSize(kxBaseSpinBox* self) { return kxWidget_getPreferredSize(self); }

kxString* kxBaseSpinBox::getText(kxBaseSpinBox* self) { return self->lineText; }

kxString* kxBaseSpinBox::getSuffix(kxBaseSpinBox* self) { return self->suffix; }

void kxBaseSpinBox::setSuffix(kxBaseSpinBox* self, kxString* suffix) {
  if (suffix && self->suffix) kxBaseClass_assign(self->suffix, suffix);
}

void kxBaseSpinBox::slotTextEdited(kxBaseSpinBox*) {}

void kxBaseSpinBox::slotUpClicked(kxBaseSpinBox*) {}

void kxBaseSpinBox::slotDownClicked(kxBaseSpinBox*) {}
