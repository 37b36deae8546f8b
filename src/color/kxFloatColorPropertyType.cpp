/*
 * Defines the "kxFloatColor" property type through the generic record property kind.
 */
#include "kxFloatColorPropertyType.h"

#include "kxFloatColor.h"
#include "kxRecordPropertyKind.h"

KX_DEFINE_PROPERTY_TYPE(kxFloatColorPropertyType, kxRecordPropertyKind<kxFloatColor>, "kxFloatColor")
