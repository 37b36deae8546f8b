// kxPlane_: planes given by a point and a normal.
#pragma once

#include "kxMathTypes.h"

// (p - plane.point) . plane.normal: the signed distance when the normal has length 1.
double kxPlane_pointDist(const kxPlane* plane, const kxVector3* p);
