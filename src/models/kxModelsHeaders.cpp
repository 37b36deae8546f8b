#include "kxModelsHeaders.h"

#include <cstring>

#include "kxModelsBytes.h"
#include "kxOOP.h"

namespace {

thread_local kxModelsHeaders* activeHeaders = nullptr;

// The object stream's own bounds: names of 1 to 256 bytes (terminator included), chains of at
// most 64 classes.
constexpr kxInt32 kxHeaderNameSize = 256;
constexpr kxInt32 kxHeaderMaxChain = 64;
// Distinct openings kept per read; hostile bytes may name many more, which are then read the
// general way.
constexpr size_t kxMaxOpenings = 64;

kxInt32 bigEndianWord(const kxByte* p) {
  return static_cast<kxInt32>(kxUInt32{p[0]} << 24 | kxUInt32{p[1]} << 16 | kxUInt32{p[2]} << 8 | p[3]);
}

// Steps over a length-prefixed name at offset, within size bytes.
bool skipName(const kxByte* bytes, kxInt64 size, kxInt64* offset) {
  if (size - *offset < 4) return false;
  kxInt32 length = bigEndianWord(bytes + *offset);
  if (length < 1 || length > kxHeaderNameSize || length > size - *offset - 4) return false;
  *offset += 4 + length;
  return true;
}

// The name at bytes (a parsed one) as the object stream reads it: cut at its stored length, the
// last byte always the terminator.
void copyName(const kxByte* bytes, char (&name)[kxHeaderNameSize]) {
  kxInt32 length = bigEndianWord(bytes);
  std::memcpy(name, bytes + 4, static_cast<size_t>(length));
  name[length - 1] = '\0';
}

bool stillUnknown(const kxByte* key) {
  char name[kxHeaderNameSize];
  copyName(key, name);
  return !kxOOP_findClass(name);
}

// Where an object's parts lie in the bytes that hold it: the key (class name, chain count and
// chain names) ends at keyEnd; count block sizes follow, each not negative, then the blocks.
struct Layout {
  kxInt64 keyEnd = 0;
  kxInt32 count = 0;
  kxInt32 sizes[kxHeaderMaxChain] = {};
  kxInt64 blocksAt = 0;
};

bool parseLayout(const kxByte* bytes, kxInt64 size, Layout* layout) {
  kxInt64 offset = 0;
  if (!skipName(bytes, size, &offset) || size - offset < 4) return false;
  layout->count = bigEndianWord(bytes + offset);
  offset += 4;
  if (layout->count < 0 || layout->count > kxHeaderMaxChain) return false;
  for (kxInt32 i = 0; i < layout->count; ++i) {
    if (!skipName(bytes, size, &offset)) return false;
  }
  layout->keyEnd = offset;
  if (size - offset < 4 * static_cast<kxInt64>(layout->count)) return false;
  for (kxInt32 i = 0; i < layout->count; ++i, offset += 4) {
    layout->sizes[i] = bigEndianWord(bytes + offset);
    if (layout->sizes[i] < 0) return false;
  }
  layout->blocksAt = offset;
  return true;
}

bool inChain(kxClassRecord* start, kxClassRecord* record) {
  for (kxClassRecord* r = start; r; r = r->parent) {
    if (r == record) return true;
  }
  return false;
}

// Looks up what the key names: the class made for a record, and the reader of each stored block
// among the classes of the object's chain (the stored chain is most derived first).
void resolve(kxModelsHeaders::Opening* opening, kxClassRecord* base) {
  const kxByte* key = opening->key.data();
  auto size = static_cast<kxInt64>(opening->key.size());
  char name[kxHeaderNameSize];
  copyName(key, name);
  kxClassRecord* named = kxOOP_findClass(name);
  opening->refused = !opening->target && named && base && !kxOOP_isClassOf(name, base->name);
  opening->made = !opening->target && named && named->classFunctions->ctor ? named : nullptr;
  kxClassRecord* chain = opening->target ? opening->target : opening->made;
  kxInt64 offset = 0;
  skipName(key, size, &offset);
  kxInt32 count = bigEndianWord(key + offset);
  offset += 4;
  opening->readers.assign(static_cast<size_t>(count), nullptr);
  for (kxInt32 i = count - 1; i >= 0; --i) {
    copyName(key + offset, name);
    skipName(key, size, &offset);
    kxClassRecord* record = kxOOP_findClass(name);
    opening->readers[i] = record && inChain(chain, record) ? record : nullptr;
  }
}

// The blocks of an object whose opening was read, each after its class version: read by their
// reader or skipped.
bool readBlocks(kxBaseClass* object, kxDataStream* stream, const kxModelsHeaders::Opening& opening,
                const Layout& layout) {
  for (kxInt32 i = 0; i < layout.count; ++i) {
    kxInt32 version = 0;
    if (!kxDataStream_readInt(stream, &version)) return false;
    kxClassRecord* reader = opening.readers[i];
    if (!reader) {
      if (layout.sizes[i] > 0 && !kxBaseStream_goTo(stream, layout.sizes[i])) return false;
      continue;
    }
    if (!reader->vtable->read(object, stream, static_cast<kxUInt32>(version))) return false;
  }
  return true;
}

// The chain of a class, root first; empty when deeper than a stream may hold.
std::vector<kxClassRecord*> chainOf(kxClassRecord* record) {
  std::vector<kxClassRecord*> chain;
  for (kxClassRecord* r = record; r; r = r->parent) chain.insert(chain.begin(), r);
  if (chain.size() > static_cast<size_t>(kxHeaderMaxChain)) chain.clear();
  return chain;
}

void appendWord(std::vector<kxByte>* out, kxUInt32 value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<kxByte>(value >> shift));
}

