#include "kxBaseElement.h"

#include "kxFont.h"
#include "kxGuiDefaults.h"
#include "kxImage.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxBaseElement)

// What few elements have besides their text: an image and a font (one reference on each) and
// the colours, each with a flag saying whether the element has it.
struct kxBaseElementLook {
  kxImage* image;
  kxFont* font;
  kxByteColor bgColor;
  kxByteColor fgColor;
  kxUInt8 hasBgColor;
  kxUInt8 hasFgColor;
};

namespace {

kxBaseElementLook* newLook() {
  auto* look = static_cast<kxBaseElementLook*>(kxm_alloc(sizeof(kxBaseElementLook)));
  if (look) *look = kxBaseElementLook{};
  return look;
}

// The element's look, made on first use; null when memory runs out.
kxBaseElementLook* lookOf(kxBaseElement* self) {
  if (!self->look) self->look = newLook();
  return self->look;
}

// Holds target in *slot (one reference), releasing what it held.
template <class T>
void hold(T** slot, T* target) {
  if (target) kxBaseClass_ref(target);
  kxOOP_release(*slot);
  *slot = target;
}

// The look a copy of the element gets: its own record, sharing the image and font.
kxBaseElementLook* copyLook(const kxBaseElementLook* source) {
  if (!source) return nullptr;
  kxBaseElementLook* copy = newLook();
  if (!copy) return nullptr;
  *copy = *source;
  if (copy->image) kxBaseClass_ref(copy->image);
  if (copy->font) kxBaseClass_ref(copy->font);
  return copy;
}

void freeLook(kxBaseElementLook* look) {
  if (!look) return;
  kxOOP_release(look->image);
  kxOOP_release(look->font);
  kxm_free(look);
}

// Copies the colour in and sets the flag; null clears the flag. A look is made only for a colour.
void setColor(kxBaseElement* self, kxUInt8 kxBaseElementLook::*has, kxByteColor kxBaseElementLook::*color,
              const kxByteColor* value) {
  kxBaseElementLook* look = value ? lookOf(self) : self->look;
  if (!look) return;
  look->*has = value != nullptr;
  if (value) kxByteColor_copy(&(look->*color), value);
}

kxByteColor* getColor(kxBaseElement* self, kxUInt8 kxBaseElementLook::*has, kxByteColor kxBaseElementLook::*color) {
  kxBaseElementLook* look = self->look;
  return look && look->*has ? &(look->*color) : nullptr;
}

}  // namespace

bool kxBaseElement::create(kxBaseElement* self) {
  self->data = nullptr;
  self->visible = 1;
  self->checkable = 0;
  self->checked = 0;
  self->look = nullptr;
  return kxFields_create(self);
}

// The copy gets its own look, so neither element frees the other's.
kxBaseClass* kxBaseElement::clone(kxBaseElement* self, kxBaseElement* destination) {
  destination->look = nullptr;
  if (!kxFields_clone(self, destination)) return nullptr;
  destination->look = copyLook(self->look);
  return destination;
}

void kxBaseElement::destroy(kxBaseElement* self) {
  freeLook(self->look);
  self->look = nullptr;
  kxFields_destroy(self);
}

void kxBaseElement::setText(kxBaseElement* self, kxString* text) {
  if (text && self->text) kxBaseClass_assign(self->text, text);
}

kxString* kxBaseElement::getText(kxBaseElement* self) { return self->text; }

void kxBaseElement::setImage(kxBaseElement* self, kxImage* image) {
  if (kxBaseElementLook* look = image ? lookOf(self) : self->look) hold(&look->image, image);
}

kxImage* kxBaseElement::getImage(kxBaseElement* self) { return self->look ? self->look->image : nullptr; }

kxFont* kxBaseElement::getFont(kxBaseElement* self) {
  kxFont* own = self->look ? self->look->font : nullptr;
  return own ? own : kxGuiDefaults_getFont();
}

void kxBaseElement::setFont(kxBaseElement* self, kxFont* font) {
  if (kxBaseElementLook* look = font ? lookOf(self) : self->look) hold(&look->font, font);
}

void* kxBaseElement::getData(kxBaseElement* self) { return self->data; }

void kxBaseElement::setData(kxBaseElement* self, void* data) { self->data = data; }

void kxBaseElement::setVisible(kxBaseElement* self, bool visible) { self->visible = visible; }

bool kxBaseElement::getVisible(kxBaseElement* self) { return self->visible != 0; }

void kxBaseElement::setChecked(kxBaseElement* self, bool checked) { self->checked = checked; }

bool kxBaseElement::getChecked(kxBaseElement* self) { return self->checked != 0; }

void kxBaseElement::setCheckable(kxBaseElement* self, bool checkable) { self->checkable = checkable; }

bool kxBaseElement::getCheckable(kxBaseElement* self) { return self->checkable != 0; }

void kxBaseElement::setBgColor(kxBaseElement* self, const kxByteColor* color) {
  setColor(self, &kxBaseElementLook::hasBgColor, &kxBaseElementLook::bgColor, color);
}

void kxBaseElement::setFgColor(kxBaseElement* self, const kxByteColor* color) {
  setColor(self, &kxBaseElementLook::hasFgColor, &kxBaseElementLook::fgColor, color);
}

kxByteColor* kxBaseElement::getBgColor(kxBaseElement* self) {
  return getColor(self, &kxBaseElementLook::hasBgColor, &kxBaseElementLook::bgColor);
}

kxByteColor* kxBaseElement::getFgColor(kxBaseElement* self) {
  return getColor(self, &kxBaseElementLook::hasFgColor, &kxBaseElementLook::fgColor);
}
