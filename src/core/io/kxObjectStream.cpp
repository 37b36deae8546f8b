// The versioned object stream: kxBaseClass's class functions writeObject, readObject, classWrite
// and classRead, and the root class's own block (the uid).
#include <stdio_ext.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "kxBaseClass.h"
#include "kxDataStream.h"
#include "kxFile.h"
#include "kxObjectStream.h"

namespace {

// Names are kept in a 256-byte buffer: a stored length outside 1..256 is refused.
constexpr kxInt32 kxNameSize = 256;
// Deeper chains than this come only from hostile bytes.
constexpr kxInt32 kxMaxChain = 64;
// Objects nest inside blocks (members, elements, children); a stream nesting deeper is refused
// rather than exhausting the stack.
constexpr int kxMaxNesting = 200;
thread_local int nesting = 0;

struct NestingGuard {
  bool ok;
  NestingGuard() : ok(++nesting <= kxMaxNesting) {}
  ~NestingGuard() { --nesting; }
};

// Reads a length-prefixed name into a 256-byte buffer, always terminated.
bool readName(kxDataStream* stream, char* name) {
  kxInt32 length = 0;
  if (!kxDataStream_readInt(stream, &length) || length < 1 || length > kxNameSize) return false;
  if (kxDataStream_readRawBytes(stream, name, length) != length) return false;
  name[length - 1] = '\0';
  return true;
}

bool seekTo(kxDataStream* stream, kxInt64 position) { return kxBaseStream_goToAbs(stream, position); }

// The size of the regular file a plain file device reads, when nothing written waits in its
// buffer; -1 otherwise. Readers check every stored count against what is left: seeking to the end
// and back for that would drop the stdio read buffer and read it again each time.
kxInt64 plainFileSize(kxDataStream* stream) {
  kxBaseIO* io = kxBaseStream_getIO(stream);
  FILE* handle = io ? kxFile_plainHandle(io) : nullptr;
  struct stat info {};
  if (!handle || __fpending(handle) != 0 || fstat(fileno(handle), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<kxInt64>(info.st_size);
}

// An object's class chain, root first, kept on the stack: every object written or read walks one.
// A chain deeper than any stream may hold is left empty (size 0), and the object is refused.
struct Chain {
  explicit Chain(kxBaseClass* object) {
    kxInt32 depth = 0;
    for (kxClassRecord* r = object->classRecord; r; r = r->parent) ++depth;
    if (depth > kxMaxChain) return;
    size = depth;
    for (kxClassRecord* r = object->classRecord; r; r = r->parent) records[--depth] = r;
  }
  bool holds(kxClassRecord* record) const {
    for (kxInt32 i = 0; i < size; ++i) {
      if (records[i] == record) return true;
    }
    return false;
  }
  kxClassRecord* records[kxMaxChain];
  kxInt32 size = 0;
};

// Integers go most significant byte first.
void appendInt(std::vector<char>* out, kxInt32 value) {
  auto bits = static_cast<kxUInt32>(value);
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(bits >> shift));
}

void appendName(std::vector<char>* out, const char* name) {
  size_t length = std::strlen(name) + 1;
  appendInt(out, static_cast<kxInt32>(length));
  out->insert(out->end(), name, name + length);
}

// The header bytes of a class chain as a thread wrote them lately. They depend only on the chain's
// records and their names, which registration fixes (records and names live in static storage),
// so a slot serves while both are the same, with nothing to tell it of changes.
struct KnownHeader {
  std::vector<kxClassRecord*> records;
  std::vector<const char*> names;
  std::vector<char> bytes;

  bool serves(const Chain& chain) const {
    if (records.size() != static_cast<size_t>(chain.size)) return false;
    for (kxInt32 i = 0; i < chain.size; ++i) {
      if (records[i] != chain.records[i] || names[i] != chain.records[i]->name) return false;
    }
    return true;
  }
  // The object's class name, its chain (most derived first) and a zero for each block size.
  void make(const Chain& chain) {
    records.assign(chain.records, chain.records + chain.size);
    names.clear();
    for (kxClassRecord* record : records) names.push_back(record->name);
    bytes.clear();
    appendName(&bytes, chain.records[chain.size - 1]->name);
    appendInt(&bytes, chain.size);
    for (kxInt32 i = chain.size - 1; i >= 0; --i) appendName(&bytes, chain.records[i]->name);
    bytes.resize(bytes.size() + 4 * static_cast<size_t>(chain.size), 0);
  }
};
constexpr size_t kxKnownHeaders = 16;
thread_local KnownHeader knownHeaders[kxKnownHeaders];

// The header in one device call: objects are written by the hundred thousand, and headers are most
// of their values, made once per class. Nested objects write only after the header is written.
bool writeHeader(kxDataStream* stream, const Chain& chain) {
  auto slot = reinterpret_cast<std::uintptr_t>(chain.records[chain.size - 1]) / alignof(kxClassRecord);
  KnownHeader& known = knownHeaders[slot % kxKnownHeaders];
  if (!known.serves(chain)) known.make(chain);
  return kxDataStream_writeRawBytes(stream, known.bytes.data(), static_cast<kxInt64>(known.bytes.size()));
}

// The blocks, each after its class version; the sizes (left as zeros) are filled in at the end.
bool writeBlocks(kxBaseClass* object, kxDataStream* stream, const Chain& chain) {
  kxInt64 sizesAt = kxBaseStream_getPos(stream) - 4 * static_cast<kxInt64>(chain.size);
  kxInt32 sizes[kxMaxChain];
  for (kxInt32 i = 0; i < chain.size; ++i) {
    kxClassRecord* record = chain.records[i];
    if (!kxDataStream_writeInt(stream, static_cast<kxInt32>(record->version))) return false;
    kxInt64 start = kxBaseStream_getPos(stream);
    if (!record->vtable->write(object, stream)) return false;
    sizes[i] = static_cast<kxInt32>(kxBaseStream_getPos(stream) - start);
  }
  kxInt64 end = kxBaseStream_getPos(stream);
  unsigned char stored[4 * kxMaxChain];
  for (kxInt32 i = 0; i < chain.size; ++i) {
    auto bits = static_cast<kxUInt32>(sizes[i]);
    for (int b = 0; b < 4; ++b) stored[4 * i + b] = static_cast<unsigned char>(bits >> (24 - 8 * b));
  }
  return seekTo(stream, sizesAt) && kxDataStream_writeRawBytes(stream, stored, 4 * static_cast<kxInt64>(chain.size)) &&
         seekTo(stream, end);
}

// One stored chain entry: the class that reads the block, or null when the block is skipped.
struct Entry {
  kxClassRecord* reader;
  kxInt32 size;
};

// The stored chain, most derived class first, as entries root first.
struct Entries {
  Entry at[kxMaxChain];
  kxInt32 size = 0;
};

bool readEntries(kxDataStream* stream, const Chain& chain, Entries* entries) {
  kxInt32 count = 0;
  if (!kxDataStream_readInt(stream, &count) || count < 0 || count > kxMaxChain) return false;
  char name[kxNameSize];
  for (kxInt32 i = count - 1; i >= 0; --i) {
    if (!readName(stream, name)) return false;
    kxClassRecord* record = kxOOP_findClass(name);
    entries->at[i] = Entry{chain.holds(record) ? record : nullptr, 0};
  }
  entries->size = count;
  for (kxInt32 i = 0; i < count; ++i) {
    if (!kxDataStream_readInt(stream, &entries->at[i].size) || entries->at[i].size < 0) return false;
  }
  return true;
}

bool readBlocks(kxBaseClass* object, kxDataStream* stream, const Entries& entries) {
  for (kxInt32 i = 0; i < entries.size; ++i) {
    const Entry& entry = entries.at[i];
    kxInt32 version = 0;
    if (!kxDataStream_readInt(stream, &version)) return false;
    if (!entry.reader) {
      if (entry.size > 0 && !kxBaseStream_goTo(stream, entry.size)) return false;
      continue;
    }
    if (!entry.reader->vtable->read(object, stream, static_cast<kxUInt32>(version))) return false;
  }
  return true;
}

}  // namespace

kxInt64 kxObjectStream_remaining(kxDataStream* stream) {
  kxInt64 here = kxBaseStream_getPos(stream);
  if (here < 0) return -1;
  if (kxInt64 size = plainFileSize(stream); size >= 0) return size >= here ? size - here : -1;
  if (!kxBaseStream_goToEnd(stream)) return -1;
  kxInt64 end = kxBaseStream_getPos(stream);
  if (!seekTo(stream, here) || end < here) return -1;
  return end - here;
}

bool kxObjectStream_countFits(kxDataStream* stream, kxInt32 count, kxInt64 bytesEach) {
  if (count < 0) return false;
  kxInt64 remaining = kxObjectStream_remaining(stream);
  return remaining < 0 || static_cast<kxInt64>(count) * bytesEach <= remaining;
}

bool kxBaseClass::write(kxBaseClass* self, kxDataStream* stream) { return kxDataStream_writeUid(stream, self->uid); }

bool kxBaseClass::read(kxBaseClass* self, kxDataStream* stream, kxUInt32) {
  return kxDataStream_readUid(stream, &self->uid);
}

bool kxBaseClass::writeObject(kxClassRecord*, kxBaseClass* object, kxDataStream* stream) {
  if (!object || !stream) return false;
  Chain chain(object);
  return chain.size > 0 && writeHeader(stream, chain) && writeBlocks(object, stream, chain);
}

bool kxBaseClass::readObject(kxClassRecord*, kxBaseClass* object, kxDataStream* stream) {
  NestingGuard guard;
  if (!guard.ok || !object || !stream) return false;
  char name[kxNameSize];
  Chain chain(object);
  Entries entries;
  return chain.size > 0 && readName(stream, name) && readEntries(stream, chain, &entries) &&
         readBlocks(object, stream, entries);
}

bool kxBaseClass::classWrite(kxClassRecord* record, kxBaseClass* object, kxDataStream* stream) {
  if (!object || !stream) return false;
  kxInt64 start = kxBaseStream_getPos(stream);
  if (!kxDataStream_writeInt(stream, 0) || !writeObject(record, object, stream)) return false;
  kxInt64 end = kxBaseStream_getPos(stream);
  return seekTo(stream, start) && kxDataStream_writeInt(stream, static_cast<kxInt32>(end - start)) && seekTo(stream, end);
}

kxBaseClass* kxBaseClass::classRead(kxClassRecord* record, kxDataStream* stream, kxInt32* size, char* name) {
  kxInt32 total = 0;
  if (size) *size = 0;
  if (!stream) return nullptr;
  kxInt64 start = kxBaseStream_getPos(stream);
  char stored[kxNameSize];
  bool headerRead =
      kxDataStream_readInt(stream, &total) && total >= 4 && kxObjectStream_countFits(stream, total - 4, 1);
  kxInt64 objectAt = kxBaseStream_getPos(stream);
  if (!headerRead || !readName(stream, stored)) {
    seekTo(stream, start);
    return nullptr;
  }
  if (size) *size = total;
  if (name) std::memcpy(name, stored, kxNameSize);
  kxBaseClass* object = kxOOP_newFromName(stored);
  if (!object) {
    seekTo(stream, start);
    return nullptr;
  }
  if (seekTo(stream, objectAt) && readObject(record, object, stream)) return object;
  if (size) *size = 0;
  seekTo(stream, start);
  kxOOP_release(object);
  return nullptr;
}

