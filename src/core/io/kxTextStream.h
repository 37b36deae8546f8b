// kxTextStream: the human-readable twin of kxDataStream, with the same typed operations. Each
// value is written as decimal text on a line of its own and read back one line at a time:
// - signed 8-, 16- and 32-bit integers, bools (the byte, 0 to 255) and uids (their 32 bits as a
//   signed number): "%d\n";
// - unsigned 8-, 16- and 32-bit integers: the number followed by the letter d ("5d\n"); a line
//   without the letter still reads;
// - 64-bit integers, signed and unsigned: the signed decimal of all 64 bits;
// - doubles: "%g\n" (six significant digits).
// A read takes one line of at most 15 characters (8-bit and bool), 31 (16- and 32-bit and uid) or
// 255 (64-bit and double); a longer line is read in pieces, the rest staying for the next read.
// The parsed number is stored in the destination's own width (its low bits). An empty line, the
// end of the device or a line that does not start with a number fails, destination untouched.
//
// The block operations hand the bytes to the device in their own order (not reversed); the
// character operations are the device's.
#pragma once

#include "kxBaseStream.h"

KX_TYPED_STREAM(kxTextStream)
