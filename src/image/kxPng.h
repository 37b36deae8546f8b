// PNG decoding and encoding through libpng on stdio streams. Decoding accepts truecolour and
// truecolour-with-alpha images (8 or 16 bits per sample, 16 reduced to 8, interlaced or not) and
// gives RGBA; other colour types and any libpng error fail without touching the record. libpng's
// errors and warnings go to the log. Nothing the size of the image is allocated before the header
// has been checked against the rest of the file: a file of n bytes holds at most 1032 * n bytes of
// compressed data, so a small file that declares a huge image fails at once.
#pragma once

#include <cstdio>

struct kxImageData;

// Decodes the PNG whose 8 signature bytes were already consumed from the stream into an owned
// RGBA buffer of the caller's record; false, record untouched, on any error.
bool kxPng_read(FILE* stream, kxImageData* record);
// Encodes a depth-4 record as an 8-bit RGBA PNG without interlace or ancillary chunks; false for
// another depth, a stride below width * 4, missing pixels or a libpng error.
bool kxPng_write(FILE* stream, const kxImageData* record);
