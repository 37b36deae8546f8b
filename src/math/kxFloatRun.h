// kxFloatRun_: a run of doubles through a data stream, one writeFloat / readFloat each, stopping
// at the first that fails. The stream forms of vectors and lines are made of these.
#pragma once

#include <initializer_list>

struct kxDataStream;

// False at the first value not written, or for a null stream.
bool kxFloatRun_write(kxDataStream* stream, std::initializer_list<double> values);
// False at the first value not read; the values read before it stay stored. False for a null
// stream.
bool kxFloatRun_read(kxDataStream* stream, std::initializer_list<double*> values);