void appendName(std::vector<kxByte>* out, const char* name) {
  size_t length = std::strlen(name) + 1;
  appendWord(out, static_cast<kxUInt32>(length));
  out->insert(out->end(), name, name + length);
}

void storeWord(kxByte* at, kxUInt32 value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<kxByte>(value >> (24 - 8 * i));
}

}  // namespace

kxModelsHeaders::kxModelsHeaders() : outer_(activeHeaders) { activeHeaders = this; }

kxModelsHeaders::~kxModelsHeaders() { activeHeaders = outer_; }

const kxModelsHeaders::Opening* kxModelsHeaders::find(kxClassRecord* target, kxClassRecord* base, const kxByte* key,
                                                      kxInt64 keySize) {
  for (const Opening& opening : openings_) {
    if (opening.target == target && static_cast<kxInt64>(opening.key.size()) == keySize &&
        std::memcmp(opening.key.data(), key, static_cast<size_t>(keySize)) == 0) {
      return &opening;
    }
  }
  if (openings_.size() >= kxMaxOpenings) return nullptr;
  Opening& fresh = openings_.emplace_back();
  fresh.target = target;
  fresh.key.assign(key, key + keySize);
  resolve(&fresh, base);
  return &fresh;
}

const kxModelsHeaders::Written& kxModelsHeaders::written(kxClassRecord* record) {
  for (const Written& known : written_) {
    if (known.record == record) return known;
  }
  Written& fresh = written_.emplace_back(Written{record, chainOf(record), {}});
  if (fresh.chain.empty()) return fresh;
  appendName(&fresh.bytes, record->name);
  appendWord(&fresh.bytes, static_cast<kxUInt32>(fresh.chain.size()));
  for (auto it = fresh.chain.rbegin(); it != fresh.chain.rend(); ++it) appendName(&fresh.bytes, (*it)->name);
  fresh.bytes.resize(fresh.bytes.size() + 4 * fresh.chain.size(), 0);
  return fresh;
}

