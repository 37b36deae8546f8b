#include "kxBaseElement.h"

#include "kxFont.h"
#include "kxGuiDefaults.h"
#include "kxImage.h"
#include "kxReference.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxBaseElement)

namespace {

kxByteColor* copyColor(const kxByteColor* source) {
  if (!source) return nullptr;
  auto* copy = static_cast<kxByteColor*>(kxm_alloc(sizeof(kxByteColor)));
  if (copy) kxByteColor_copy(copy, source);
  return copy;
}

void setColorBlock(kxByteColor** block, const kxByteColor* color) {
  if (!color) {
    kxm_free(*block);
    *block = nullptr;
    return;
  }
  if (!*block) *block = static_cast<kxByteColor*>(kxm_alloc(sizeof(kxByteColor)));
  if (*block) kxByteColor_copy(*block, color);
}

}  // namespace

bool kxBaseElement::create(kxBaseElement* self) {
  self->data = nullptr;
  self->visible = 1;
  self->checkable = 0;
  self->checked = 0;
  self->bgColor = nullptr;
  self->fgColor = nullptr;
  return kxFields_create(self);
}

// The copy gets its own colour blocks, so neither element frees the other's.
kxBaseClass* kxBaseElement::clone(kxBaseElement* self, kxBaseElement* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  destination->bgColor = copyColor(self->bgColor);
  destination->fgColor = copyColor(self->fgColor);
  return destination;
}

void kxBaseElement::destroy(kxBaseElement* self) {
  setColorBlock(&self->bgColor, nullptr);
  setColorBlock(&self->fgColor, nullptr);
  kxFields_destroy(self);
}

void kxBaseElement::setText(kxBaseElement* self, kxString* text) {
  if (text && self->text) kxBaseClass_assign(self->text, text);
}

kxString* kxBaseElement::getText(kxBaseElement* self) { return self->text; }

void kxBaseElement::setImage(kxBaseElement* self, kxImage* image) {
  if (self->image) kxReference_setPtr(self->image, image);
}

kxImage* kxBaseElement::getImage(kxBaseElement* self) {
  return self->image ? static_cast<kxImage*>(kxReference_getPtr(self->image)) : nullptr;
}

kxFont* kxBaseElement::getFont(kxBaseElement* self) {
  auto* own = self->font ? static_cast<kxFont*>(kxReference_getPtr(self->font)) : nullptr;
  return own ? own : kxGuiDefaults_getFont();
}

void kxBaseElement::setFont(kxBaseElement* self, kxFont* font) {
  if (self->font) kxReference_setPtr(self->font, font);
}

void* kxBaseElement::getData(kxBaseElement* self) { return self->data; }

void kxBaseElement::setData(kxBaseElement* self, void* data) { self->data = data; }

void kxBaseElement::setVisible(kxBaseElement* self, bool visible) { self->visible = visible; }

bool kxBaseElement::getVisible(kxBaseElement* self) { return self->visible != 0; }

void kxBaseElement::setChecked(kxBaseElement* self, bool checked) { self->checked = checked; }

bool kxBaseElement::getChecked(kxBaseElement* self) { return self->checked != 0; }

void kxBaseElement::setCheckable(kxBaseElement* self, bool checkable) { self->checkable = checkable; }

bool kxBaseElement::getCheckable(kxBaseElement* self) { return self->checkable != 0; }

void kxBaseElement::setBgColor(kxBaseElement* self, const kxByteColor* color) { setColorBlock(&self->bgColor, color); }

void kxBaseElement::setFgColor(kxBaseElement* self, const kxByteColor* color) { setColorBlock(&self->fgColor, color); }

kxByteColor* kxBaseElement::getBgColor(kxBaseElement* self) { return self->bgColor; }

kxByteColor* kxBaseElement::getFgColor(kxBaseElement* self) { return self->fgColor; }
