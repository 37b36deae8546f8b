// kxFloatColorPropertyType: the property type "kxFloatColor", whose values are kxFloatColor records
// (r, g, b, a as doubles) handed over by pointer, compared bitwise and streamed as their bytes last
// byte first.
#pragma once

#include "kxPropertyType.h"

struct kxFloatColor;

KX_RECORD_PROPERTY_TYPE(kxFloatColorPropertyType, kxFloatColor)