kxModelsRecordRead kxModelsHeaders_readRecord(kxDataStream* stream, kxClassRecord* base, kxBaseClass** made,
                                              kxInt32* size) {
  const kxByte* bytes = nullptr;
  kxInt64 available = 0;
  Layout layout;
  if (!activeHeaders || !kxModelsBytes_window(stream, &bytes, &available) || available < 4) {
    return kxModelsRecordRead::Unhandled;
  }
  kxInt32 total = bigEndianWord(bytes);
  if (total < 4 || total > available || !parseLayout(bytes + 4, total - 4, &layout)) {
    return kxModelsRecordRead::Unhandled;
  }
  const kxModelsHeaders::Opening* found = activeHeaders->find(nullptr, base, bytes + 4, layout.keyEnd);
  if (!found) return kxModelsRecordRead::Unhandled;
  const kxModelsHeaders::Opening& opening = *found;
  if (opening.refused) return kxModelsRecordRead::Refused;
  // A class is registered when first made, possibly by a read itself: a class unknown when its
  // opening was met is asked for again, and a known one is read the general way.
  if (!opening.made && !stillUnknown(bytes + 4)) return kxModelsRecordRead::Unhandled;
  kxBaseClass* object = opening.made ? opening.made->classFunctions->ctor(nullptr, true) : nullptr;
  *size = total;
  if (!object) return kxModelsRecordRead::Unknown;
  kxInt64 start = kxModelsBytes_position(stream);
  // A class whose maker gives an object of another class has its chain read the general way.
  bool read =
      object->classRecord == opening.made
          ? kxBaseStream_goToAbs(stream, start + 4 + layout.blocksAt) && readBlocks(object, stream, opening, layout)
          : kxBaseStream_goToAbs(stream, start + 4) && kxBaseClass_readObject(object, stream);
  if (!read) {
    kxOOP_release(object);
    kxBaseStream_goToAbs(stream, start);
    *size = 0;
    return kxModelsRecordRead::Refused;
  }
  *made = object;
  return kxModelsRecordRead::Made;
}

bool kxModelsHeaders_readObject(kxBaseClass* object, kxDataStream* stream) {
  const kxByte* bytes = nullptr;
  kxInt64 available = 0;
  Layout layout;
  if (!activeHeaders || !object || !kxModelsBytes_window(stream, &bytes, &available) ||
      !parseLayout(bytes, available, &layout)) {
    return kxBaseClass_readObject(object, stream);
  }
  const kxModelsHeaders::Opening* opening = activeHeaders->find(object->classRecord, nullptr, bytes, layout.keyEnd);
  if (!opening) return kxBaseClass_readObject(object, stream);
  return kxBaseStream_goTo(stream, layout.blocksAt) && readBlocks(object, stream, *opening, layout);
}

// The opening goes down in one piece, each block after its class version, then the block sizes
// are filled in where they stand.
bool kxModelsHeaders_writeObject(kxBaseClass* object, kxDataStream* stream) {
  if (!activeHeaders || !object || !stream) return kxBaseClass_writeObject(object, stream);
  const kxModelsHeaders::Written& written = activeHeaders->written(object->classRecord);
  if (written.chain.empty()) return kxBaseClass_writeObject(object, stream);
  auto openingSize = static_cast<kxInt64>(written.bytes.size());
  kxInt64 sizesAt = kxModelsBytes_position(stream) + openingSize - 4 * static_cast<kxInt64>(written.chain.size());
  if (!kxModelsBytes_write(stream, written.bytes.data(), openingSize)) return false;
  kxByte sizes[4 * kxHeaderMaxChain];
  for (size_t i = 0; i < written.chain.size(); ++i) {
    kxClassRecord* record = written.chain[i];
    if (!kxDataStream_writeInt(stream, static_cast<kxInt32>(record->version))) return false;
    kxInt64 blockStart = kxModelsBytes_position(stream);
    if (!record->vtable->write(object, stream)) return false;
    storeWord(sizes + 4 * i, static_cast<kxUInt32>(kxModelsBytes_position(stream) - blockStart));
  }
  return kxModelsBytes_patch(stream, sizesAt, sizes, 4 * static_cast<kxInt64>(written.chain.size()));
}

bool kxModelsHeaders_writeRecord(kxBaseClass* object, kxDataStream* stream) {
  if (!activeHeaders || !object || !stream) return kxBaseClass_classWrite(object, stream);
  kxInt64 start = kxModelsBytes_position(stream);
  if (!kxDataStream_writeInt(stream, 0) || !kxModelsHeaders_writeObject(object, stream)) return false;
  kxByte total[4];
  storeWord(total, static_cast<kxUInt32>(kxModelsBytes_position(stream) - start));
  return kxModelsBytes_patch(stream, start, total, 4);
}
