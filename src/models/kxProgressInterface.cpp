/*
 * Gives every progress operation a body that does nothing. Both queries answer 0, so reads and
 * writes never see a cancel unless a derived class overrides canceled.
 */
#include "kxProgressInterface.h"

KX_DEFINE_CLASS(kxProgressInterface)

void kxProgressInterface::setRange(kxProgressInterface*, kxInt32, kxInt32) {}

void kxProgressInterface::setInfoText(kxProgressInterface*, const char*) {}

void kxProgressInterface::begin(kxProgressInterface*) {}

void kxProgressInterface::end(kxProgressInterface*) {}

void kxProgressInterface::setRefreshInterval(kxProgressInterface*, kxInt32) {}

kxUInt8 kxProgressInterface::canceled(kxProgressInterface*) { return 0; }

kxUInt8 kxProgressInterface::progressing(kxProgressInterface*) { return 0; }

void kxProgressInterface::setValue(kxProgressInterface*, kxInt32) {}
