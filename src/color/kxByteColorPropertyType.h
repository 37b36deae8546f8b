// kxByteColorPropertyType: the property type "kxByteColor", whose values are kxByteColor records
// (r, g, b, a as bytes) handed over by pointer, compared bitwise and streamed as their bytes last
// byte first.
#pragma once

#include "kxPropertyType.h"

struct kxByteColor;

KX_RECORD_PROPERTY_TYPE(kxByteColorPropertyType, kxByteColor)
