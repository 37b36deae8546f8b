/*
 * Computes the signed distance from a point to a plane with one subtraction and one dot product.
 */
#include "kxPlane.h"

#include "kxV3.h"

double kxPlane_pointDist(const kxPlane* plane, const kxVector3* p) {
  kxVector3 d;
  kxV3_sub(&d, p, &plane->point);
  return kxV3_dot(&d, &plane->normal);
}
