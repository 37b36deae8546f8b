// kxControls: what the controls share: an image held by reference, an owned text copied in,
// and the measures of a text in a widget's font.
#pragma once

#include "kxWidget.h"

struct kxByteColor;
struct kxFont;
struct kxImage;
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
