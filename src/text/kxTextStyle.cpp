/*
 * Manages the owned parts of a style: the colours go through kxBaseTextElement_copyColor, where a
 * null source clears them, and the string is made only when kxTextStyle_text first asks for it.
 */
#include "kxTextStyle.h"

#include "kxBaseTextElement.h"
#include "kxString.h"

bool kxTextStyle_init(kxTextStyle* style) {
  *style = {nullptr, nullptr, nullptr, nullptr};
  return true;
}

bool kxTextStyle_copy(kxTextStyle* style, const kxTextStyle* source) {
  // The fields may still hold the source's pointers from a byte copy, so they are cleared, not
  // freed, before fresh copies are made.
  style->bgColor = style->fgColor = nullptr;
  kxBaseTextElement_copyColor(&style->bgColor, source->bgColor);
  kxBaseTextElement_copyColor(&style->fgColor, source->fgColor);
  style->text = nullptr;
  if (!source->text) return true;
  style->text = kxString_ctor(nullptr, true);
  if (!style->text) return false;
  kxBaseClass_assign(style->text, source->text);
  return true;
}

void kxTextStyle_free(kxTextStyle* style) {
  kxOOP_releaseField(style->text);
  kxBaseTextElement_copyColor(&style->bgColor, nullptr);
  kxBaseTextElement_copyColor(&style->fgColor, nullptr);
}

kxString* kxTextStyle_text(kxTextStyle* style) {
  if (!style->text) style->text = kxString_ctor(nullptr, true);
  return style->text;
}

void kxTextStyle_setText(kxTextStyle* style, kxString* text) {
  if (!text) return;
  if (kxString* own = kxTextStyle_text(style)) kxBaseClass_assign(own, text);
}
