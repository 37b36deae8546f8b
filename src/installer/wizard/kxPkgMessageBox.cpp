/*
 * Shows a modal question inside the main widget rather than in a window of its own. ask builds a
 * box that covers the main widget. A group-box panel in its middle holds the text and one button
 * per requested answer. ask then runs wizard frames until a button sets the answer or the frame
 * loop stops. gOpen points at the box being waited on and is restored to the outer box when a
 * nested ask returns, so kxPkgMessageBox_press can answer the open box by clicking its button.
 */
#include "kxPkgMessageBox.h"

#include "kxBaseButton.h"
#include "kxByteColor.h"
#include "kxControls.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxGroupBox.h"
#include "kxGuiManager.h"
#include "kxHBoxLayout.h"
#include "kxLabel.h"
#include "kxLc.h"
#include "kxPkgWizard.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxVBoxLayout.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxPkgMessageBox)

namespace {

constexpr kxSize kPanelSize{420, 150};

// The innermost box still waiting for an answer, or null.
kxPkgMessageBox* gOpen = nullptr;

struct kxPkgAnswer {
  kxInt32 code;
  const char* text;
};
// Buttons appear in this order (Ok, Yes, No), whichever bits the mask holds.
constexpr kxPkgAnswer kAnswers[] = {{kxPkgMessageBox_Ok, "Ok"}, {kxPkgMessageBox_Yes, "Yes"}, {kxPkgMessageBox_No, "No"}};

// The answer a button gives is kept in its object name.
void onPressed(kxPkgMessageBox* box) {
  kxWidget* button = static_cast<kxWidget*>(kxSigSlot_getSender(box));
  // The button's name holds its answer code as decimal text, and atoi turns it back into a number.
  // Without a sender the answer stays 0 and the wait goes on.
  box->answer = button ? std::atoi(kxString_get(kxObject_getName(button))) : 0;
}

void addButtons(kxPkgMessageBox* box, kxInt32 buttons) {
  kxHBoxLayout* row = kxHBoxLayout_ctor(nullptr, true);
  kxWidget_setLayout(box->buttonRow, row);
  // Stretches on both sides keep the buttons centred in the row.
  kxBoxLayout_insertStretch(row, -1, -1);
  for (const kxPkgAnswer& answer : kAnswers) {
    if (!(buttons & answer.code)) continue;
    kxPushButton* button = kxPushButton_ctor(nullptr, true);
    if (!button) continue;
    kxObject_setName(button, kxString_newStringF("%d", answer.code));
    kxBaseButton_setText(button, kxString_newString(kxi18n_translate(answer.text)));
    kxSigSlot_connect(button, "click", box, "onPressed", &onPressed);
    kxLayout_addWidget(row, button);
  }
  kxBoxLayout_insertStretch(row, -1, -1);
}

// Covers the main widget; the panel sits in its middle.
void place(kxPkgMessageBox* box, kxWidget* root) {
  const kxRect* area = kxWidget_getRect(root);
  kxRect whole{0, 0, area->w, area->h};
  kxWidget_setRect(box, &whole);
  // E.g. a 500 x 450 area gives a panel at (40, 150), 420 x 150 in size.
  kxRect panel{area->w / 2 - kPanelSize.w / 2, area->h / 2 - kPanelSize.h / 2, kPanelSize.w, kPanelSize.h};
  kxWidget_setRect(box->panel, &panel);
}

kxInt32 ask(const char* title, const char* text, kxInt32 buttons) {
  kxGuiManager* manager = kxGuiManager_getInstance();
  kxWidget* root = manager ? kxGuiManager_getMainWidget(manager) : nullptr;
  // Without a GUI manager or main widget no box is made; the question is only logged, and 0 is
  // returned as no answer.
  kxPkgMessageBox* box = root ? kxPkgMessageBox_ctor(nullptr, true) : nullptr;
  if (!box) {
    kxLc_log("kxpkg: no window to ask: %s\n", text ? text : "");
    return 0;
  }
  kxLc_log("kxpkg: asking: %s: %s\n", title ? title : "", text ? text : "");
  kxGroupBox_setTitle(box->panel, kxString_newString(title ? title : ""));
  kxLabel_setText(box->text, kxString_newString(text ? text : ""));
  addButtons(box, buttons);
  kxTree_addChild(root, box);
  place(box, root);
  // Keeping the previous box lets a box opened while another waits hand gOpen back to that box
  // when it closes.
  kxPkgMessageBox* outer = gOpen;
  gOpen = box;
  // Each frame handles input; a click sets answer through onPressed and ends the loop. If a frame
  // call returns false first, the answer is still 0.
  while (box->answer == 0 && kxPkgWizard_frame()) {
  }
  gOpen = outer;
  const kxInt32 answer = box->answer;
  kxTree_deleteChild(root, box);
  return answer;
}

}  // namespace

