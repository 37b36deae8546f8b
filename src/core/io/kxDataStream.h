// kxDataStream: the binary stream every serialized form of the system is made of. It writes no
// header, tag, length or alignment of its own; the bytes of consecutive operations follow each
// other directly:
// - integers of 2, 4 and 8 bytes and uids: big-endian; bools, 8-bit integers and chars: the byte
//   itself (a bool is not normalised);
// - writeFloat / readFloat: the 8 bytes of the double in host memory order (not swapped);
// - writeBytes / readBytes: a block of n bytes in reverse order, so the n bytes of an n-byte
//   integer in memory are stored big-endian (a double stored this way is big-endian too, unlike
//   writeFloat); writeRawBytes / readRawBytes: the block in its own order.
// Texts in the system's formats are a writeInt length that counts the terminating zero, then
// that many bytes with writeRawBytes.
//
// The block operations move one byte per device call; a caller moving a large block in one piece
// uses the device's own readBytes/writeBytes (getIO). A block write answers false at the first
// byte the device refuses (true for n = 0, false for n < 0); a block read answers the number of
// bytes read (0 for n <= 0), the reversed read filling the block from its last byte down.
#pragma once

#include "kxBaseStream.h"

KX_TYPED_STREAM(kxDataStream)
