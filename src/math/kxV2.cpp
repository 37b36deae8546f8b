/*
 * Two-dimensional vector arithmetic, plus writing and reading x then y through kxFloatRun.
 */
#include "kxV2.h"

#include <cmath>

#include "kxFloatRun.h"

void kxV2_set(kxVector2* v, double x, double y) { *v = {x, y}; }

void kxV2_add(kxVector2* out, const kxVector2* a, const kxVector2* b) { *out = {a->x + b->x, a->y + b->y}; }

// The operand order is reversed: the result is b minus a.
void kxV2_sub(kxVector2* out, const kxVector2* a, const kxVector2* b) { *out = {b->x - a->x, b->y - a->y}; }

double kxV2_dot(const kxVector2* a, const kxVector2* b) { return a->x * b->x + a->y * b->y; }

double kxV2_cross(const kxVector2* a, const kxVector2* b) { return a->x * b->y - a->y * b->x; }

// atan2 of the cross product and the dot product gives a signed angle. For a = (1, 0) and b = (0,
// 1), cross is 1 and dot is 0, so the angle is pi / 2.
double kxV2_fullAngle(const kxVector2* a, const kxVector2* b) { return std::atan2(kxV2_cross(a, b), kxV2_dot(a, b)); }

// A null v returns false before the stream is touched.
bool kxVector2_write(kxDataStream* stream, const kxVector2* v) { return v && kxFloatRun_write(stream, {v->x, v->y}); }

bool kxVector2_read(kxDataStream* stream, kxVector2* v) { return v && kxFloatRun_read(stream, {&v->x, &v->y}); }
