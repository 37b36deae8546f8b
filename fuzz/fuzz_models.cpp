// Arbitrary bytes opened as a models file by a manager with one registered model; the file may
// hold models and node classes the manager does not know (ghosts).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kxModel.h"
#include "kxModelsBytes.h"
#include "kxModelsManager.h"
#include "kxModuleClasses.h"
#include "kxcore.h"
#include "kxmodels.h"

#define kxFuzzNode_METHODS(X, C)
struct kxFuzzNode : kxModelNode {
  KX_MEMBERS(kxFuzzNode, kxModelNode)
};
KX_CLASS(kxFuzzNode)
KX_DEFINE_CLASS(kxFuzzNode)

namespace {

// A valid file written by a manager that knows more than the reader: a model "doc" with nested
// nodes, a selection and a proxy, some of a class the reader lacks, and a model "extra".
std::vector<kxByte> validFile() {
  kxModelsManager* writer = kxModelsManager_ctor(nullptr, true);
  kxModel* doc = kxModelsManager_registerModelClass(writer, "kxModel", "doc");
  kxModel* extra = kxModelsManager_registerModelClass(writer, "kxModel", "extra");
  kxModelNode* parent = kxModelNode_ctor(nullptr, true);
  kxModelNode* unknown = kxFuzzNode_ctor(nullptr, true);
  kxModelNode* child = kxModelNode_ctor(nullptr, true);
  kxTree_addChild(parent, unknown);
  kxTree_addChild(unknown, child);
  kxBaseModel_addObject(doc, parent, true);
  kxBaseModel_addObject(extra, kxModelNode_ctor(nullptr, true), true);
  kxBaseModel_addObjectSelection(doc, unknown);
  kxBaseModel_addSelectionProxy(doc, child, parent);
  kxModelsMemory memory;
  kxModelsManager_writeBlock(writer, &memory);
  std::vector<kxByte> bytes(memory.data(), memory.data() + memory.size());
  kxOOP_release(writer);
  return bytes;
}

struct World {
  std::vector<kxByte> valid;
  kxModelsManager* reader;
  World() {
    kxcoreClassInit();
    kxmodelsClassInit();
    kxModuleClasses_registerOne<kxFuzzNode>();
    valid = validFile();
    kxFreeClass("kxFuzzNode");
    reader = kxModelsManager_ctor(nullptr, true);
    kxModelsManager_registerModelClass(reader, "kxModel", "doc");
  }
};

// The input itself, or, when its first byte is odd, the valid file with the rest of the input
// laid over it from the offset its next two bytes give: runs then reach deep into the reader
// without a seed corpus.
std::vector<kxByte> bytesToRead(const World& world, const uint8_t* data, size_t size) {
  if (size < 3 || (data[0] & 1) == 0) return std::vector<kxByte>(data, data + size);
  std::vector<kxByte> bytes = world.valid;
  size_t at = (size_t{data[1]} << 8 | data[2]) % bytes.size();
  for (size_t i = 3; i < size; ++i, ++at) {
    if (at < bytes.size()) {
      bytes[at] = data[i];
    } else {
      bytes.push_back(data[i]);
    }
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  std::vector<kxByte> bytes = bytesToRead(world, data, size);
  kxModelsMemory memory;
  kxModelsBytes_write(memory.stream, bytes.data(), static_cast<kxInt64>(bytes.size()));
  kxBaseStream_goToBegin(memory.stream);
  if (kxModelsManager_replaceFromBlock(world.reader, memory.stream, nullptr, false)) {
    kxModelsMemory again;
    kxModelsManager_writeBlock(world.reader, &again);
  }
  return 0;
}
