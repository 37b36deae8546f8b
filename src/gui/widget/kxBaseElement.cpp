#include "kxBaseElement.h"

#include "kxFont.h"
#include "kxGuiDefaults.h"
#include "kxImage.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxBaseElement)

// What an element has besides its text: an image and a font (one reference on each), the colours
// with a flag each saying whether the element has it, the user pointer and the three flags.
struct kxBaseElementExtra {
  kxImage* image;
  kxFont* font;
  void* data;
  kxByteColor bgColor;
  kxByteColor fgColor;
  kxUInt8 hasBgColor;
  kxUInt8 hasFgColor;
  kxUInt8 visible;
  kxUInt8 checkable;
  kxUInt8 checked;
};

namespace {

// What an element without an extra record answers.
constexpr kxBaseElementExtra kFresh{nullptr, nullptr, nullptr, {}, {}, 0, 0, 1, 0, 0};

// The element's extra record, made on first use; null when memory runs out.
kxBaseElementExtra* extraOf(kxBaseElement* self) {
  if (self->extra) return self->extra;
  auto* extra = static_cast<kxBaseElementExtra*>(kxm_alloc(sizeof(kxBaseElementExtra)));
  if (extra) *extra = kFresh;
  self->extra = extra;
  return extra;
}

const kxBaseElementExtra& extraOrFresh(const kxBaseElement* self) { return self->extra ? *self->extra : kFresh; }

// Stores value in the member, making the record only for a value the fresh record does not hold.
template <class T>
void keepIn(kxBaseElement* self, T kxBaseElementExtra::*member, T value) {
  kxBaseElementExtra* extra = value != kFresh.*member ? extraOf(self) : self->extra;
  if (extra) extra->*member = value;
}

// Holds target in the member (one reference), releasing what it held.
template <class T>
void hold(kxBaseElement* self, T* kxBaseElementExtra::*member, T* target) {
  kxBaseElementExtra* extra = target ? extraOf(self) : self->extra;
  if (!extra) return;
  if (target) kxBaseClass_ref(target);
  kxOOP_release(extra->*member);
  extra->*member = target;
}

// The record a copy of the element gets: its own, sharing the image and font.
kxBaseElementExtra* copyExtra(const kxBaseElementExtra* source) {
  if (!source) return nullptr;
  auto* copy = static_cast<kxBaseElementExtra*>(kxm_alloc(sizeof(kxBaseElementExtra)));
  if (!copy) return nullptr;
  *copy = *source;
  if (copy->image) kxBaseClass_ref(copy->image);
  if (copy->font) kxBaseClass_ref(copy->font);
  return copy;
}

void freeExtra(kxBaseElementExtra* extra) {
  if (!extra) return;
  kxOOP_release(extra->image);
  kxOOP_release(extra->font);
  kxm_free(extra);
}

// Copies the colour in and sets the flag; null clears the flag.
void setColor(kxBaseElement* self, kxUInt8 kxBaseElementExtra::*has, kxByteColor kxBaseElementExtra::*color,
              const kxByteColor* value) {
  kxBaseElementExtra* extra = value ? extraOf(self) : self->extra;
  if (!extra) return;
  extra->*has = value != nullptr;
  if (value) kxByteColor_copy(&(extra->*color), value);
}

kxByteColor* getColor(kxBaseElement* self, kxUInt8 kxBaseElementExtra::*has, kxByteColor kxBaseElementExtra::*color) {
  kxBaseElementExtra* extra = self->extra;
  return extra && extra->*has ? &(extra->*color) : nullptr;
}

}  // namespace

bool kxBaseElement::create(kxBaseElement* self) {
  self->extra = nullptr;
  return kxFields_create(self);
}

// The copy gets its own record, so neither element frees the other's.
kxBaseClass* kxBaseElement::clone(kxBaseElement* self, kxBaseElement* destination) {
  destination->extra = nullptr;
  if (!kxFields_clone(self, destination)) return nullptr;
  destination->extra = copyExtra(self->extra);
  return destination;
}

void kxBaseElement::destroy(kxBaseElement* self) {
  freeExtra(self->extra);
  self->extra = nullptr;
  kxFields_destroy(self);
}

void kxBaseElement::setText(kxBaseElement* self, kxString* text) {
  if (text && self->text) kxBaseClass_assign(self->text, text);
}

kxString* kxBaseElement::getText(kxBaseElement* self) { return self->text; }

void kxBaseElement::setImage(kxBaseElement* self, kxImage* image) { hold(self, &kxBaseElementExtra::image, image); }

kxImage* kxBaseElement::getImage(kxBaseElement* self) { return extraOrFresh(self).image; }

kxFont* kxBaseElement::getFont(kxBaseElement* self) {
  kxFont* own = extraOrFresh(self).font;
  return own ? own : kxGuiDefaults_getFont();
}

void kxBaseElement::setFont(kxBaseElement* self, kxFont* font) { hold(self, &kxBaseElementExtra::font, font); }

void* kxBaseElement::getData(kxBaseElement* self) { return extraOrFresh(self).data; }

void kxBaseElement::setData(kxBaseElement* self, void* data) { keepIn(self, &kxBaseElementExtra::data, data); }

void kxBaseElement::setVisible(kxBaseElement* self, bool visible) {
  keepIn<kxUInt8>(self, &kxBaseElementExtra::visible, visible);
}

bool kxBaseElement::getVisible(kxBaseElement* self) { return extraOrFresh(self).visible != 0; }

void kxBaseElement::setChecked(kxBaseElement* self, bool checked) {
  keepIn<kxUInt8>(self, &kxBaseElementExtra::checked, checked);
}

bool kxBaseElement::getChecked(kxBaseElement* self) { return extraOrFresh(self).checked != 0; }

void kxBaseElement::setCheckable(kxBaseElement* self, bool checkable) {
  keepIn<kxUInt8>(self, &kxBaseElementExtra::checkable, checkable);
}

bool kxBaseElement::getCheckable(kxBaseElement* self) { return extraOrFresh(self).checkable != 0; }

void kxBaseElement::setBgColor(kxBaseElement* self, const kxByteColor* color) {
  setColor(self, &kxBaseElementExtra::hasBgColor, &kxBaseElementExtra::bgColor, color);
}

void kxBaseElement::setFgColor(kxBaseElement* self, const kxByteColor* color) {
  setColor(self, &kxBaseElementExtra::hasFgColor, &kxBaseElementExtra::fgColor, color);
}

kxByteColor* kxBaseElement::getBgColor(kxBaseElement* self) {
  return getColor(self, &kxBaseElementExtra::hasBgColor, &kxBaseElementExtra::bgColor);
}

kxByteColor* kxBaseElement::getFgColor(kxBaseElement* self) {
  return getColor(self, &kxBaseElementExtra::hasFgColor, &kxBaseElementExtra::fgColor);
}
