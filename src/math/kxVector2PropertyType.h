// kxVector2PropertyType: the property type "kxVector2", whose values are kxVector2 records (x, y)
// handed over by pointer, compared bitwise and streamed as their bytes last byte first.
#pragma once

#include "kxPropertyType.h"

struct kxVector2;

KX_RECORD_PROPERTY_TYPE(kxVector2PropertyType, kxVector2)
