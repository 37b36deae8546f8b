/*
 * Defines the "kxByteColor" property type through the generic record property kind.
 */
#include "kxByteColorPropertyType.h"

#include "kxByteColor.h"
#include "kxRecordPropertyKind.h"

KX_DEFINE_PROPERTY_TYPE(kxByteColorPropertyType, kxRecordPropertyKind<kxByteColor>, "kxByteColor")
