/*
 * Binds the kxVector2 record kind to the property type name "kxVector2".
 */
#include "kxVector2PropertyType.h"

#include "kxMathTypes.h"
#include "kxRecordPropertyKind.h"

KX_DEFINE_PROPERTY_TYPE(kxVector2PropertyType, kxRecordPropertyKind<kxVector2>, "kxVector2")
