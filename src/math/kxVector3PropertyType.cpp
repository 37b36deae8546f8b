/*
 * Binds the kxVector3 record kind to the property type name "kxVector3".
 */
#include "kxVector3PropertyType.h"

#include "kxMathTypes.h"
#include "kxRecordPropertyKind.h"

KX_DEFINE_PROPERTY_TYPE(kxVector3PropertyType, kxRecordPropertyKind<kxVector3>, "kxVector3")
