// kxControls: what the controls share: an image held by reference, an owned text copied in,
// the measures of a text in a widget's font and a fill in a colour of its palette.
#pragma once

#include <initializer_list>

#include "kxProperty.h"
#include "kxPropertyTypes.h"
#include "kxWidget.h"

struct kxByteColor;
struct kxFont;
struct kxImage;
struct kxPainter;
struct kxString;

// References image (null allowed) before releasing *held, so setting the held image keeps it
// alive; stores it and asks the widget to be laid out again. Nothing on a null holder.
void kxControls_shareImage(kxWidget* widget, kxImage** held, kxImage* image);
// Copies the characters of text into own (the caller keeps text) and invalidates the widget; a
// null text or own changes nothing.
void kxControls_copyText(kxWidget* widget, kxString* own, kxString* text);
// The width of text in font; 0 without a font or a text.
kxInt32 kxControls_textWidth(kxFont* font, kxString* text);
// The font's height; 0 without a font.
kxInt32 kxControls_fontHeight(kxFont* font);
// The image's size; 0 x 0 without an image.
kxSize kxControls_imageSize(kxImage* image);
// The colour of role in the widget's palette, or null without one; owned by the palette.
const kxByteColor* kxControls_color(kxWidget* widget, kxInt32 role);
// Fills the widget's whole rectangle, in its own coordinates, with the colour of role in its
// palette; false, nothing drawn, without a palette.
bool kxControls_fillRole(kxWidget* widget, kxPainter* painter, kxInt32 role);
// True when every part of a create was made; otherwise releases the parts that were, so a failed
// create leaves nothing behind.
bool kxControls_allMade(std::initializer_list<kxBaseClass*> parts);

// Sets the property of that name on the object; when the type (TypeClass, named typeName in
// properties) is not registered yet, registers it (and the property registry) and sets again.
// False when the property still cannot be set.
template <class TypeClass>
bool kxControls_setProperty(kxObject* object, const char* name, const char* typeName, const void* value) {
  if (kxObject_setProperty(object, name, typeName, value)) return true;
  kxClassEngine<kxProperty>::ensureRegistered();
  kxClassEngine<TypeClass>::ensureRegistered();
  kxProperty_registerNewType(kxClassEngine<TypeClass>::registered()->name);
  return kxObject_setProperty(object, name, typeName, value);
}
