// kxKff: the parts of the kff image font format that both indexing and loading read. A kff file
// starts with the magic (a 32-bit big-endian length, 13, then "kxifnt::tmqz" and a zero byte) and
// the font name (a length of 1 to 127, then that many bytes; the text ends at the first zero
// byte). The name joins family, size, style and scale with '-', as kestrix-14-n-x2.0.
#pragma once

#include "kxTypes.h"

struct kxBaseIO;
struct kxDataStream;

// Size of a buffer for a font name, terminating zero included.
inline constexpr kxInt32 kxKff_NameSize = 128;

// Reads the magic and the name from the stream's position into name (kxKff_NameSize bytes); false
// for a wrong magic, a name length outside 1 to 127 or a short read.
bool kxKff_readName(kxDataStream* stream, char* name);
// True when the name splits at '-' into exactly four non-empty fields (empty pieces between
// separators are skipped, as kxString::charSplit does).
bool kxKff_isFontName(const char* name);
// True when the PNG image starting at the device's position declares a size the font reader
// accepts (at most 8192 pixels a side and 2^24 pixels in all); the position is kept. False for
// anything that is not a PNG header.
bool kxKff_pageSizeAccepted(kxBaseIO* device);
