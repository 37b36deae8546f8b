/*
 * A line travels as its six doubles v[0] to v[5] in order; a null line fails before the stream is
 * touched.
 */
#include "kxLine.h"

#include "kxFloatRun.h"

bool kxLine_write(kxDataStream* stream, const kxLine* line) {
  if (!line) return false;
  const double* v = line->v;
  return kxFloatRun_write(stream, {v[0], v[1], v[2], v[3], v[4], v[5]});
}

bool kxLine_read(kxDataStream* stream, kxLine* line) {
  if (!line) return false;
  double* v = line->v;
  return kxFloatRun_read(stream, {&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]});
}
