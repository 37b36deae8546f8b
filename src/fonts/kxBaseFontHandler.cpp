#include "kxBaseFontHandler.h"

KX_DEFINE_CLASS(kxBaseFontHandler)

void kxBaseFontHandler::slotFontDestroyed(kxBaseFontHandler*, kxFont*) {}
