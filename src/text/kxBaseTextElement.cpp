/*
 * Gives the base text element a zeroed rectangle at create and neutral answers for every query and
 * setter; subclasses override what they draw or measure. kxBaseTextElement_copyColor manages owned
 * colour slots by freeing the old copy before storing a new one.
 */
#include "kxBaseTextElement.h"

#include "kxByteColor.h"

KX_DEFINE_CLASS(kxBaseTextElement)

void kxBaseTextElement_copyColor(kxByteColor** slot, const kxByteColor* color) {
  kxm_free(*slot);
  *slot = nullptr;
  // A null colour leaves the slot null, which clears any colour held before.
  if (!color) return;
  *slot = static_cast<kxByteColor*>(kxm_alloc(sizeof(kxByteColor)));
  **slot = *color;
}

bool kxBaseTextElement::create(kxBaseTextElement* self) {
  if (!kxSuper<kxBaseTextElement>()->create(self)) return false;
  // Position and size stay zero until the layout writes them.
  self->rect = {0, 0, 0, 0};
  return true;
}

void kxBaseTextElement::paint(kxBaseTextElement*, kxPainter*, const kxByteColor*, const kxByteColor*, kxInt32, kxInt32) {}
kxInt32 kxBaseTextElement::getWidth(kxBaseTextElement*) { return 0; }
kxInt32 kxBaseTextElement::getHeight(kxBaseTextElement*) { return 0; }
bool kxBaseTextElement::isEof(kxBaseTextElement*) { return false; }
bool kxBaseTextElement::isCarriage(kxBaseTextElement*) { return false; }
bool kxBaseTextElement::isSpace(kxBaseTextElement*) { return false; }
void kxBaseTextElement::setBgColor(kxBaseTextElement*, const kxByteColor*) {}
kxByteColor* kxBaseTextElement::getBgColor(kxBaseTextElement*) { return nullptr; }
void kxBaseTextElement::setFgColor(kxBaseTextElement*, const kxByteColor*) {}
kxByteColor* kxBaseTextElement::getFgColor(kxBaseTextElement*) { return nullptr; }
void kxBaseTextElement::setFont(kxBaseTextElement*, kxFont*) {}
kxFont* kxBaseTextElement::getFont(kxBaseTextElement*) { return nullptr; }
