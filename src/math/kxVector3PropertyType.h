// kxVector3PropertyType: the property type "kxVector3", whose values are kxVector3 records (x, y,
// z) handed over by pointer, compared bitwise and streamed as their bytes last byte first.
#pragma once

#include "kxPropertyType.h"

struct kxVector3;

KX_RECORD_PROPERTY_TYPE(kxVector3PropertyType, kxVector3)
