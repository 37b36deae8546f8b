/*
 * Keeps one serialized object record as raw bytes. readData takes a counted run of the stream,
 * writeData puts it back unchanged, clone gives the copy its own buffer and destroy frees it.
 * kxGhostNode_storedUids walks the kept record with RecordReader to reach the uid and parent uid
 * inside the kxBaseClass and kxTree blocks.
 */
#include "kxGhostNode.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "kxModelsBytes.h"

KX_DEFINE_CLASS(kxGhostNode)

namespace {

// Reads the big-endian words of a kept record, refusing anything past its end.
struct RecordReader {
  const kxByte* bytes;
  kxInt64 size;
  // Offset of the next read; a block reader starts it partway into the record.
  kxInt64 at = 0;

  bool word(kxInt32* out) {
    // Checked as a difference so that at never runs past size; size 10 with at 8 leaves 2 and
    // fails.
    if (size - at < 4) return false;
    const kxByte* p = bytes + at;
    *out = static_cast<kxInt32>(kxUInt32{p[0]} << 24 | kxUInt32{p[1]} << 16 | kxUInt32{p[2]} << 8 | p[3]);
    at += 4;
    return true;
  }
  // A length-prefixed name, its terminator included in the length.
  bool name(std::string_view* out) {
    kxInt32 length = 0;
    // A length of 1 gives an empty name; the terminator byte is skipped but left out of the view.
    if (!word(&length) || length < 1 || length > size - at) return false;
    *out = std::string_view(reinterpret_cast<const char*>(bytes + at), static_cast<size_t>(length - 1));
    at += length;
    return true;
  }
};

}  // namespace

bool kxGhostNode::create(kxGhostNode* self) {
  self->data = nullptr;
  self->size = 0;
  return kxSuper<kxGhostNode>()->create(self);
}

kxBaseClass* kxGhostNode::clone(kxGhostNode* self, kxBaseClass* destination) {
  auto* copy = static_cast<kxGhostNode*>(kxSuper<kxGhostNode>()->clone(self, destination));
  if (!copy) return nullptr;
  // Cleared before copying so the copy never keeps the source's pointer; a failed allocation
  // leaves it empty with size 0.
  copy->data = nullptr;
  copy->size = 0;
  if (self->size > 0 && self->data) {
    copy->data = static_cast<kxByte*>(kxm_alloc(self->size));
    if (copy->data) {
      std::memcpy(copy->data, self->data, static_cast<size_t>(self->size));
      copy->size = self->size;
    }
  }
  return copy;
}

void kxGhostNode::destroy(kxGhostNode* self) {
  kxm_free(self->data);
  self->data = nullptr;
  self->size = 0;
  kxSuper<kxGhostNode>()->destroy(self);
}

bool kxGhostNode::isGhost(kxGhostNode*) { return true; }

bool kxGhostNode::writeData(kxGhostNode* self, kxDataStream* stream) {
  return kxModelsBytes_write(stream, self->data, self->size);
}

bool kxGhostNode::readData(kxGhostNode* self, kxDataStream* stream, kxInt32 count) {
  // The old bytes go first, so every failure below leaves the node holding none.
  kxm_free(self->data);
  self->data = nullptr;
  self->size = 0;
  if (count == 0) return true;
  // Checked before allocating, so a huge count fails without taking memory.
  if (!kxModelsBytes_fits(stream, count)) return false;
  auto* bytes = static_cast<kxByte*>(kxm_alloc(count));
  if (!bytes || !kxModelsBytes_read(stream, bytes, count)) {
    kxm_free(bytes);
    return false;
  }
  self->data = bytes;
  self->size = count;
  return true;
}

kxInt32 kxGhostNode::getDataSize(kxGhostNode* self) { return self->size; }

bool kxGhostNode_storedUids(kxGhostNode* ghost, kxUid* uid, kxUid* parentUid) {
  if (!ghost || !ghost->data) return false;
  RecordReader record{ghost->data, ghost->size};
  kxInt32 total = 0;
  kxInt32 count = 0;
  std::string_view name;
  // The leading word must equal the whole kept size, and count is capped by the words left: 40
  // bytes left allow at most 10.
  if (!record.word(&total) || total != ghost->size || !record.name(&name) || !record.word(&count) || count < 1 ||
      count > (record.size - record.at) / 4) {
    return false;
  }
  // The chain is stored most derived first; the sizes and blocks follow root first.
  std::vector<std::string_view> chain(static_cast<size_t>(count));
  // Filled from the back, so chain ends up root first, like the blocks.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!record.name(&*it)) return false;
  }
  std::vector<kxInt64> blockAt(chain.size());
  // Blocks begin after all count size words; each takes its size plus a 4-byte version word, so
  // sizes 8 and 12 put blocks at base and base+12.
  kxInt64 at = record.at + 4 * static_cast<kxInt64>(count);
  for (size_t i = 0; i < chain.size(); ++i) {
    kxInt32 size = 0;
    if (!record.word(&size) || size < 0) return false;
    blockAt[i] = at;
    at += 4 + static_cast<kxInt64>(size);
  }
  kxInt32 words[2] = {0, 0};
  const char* owners[2] = {"kxBaseClass", "kxTree"};
  for (int w = 0; w < 2; ++w) {
    size_t i = 0;
    while (i < chain.size() && chain[i] != owners[w]) ++i;
    // Each block opens with its class version; the uid words come right after it.
    RecordReader block{ghost->data, ghost->size, i < chain.size() ? blockAt[i] + 4 : ghost->size};
    if (!block.word(&words[w])) return false;
  }
  *uid = static_cast<kxUid>(words[0]);
  *parentUid = static_cast<kxUid>(words[1]);
  return true;
}
