/*
 * Both loops walk the list in order and return at the first failed call, so later values are
 * neither written nor read.
 */
#include "kxFloatRun.h"

#include "kxDataStream.h"

bool kxFloatRun_write(kxDataStream* stream, std::initializer_list<double> values) {
  if (!stream) return false;
  for (double value : values) {
    if (!kxDataStream_writeFloat(stream, value)) return false;
  }
  return true;
}

bool kxFloatRun_read(kxDataStream* stream, std::initializer_list<double*> values) {
  if (!stream) return false;
  for (double* value : values) {
    if (!kxDataStream_readFloat(stream, value)) return false;
  }
  return true;
}
