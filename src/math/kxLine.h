// kxLine_: the stream form of a line, its six doubles in order through writeFloat / readFloat.
#pragma once

#include "kxMathTypes.h"

struct kxDataStream;

// False at the first value not written, or for a null stream or line.
bool kxLine_write(kxDataStream* stream, const kxLine* line);
// False at the first value not read (earlier ones stay stored), or for a null stream or line.
bool kxLine_read(kxDataStream* stream, kxLine* line);
