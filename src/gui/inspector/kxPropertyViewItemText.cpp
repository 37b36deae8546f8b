#include "kxPropertyViewItemText.h"

#include <cstring>

#include "kxBoxLayout.h"
#include "kxEvent.h"
#include "kxString.h"
#include "kxTextWidget.h"

KX_DEFINE_CLASS(kxPropertyViewItemText)

bool kxPropertyViewItemText::create(kxPropertyViewItemText* self) {
  if (!kxFields_create(self)) return false;
  self->textWidget = kxTextWidget_ctor(nullptr, true);
  if (!kxPropertyViewItem_placeWidget(self, self->textWidget, kxBoxLayout_ctor(nullptr, true))) return false;
  kxWidget_setMinimumHeight(self->textWidget, 200);
  // A text value is plain text: read as markup, what is written back would differ.
  kxTextWidget_setTextType(self->textWidget, 0);
  // The focus goes to the area or to its viewport.
  for (kxWidget* part : {static_cast<kxWidget*>(self->textWidget), self->textWidget->viewPort}) {
    KX_CONNECT(part, "focusOut", self, slotEditFinished);
  }
  return true;
}

const char* kxPropertyViewItemText::getHandledType(kxPropertyViewItemText*) { return "kxText"; }

void kxPropertyViewItemText::initWidget(kxPropertyViewItemText*, kxString*) {}

void kxPropertyViewItemText::updateFromProperty(kxPropertyViewItemText* self) {
  const char* text = nullptr;
  kxPropertyViewItem_getValue(self, &text);
  if (self->textWidget) kxTextWidget_setText(self->textWidget, kxString_newString(text ? text : ""));
}

// The typed text reaches the targets only at the end of the edit, and only when it changed.
void kxPropertyViewItemText::slotEditFinished(kxPropertyViewItemText* self, kxEvent*) {
  kxString* typed = self->textWidget ? kxTextWidget_getText(self->textWidget) : nullptr;
  const char* shown = nullptr;
  kxPropertyViewItem_getValue(self, &shown);
  const char* text = typed ? kxString_get(typed) : nullptr;
  if (!text || (shown && std::strcmp(shown, text) == 0)) return;
  kxPropertyViewItem_setAll(self, &text);
}