bool kxPkgMessageBox::create(kxPkgMessageBox* self) {
  if (!kxSuper<kxPkgMessageBox>()->create(self)) return false;
  self->answer = 0;
  self->panel = kxGroupBox_ctor(nullptr, true);
  self->text = kxLabel_ctor(nullptr, true);
  self->buttonRow = kxWidget_ctor(nullptr, true);
  kxVBoxLayout* column = kxVBoxLayout_ctor(nullptr, true);
  if (!self->panel || !self->text || !self->buttonRow || !column) {
    // Every part is released before failing, whichever of them were made.
    for (kxBaseClass* made : std::initializer_list<kxBaseClass*>{self->panel, self->text, self->buttonRow, column}) {
      kxOOP_release(made);
    }
    return false;
  }
  // The box takes every click: nothing behind it can be reached while it is open.
  kxWidget_setOpaque(self, false);
  kxTree_addChild(self, self->panel);
  kxWidget_setOpaque(self->panel, true);
  kxLayout_setMargin(column, 10);
  kxWidget_setLayout(self->panel, column);
  kxLayout_addWidget(column, self->text);
  kxWidget_setSizeFlagH(self->buttonRow, kxSizeFlag_Fixed);
  kxLayout_addWidget(column, self->buttonRow);
  return true;
}

void kxPkgMessageBox::destroy(kxPkgMessageBox* self) {
  // Clearing gOpen keeps kxPkgMessageBox_getOpen from returning a destroyed box.
  if (gOpen == self) gOpen = nullptr;
  kxSuper<kxPkgMessageBox>()->destroy(self);
}

void kxPkgMessageBox::paint(kxPkgMessageBox* self, kxPainter* painter) {
  // The whole area is dimmed with black at alpha 96. The panel's rectangle is then filled with the
  // palette background; without that colour only the dim layer is drawn.
  const kxByteColor dim{0, 0, 0, 96};
  kxPainter_setColor(painter, &dim);
  const kxRect whole{0, 0, self->rect.w, self->rect.h};
  kxPainter_fillRect(painter, &whole);
  if (const kxByteColor* background = kxControls_color(self, kxPaletteRole_Background)) {
    kxPainter_setColor(painter, background);
    kxPainter_fillRect(painter, kxWidget_getRect(self->panel));
  }
}

// The parent widget is not used; warning and critical ask in the same way.
kxInt32 kxPkgMessageBox_warning(kxWidget*, const char* title, const char* text, kxInt32 buttons) {
  return ask(title, text, buttons);
}

kxInt32 kxPkgMessageBox_critical(kxWidget*, const char* title, const char* text, kxInt32 buttons) {
  return ask(title, text, buttons);
}

kxPkgMessageBox* kxPkgMessageBox_getOpen() { return gOpen; }

// Finds the button whose name parses to answer and emits its click, which runs onPressed as a real
// press would. Returns false when the box has no such button.
bool kxPkgMessageBox_press(kxPkgMessageBox* box, kxInt32 answer) {
  if (!box || !box->buttonRow) return false;
  for (kxInt32 i = 0; i < kxTree_getChildCount(box->buttonRow); ++i) {
    auto* button = kxOOP_cast<kxBaseButton>(kxTree_getChildAt(box->buttonRow, i));
    if (button && std::atoi(kxString_get(kxObject_getName(button))) == answer) {
      kxSigSlot_emit(button, "click");
      return true;
    }
  }
  return false;
}
