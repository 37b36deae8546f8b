/*
 * Defines the image IO base class; its extension hook appends nothing.
 */
#include "kxImageIO.h"

KX_DEFINE_CLASS(kxImageIO)

void kxImageIO::getHandledFileExtesions(kxImageIO*, kxStringArray*) {}
