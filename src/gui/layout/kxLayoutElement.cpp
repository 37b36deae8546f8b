/*
 * Default layout element behaviour: reading and writing succeed without touching the stream, and
 * the content offset is (0, 0).
 */
#include "kxLayoutElement.h"

KX_DEFINE_CLASS(kxLayoutElement)

bool kxLayoutElement::read(kxLayoutElement*, kxDataStream*, kxUInt32) { return true; }

bool kxLayoutElement::write(kxLayoutElement*, kxDataStream*) { return true; }

kxSize kxLayoutElement::getContentOffset(kxLayoutElement*) { return {0, 0}; }
