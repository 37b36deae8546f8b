// kxModelsHeaders: the object openings one read or write of a models block has met, with the
// classes they name already looked up. Every record of a node class opens with the same bytes (its
// class name and class chain), so a read of many nodes looks each class up once rather than once
// per record and per chain entry, and takes the opening from memory in place rather than a word at
// a time; a write puts down the opening made once per class in one piece.
//
// One object lives for one read or write, on one thread, and serves every read and write of this
// module on that thread meanwhile (they nest: the innermost serves). Reads are served from streams
// over memory only; any other stream, or an opening that does not parse, is read the general way,
// so that the answers and the bytes are always those of the object stream itself.
#pragma once

#include <deque>
#include <vector>

#include "kxBaseClass.h"
#include "kxDataStream.h"

class kxModelsHeaders {
 public:
  kxModelsHeaders();
  ~kxModelsHeaders();
  kxModelsHeaders(const kxModelsHeaders&) = delete;
  kxModelsHeaders& operator=(const kxModelsHeaders&) = delete;

  // One opening met: the bytes of the class name and chain, and what they resolve to.
  struct Opening {
    // The class of the object read into; null for a record, whose object is made from it.
    kxClassRecord* target;
    std::vector<kxByte> key;
    // For a record: the class made (null when not registered or not makeable) and whether a
    // registered class outside the asked base refuses the record.
    kxClassRecord* made;
    bool refused;
    // Per stored block, root first: the class of the object's chain that reads it, or null to skip.
    std::vector<kxClassRecord*> readers;
  };

  // The opening for these key bytes, resolved on first sight and kept while this object lives
  // (reads nested in a block's read add more); null once a bounded number are kept, for hostile
  // bytes naming ever new ones, which are then read the general way.
  const Opening* find(kxClassRecord* target, kxClassRecord* base, const kxByte* key, kxInt64 keySize);
  // What an object of a class is written with: the chain, root first, and the bytes the object
  // opens with (the class name, the chain most derived first and a zero size per block). Both
  // empty for a chain deeper than a stream may hold.
  struct Written {
    kxClassRecord* record;
    std::vector<kxClassRecord*> chain;
    std::vector<kxByte> bytes;
  };
  const Written& written(kxClassRecord* record);

 private:
  // Deques: what they hand out stays in place while nested reads and writes add more.
  std::deque<Opening> openings_;
  std::deque<Written> written_;
  kxModelsHeaders* outer_;
};

// How a record read through the headers went.
enum class kxModelsRecordRead {
  // The object was made and read: owned by the caller, the stream past the record.
  Made,
  // The record's class is not registered (or the object could not be made): the stream is untouched
  // and the size holds the stored record size.
  Unknown,
  // A registered class outside the base, or blocks that did not read: the stream is back at the start.
  Refused,
  // Not served (no headers on this thread, no memory stream, an opening that does not parse): the
  // stream is untouched and the caller reads the record the general way.
  Unhandled,
};

// Reads the object record (its size word, then the object) at the stream's position as
// kxBaseClass_classRead does, refusing registered classes that do not descend from base.
kxModelsRecordRead kxModelsHeaders_readRecord(kxDataStream* stream, kxClassRecord* base, kxBaseClass** made,
                                              kxInt32* size);
// Fills an existing object from the stream; the answer kxBaseClass_readObject gives.
bool kxModelsHeaders_readObject(kxBaseClass* object, kxDataStream* stream);
// Writes the object, byte for byte what kxBaseClass_writeObject writes, with the same answer.
bool kxModelsHeaders_writeObject(kxBaseClass* object, kxDataStream* stream);
// Writes the object's record, byte for byte what kxBaseClass_classWrite writes, with the same answer.
bool kxModelsHeaders_writeRecord(kxBaseClass* object, kxDataStream* stream);
