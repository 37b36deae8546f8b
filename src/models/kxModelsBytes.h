// The byte-level helpers of the models module: raw blocks on data streams, data streams over
// memory that grow in large steps, and whole files read and written at once.
#pragma once

#include "kxDataStream.h"
#include "kxTypedArrays.h"

// True when count bytes can be read from the stream: count is not negative and not more than
// what remains (at most 64 MiB when the device cannot tell).
bool kxModelsBytes_fits(kxDataStream* stream, kxInt64 count);
// Reads exactly count bytes into destination in one device call; false on a short read.
bool kxModelsBytes_read(kxDataStream* stream, void* destination, kxInt64 count);
// Writes count bytes in one device call; false unless all were written (true for 0).
bool kxModelsBytes_write(kxDataStream* stream, const void* source, kxInt64 count);
// Overwrites count bytes at the stream's absolute position at, leaving its position as it was: in
// place over memory, else by moving there and back. False when they could not all be written.
bool kxModelsBytes_patch(kxDataStream* stream, kxInt64 at, const void* source, kxInt64 count);
// The stream's position, read in place over memory; kxBaseStream_getPos's answer.
kxInt64 kxModelsBytes_position(kxDataStream* stream);
// The bytes from the stream's position to its end, in place, when its device is a plain memory
// buffer; false for any other device. They stay valid until the stream's array changes.
bool kxModelsBytes_window(kxDataStream* stream, const kxByte** at, kxInt64* count);

// A data stream over bytes in memory, for one function's use: models are written into one and
// read from one, and files move in and out of it whole. Many small writes are cheap: the
// array grows by doubling (reserve), and at the end only the written length counts (finish); the
// bytes are never copied to cut them, since fresh memory is what a large write costs most. For the
// same reason the thread keeps the array of the last large one that went (one array, some MiB or
// more) for the next that reserves or loads as much.
class kxModelsMemory {
 public:
  kxModelsMemory();
  ~kxModelsMemory();
  kxModelsMemory(const kxModelsMemory&) = delete;
  kxModelsMemory& operator=(const kxModelsMemory&) = delete;

  // False when the array or the stream could not be made.
  bool ok() const { return bytes && stream; }
  // Makes sure at least spare bytes follow the position; false when memory runs out.
  bool reserve(kxInt64 spare);
  // Makes the first length bytes the whole content; false when the length is not within them.
  bool finish(kxInt64 length);
  // The bytes (null when there are none) and their number.
  const kxByte* data() const;
  kxInt64 size() const;
  // Replaces the bytes by the whole file and rewinds; false when the file cannot be read or holds
  // 2 GiB or more.
  bool load(const char* path);

  kxByteArray* bytes;
  kxDataStream* stream;

 private:
  // The bytes the array holds (its end marker aside).
  kxInt64 capacity() const;
  // Takes the array this thread kept from an earlier large block in place of an empty one, when it
  // holds at least count bytes; false, nothing changed, otherwise.
  bool takeSpare(kxInt64 count);
  // The content's length once finish gave it; -1 while the whole array counts.
  kxInt64 length_ = -1;
};

// Before a block of unknown length is written: when the stream belongs to a live kxModelsMemory
// of this thread, makes sure spare bytes follow its position; any other stream is left alone.
// False only when memory runs out.
bool kxModelsBytes_reserve(kxDataStream* stream, kxInt64 spare);

// Saves the bytes as path through a synced copy beside it and one rename (kxSaveBeside.h): path
// holds its old content or all of the new, keeps its owner and mode, and is made 0600 when it was
// not there. False, with path untouched and nothing left beside it, when any step fails.
bool kxModelsBytes_saveFile(const char* path, const kxByte* bytes, kxInt64 length);
// Creates path exclusively (mode 0600) and writes the bytes into it; false, removing what was
// made, when the file exists already or a write fails.
bool kxModelsBytes_createFile(const char* path, const kxByte* bytes, kxInt64 length);
