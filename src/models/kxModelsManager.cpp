/*
 * Keeps a set of models keyed by id and moves them as one block: a size word, a magic text, an
 * entry count, then per entry an id, a data size and the data, followed by the current model's id
 * outside the counted size. Opening loads the file whole into memory and reads the block twice:
 * once into a staging manager, so a bad block leaves this manager as it was, then again into this
 * manager, reusing the nodes the first read made through kxModelsRecords. Saving writes the block
 * into memory and hands it to kxModelsBytes_saveFile. Models whose class is not registered survive
 * as ghost models holding their raw bytes, written back unchanged. A registry of named managers,
 * the current manager and a current-model lock are shared by the whole process and back the
 * class-level Impl functions.
 */
#include "kxModelsManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kxDirManager.h"
#include "kxGhostModel.h"
#include "kxGhostNode.h"
#include "kxLc.h"
#include "kxMapIterator.h"
#include "kxModelsBytes.h"
#include "kxModelsInstanceMap.h"
#include "kxModelsMap.h"
#include "kxModelsRecords.h"
#include "kxOOPStartup.h"
#include "kxObjectStream.h"
#include "kxPointerArrays.h"
#include "kxProgressInterface.h"
#include "kxReference.h"
#include "kxStringSet.h"
#include "kxUndoRedoManager.h"

KX_DEFINE_CLASS(kxModelsManager)

namespace {

// The text each block carries after its size word; readMagic accepts a block only when its string
// object matches this byte for byte.
constexpr const char* kxMagic = "tmqz06090827";
// The name under which getCurrentInstance makes a manager when the registry holds none.
constexpr const char* kxDefaultInstance = "kxmodelsmanager_0";
// Room made in a memory stream before each model, so that models go in without copying.
constexpr kxInt64 kxModelSpare = 256 * 1024;
// The fewest bytes an entry of the block takes: an id object and a data size.
constexpr kxInt64 kxMinEntryBytes = kxObjectStream_minObjectBytes + 4;

// The state the class keeps for the whole process.
kxModelsInstanceMap* instances = nullptr;
// Set by newInstance when it registers a fresh name and by setCurrentInstance; destroy clears it
// when that manager goes, so it can be null.
kxModelsManager* currentInstance = nullptr;
// Nonzero makes setCurrentModel and setCurrentModelById refuse on every manager, not just one.
kxUInt8 currentModelLocked = 0;

// Made on first use; after classDestroy sets instances to null, the next call makes a new, empty
// map.
kxModelsInstanceMap* registry() {
  if (!instances) instances = kxModelsInstanceMap_ctor(nullptr, true);
  return instances;
}

// One model of the manager with its id, in id order.
struct Entry {
  kxString* id;
  kxModel* model;
};

// Pointers borrowed from the map, taken before any caller changes it, so loops that drop models
// walk this copy rather than the map; empty when the iterator cannot be made.
std::vector<Entry> entriesOf(kxModelsManager* self) {
  std::vector<Entry> entries;
  kxMapIterator* walk = kxMapIterator_ctor(nullptr, true);
  for (kxContainerItem* item = walk ? kxIterator_first(walk, self->models) : nullptr; item;
       item = kxIterator_next(walk)) {
    entries.push_back(
        {static_cast<kxString*>(item->data), static_cast<kxModel*>(static_cast<kxMapItem*>(item)->value)});
  }
  kxOOP_release(walk);
  return entries;
}

kxModel* modelOf(kxModelsManager* self, const char* id) {
  // Looks up with a temporary key string; a null id finds nothing rather than reaching the map.
  return id ? static_cast<kxModel*>(kxMap_findValue(self->models, kxString_newString(id))) : nullptr;
}

kxModelNode* rootNodeOf(kxModelsManager* self) {
  return self->rootNode ? static_cast<kxModelNode*>(kxReference_getPtr(self->rootNode)) : nullptr;
}

// Takes a model out of the map and releases it, letting its top node go from the root node.
void dropModel(kxModelsManager* self, kxString* id, kxModel* model) {
  // Only a top node hanging directly under the root is detached; a model whose top sits elsewhere
  // keeps it there.
  kxModelNode* top = kxBaseModel_getObjects(model);
  kxModelNode* root = rootNodeOf(self);
  if (top && root && top->parent == root) kxTree_deleteChild(root, top);
  // Cleared before the release so the manager never holds a current model that has gone.
  if (self->currentModel == model) self->currentModel = nullptr;
  // The key is copied as it stands: a text without bytes and an empty text are different keys.
  kxString* key = kxString_ctor(nullptr, true);
  if (key) {
    kxBaseClass_assign(key, id);
    kxMap_pop(self->models, key);
  }
  kxOOP_release(key);
  kxOOP_release(model);
}

// Emits sigStateChanged even when the flag already had this value.
void setChanged(kxModelsManager* self, kxUInt8 changed) {
  self->changed = changed;
  kxSigSlot_emit<"sigStateChanged">(self, changed);
}

// The working directory for one scope: the directory part of a path, then back to where it was.
class WorkingDirectory {
 public:
  // The current directory is held as an open descriptor rather than a path; a null path or a
  // failed open leaves saved_ at -1, and then the directory is neither changed nor restored.
  explicit WorkingDirectory(kxString* path) : saved_(path ? open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1) {
    if (saved_ < 0) return;
    kxString* directory = kxString_ctor(nullptr, true);
    if (directory) {
      kxDirManager_extractPath(path, directory);
      kxDirManager_setCurrentDir(directory);
    }
    kxOOP_release(directory);
  }
  // A failed fchdir is only logged; the descriptor is closed either way.
  ~WorkingDirectory() {
    if (saved_ < 0) return;
    if (fchdir(saved_) != 0) kxLc_log("kxModelsManager: the working directory could not be restored");
    close(saved_);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  int saved_;
};

// The kxGhostNode that holds a ghost model's data, or null.
kxGhostNode* ghostDataOf(kxModel* model) {
  // The first kxGhostNode among the model's nodes; other nodes are passed over.
  for (kxModelNode* node : kxBaseModel_nodes(model)) {
    if (auto* ghost = kxOOP_cast<kxGhostNode>(node)) return ghost;
  }
  return nullptr;
}

bool writeModelData(kxDataStream* stream, kxModel* model) {
  // The spare room matters only for a kxModelsMemory stream; other streams are left alone by
  // kxModelsBytes_reserve.
  if (!kxModel_isGhost(model))
    return kxModelsBytes_reserve(stream, kxModelSpare) && kxBaseClass_writeObject(model, stream);
  kxGhostNode* ghost = ghostDataOf(model);
  // A ghost without a data node writes nothing, so its entry gets a data size of 0; one with data
  // reserves exactly its stored size.
  return !ghost || (kxModelsBytes_reserve(stream, ghost->size) && kxGhostNode_writeData(ghost, stream));
}

// Writes a 32-bit size at `at`, coming back to where the stream stood.
bool patchSize(kxDataStream* stream, kxInt64 at, kxInt64 size) {
  // Unlike kxModelsBytes_patch this moves the stream, so the end position is taken first to come
  // back to; a size above INT32_MAX fails before any move.
  kxInt64 end = kxBaseStream_getPos(stream);
  return size <= INT32_MAX && kxBaseStream_goToAbs(stream, at) &&
         kxDataStream_writeInt(stream, static_cast<kxInt32>(size)) && kxBaseStream_goToAbs(stream, end);
}

// Replaces whatever model the manager holds under the id by a new ghost model whose data are the
// next size bytes of the stream.
bool readGhostModel(kxModelsManager* self, kxString* id, kxInt32 size, kxDataStream* stream) {
  // Whatever sat under the id, a registered model or an older ghost, is gone from this point on,
  // even when the steps below fail.
  if (auto* old = static_cast<kxModel*>(kxMap_findValue(self->models, id))) dropModel(self, id, old);
  kxGhostModel* model = kxGhostModel_ctor(nullptr, true);
  kxGhostNode* data = model ? kxGhostNode_ctor(nullptr, true) : nullptr;
  if (!data) {
    kxOOP_release(model);
    return false;
  }
  // The ghost takes the entry's id so write puts it back under the same key.
  kxBaseModel_setModelId(model, kxString_get(id));
  kxMap_push(self->models, id, model);
  kxBaseModel_addObject(model, data, true);
  // The ghost's data are the next size bytes; readEntry already checked that many remain.
  return kxGhostNode_readData(data, stream, size);
}

// One entry of the block: its id, its data size and the data. Repeated ids fail, and a registered
// model must read exactly its data size.
bool readEntry(kxModelsManager* self, kxDataStream* stream, std::set<std::string>* seen) {
  // The id string is this function's own and is released at the end, whatever the outcome.
  kxString* id = kxString_ctor(nullptr, true);
  kxInt32 size = 0;
  // kxModelsBytes_fits rejects a negative size or one past the stream's end before anything is
  // read; a second entry with an id already seen fails the whole block.
  bool read = id && kxBaseClass_readObject(id, stream) && kxDataStream_readInt(stream, &size) &&
              kxModelsBytes_fits(stream, size) && seen->insert(kxString_get(id)).second;
  if (read) {
    kxInt64 start = kxBaseStream_getPos(stream);
    auto* model = static_cast<kxModel*>(kxMap_findValue(self->models, id));
    // A registered model must stop exactly at its data size: with start 40 and size 100 the stream
    // has to be at 140 afterwards. Unregistered ids, and ids held by ghosts, become ghosts.
    read = model && !kxModel_isGhost(model)
               ? kxBaseClass_readObject(model, stream) && kxBaseStream_getPos(stream) == start + size
               : readGhostModel(self, id, size, stream);
  }
  kxOOP_release(id);
  return read;
}

// The stream's next string object is the magic text, byte for byte.
bool readMagic(kxDataStream* stream) {
  kxString* magic = kxString_ctor(nullptr, true);
  // The lengths are compared first, so memcmp never reads past a shorter text.
  bool matches = magic && kxBaseClass_readObject(magic, stream) &&
                 kxString_length(magic) == static_cast<kxInt32>(std::strlen(kxMagic)) &&
                 std::memcmp(kxString_get(magic), kxMagic, std::strlen(kxMagic)) == 0;
  kxOOP_release(magic);
  return matches;
}

// A manager with the same model classes under the same ids, owned by the caller.
kxModelsManager* stagingFor(kxModelsManager* self) {
  // Made with the plain constructor, so it enters neither the registry nor becomes the current
  // instance on its own.
  kxModelsManager* staging = kxModelsManager_ctor(nullptr, true);
  if (!staging) return nullptr;
  for (const Entry& entry : entriesOf(self)) {
    // Ghost ids are left unregistered, so the staged read turns those entries back into ghosts
    // from their bytes.
    if (!kxModel_isGhost(entry.model)) {
      kxModelsManager_registerModelClass(staging, entry.model->classRecord->name, kxString_get(entry.id));
    }
  }
  // Progress goes to whatever interface this manager reports now, the application's or the default
  // one.
  kxModelsManager_setProgressInterface(staging, kxModelsManager_getProgressInterface(self));
  return staging;
}

// The block read into a staging manager, which is current meanwhile so that links resolve
// among the staged models; the records keep the nodes of a read that succeeded.
bool stagedReadSucceeds(kxModelsManager* self, kxDataStream* stream, kxModelsRecords* records) {
  kxModelsManager* staging = stagingFor(self);
  if (!staging) return false;
  // The previous instance comes back whether the read succeeded or not.
  kxModelsManager* previous = kxModelsManager_setCurrentInstance(staging);
  // This manager's class version is passed, though read does not use it.
  bool read = kxModelsManager::read(staging, stream, self->classRecord->version);
  kxModelsManager_setCurrentInstance(previous);
  if (read) {
    std::vector<kxModelNode*> live;
    // Nodes of every staged model are handed over, for the second read to take in place of making
    // new ones.
    for (const Entry& entry : entriesOf(staging)) {
      std::vector<kxModelNode*> nodes = kxBaseModel_nodes(entry.model);
      live.insert(live.end(), nodes.begin(), nodes.end());
    }
    records->hold(live);
  }
  // The nodes held by records are taken before the staging manager is released.
  kxOOP_release(staging);
  return read;
}

}  // namespace

// A manager writes documents of much the same size again and again (saves, undo snapshots): room
// for the last block and a little more, made at once, spares the copies of a growing array.
bool kxModelsManager_writeBlock(kxModelsManager* manager, kxModelsMemory* memory) {
  // Room for the last block plus one sixteenth is made up front: after a block of 1,600,000 bytes
  // the next write reserves 1,700,000. The first write reserves 0, since lastBlockSize starts at
  // 0.
  if (!manager || !memory || !memory->ok() || !memory->reserve(manager->lastBlockSize + manager->lastBlockSize / 16)) {
    return false;
  }
  // The memory may hold bytes before the position; only what this write adds counts toward
  // lastBlockSize.
  kxInt64 start = kxBaseStream_getPos(memory->stream);
  // finish makes the written length the whole content, dropping any spare room reserve added.
  if (!kxModelsManager::write(manager, memory->stream) || !memory->finish(kxBaseStream_getPos(memory->stream))) {
    return false;
  }
  // This length includes the current model's id written after the counted block.
  manager->lastBlockSize = memory->size() - start;
  return true;
}

bool kxModelsManager_replaceFromBlock(kxModelsManager* manager, kxDataStream* stream, kxString* where,
                                      bool flushHistory) {
  // Both reads run with the working directory set to where's directory part; a null where leaves
  // it unchanged.
  WorkingDirectory directory(where);
  kxInt64 start = kxBaseStream_getPos(stream);
  // The second read takes the nodes the staged one made, rather than making them again.
  kxModelsRecords records(stream);
  // Until here the manager is untouched; a staged read that fails returns false with its models,
  // history and state as they were.
  if (!stagedReadSucceeds(manager, stream, &records) || !kxBaseStream_goToAbs(stream, start)) return false;
  // From here the manager is changed: history may be flushed and the models emptied before the
  // second read.
  records.reuse();
  if (flushHistory) kxUndoRedoManager_flush(manager->undoRedo);
  // Ghost models go entirely and registered models lose their objects, so the block refills a
  // clean set; the changed flag is reset too.
  kxModelsManager_emptyAllModels(manager);
  // The staged read reported the progress already.
  kxUInt8 progress = kxModelsManager_setProgressInterfaceEnabled(manager, 0);
  bool read = kxModelsManager::read(manager, stream, manager->classRecord->version);
  kxModelsManager_setProgressInterfaceEnabled(manager, progress);
  // The second read can still fail; the manager is then left with whatever it read before failing.
  if (!read) kxLc_log("kxModelsManager: a models block that read once did not read again");
  return read;
}

bool kxModelsManager::create(kxModelsManager* self) {
  // Nothing else is set up when the fields cannot be made.
  if (!kxFields_create(self)) return false;
  kxUndoRedoManager_setModelsManager(self->undoRedo, self);
  self->progressEnabled = 1;
  self->undoRedoEnabled = 1;
  self->changed = 0;
  self->lastBlockSize = 0;
  // The root node heads the top nodes of all registered models; create fails when it cannot be
  // made.
  kxModelNode* root = kxModelNode_ctor(nullptr, true);
  if (root) {
    kxObject::setName(root, kxString_newString("kxRootNode"));
    kxReference_setPtr(self->rootNode, root);
  }
  return root;
}

void kxModelsManager::destroy(kxModelsManager* self) {
  // The models are freed while the fields they refer to still exist.
  if (self->models) kxModelsManager_freeModelObjects(self);
  // A manager that goes stops being the current instance, so getCurrentInstance never hands it out
  // afterwards.
  if (currentInstance == self) currentInstance = nullptr;
  kxFields_destroy(self);
}

bool kxModelsManager::write(kxModelsManager* self, kxDataStream* stream) {
  kxSigSlot_emit<"sigBeginWriting">(self);
  std::vector<Entry> entries = entriesOf(self);
  // The size word is written as 0 here and patched once every entry is down.
  kxInt64 start = kxBaseStream_getPos(stream);
  if (!kxDataStream_writeInt(stream, 0) || !kxBaseClass_writeObject(kxString_newString(kxMagic), stream) ||
      !kxDataStream_writeInt(stream, static_cast<kxInt32>(entries.size()))) {
    return false;
  }
  for (const Entry& entry : entries) {
    if (!kxBaseClass_writeObject(entry.id, stream)) return false;
    kxInt64 sizeAt = kxBaseStream_getPos(stream);
    // A placeholder for the entry's data size, patched with the bytes writeModelData put down:
    // data of 300 bytes get 300.
    if (!kxDataStream_writeInt(stream, 0)) return false;
    kxInt64 dataAt = kxBaseStream_getPos(stream);
    if (!writeModelData(stream, entry.model) || !patchSize(stream, sizeAt, kxBaseStream_getPos(stream) - dataAt)) {
      return false;
    }
  }
  // Stays empty when no model is current and no ghost under ghostCurrentId still exists.
  kxString* current = kxString_newString(nullptr);
  if (self->currentModel) {
    kxBaseModel_getModelId(self->currentModel, current);
  } else if (kxMap_findValue(self->models, self->ghostCurrentId)) {
    kxBaseClass_assign(current, self->ghostCurrentId);
  }
  // The block size covers everything from the size word through the last entry; the current id
  // follows outside it.
  if (!patchSize(stream, start, kxBaseStream_getPos(stream) - start) || !kxBaseClass_writeObject(current, stream)) {
    return false;
  }
  // Any failure above returns without sigEndWriting.
  kxSigSlot_emit<"sigEndWriting">(self);
  return true;
}

bool kxModelsManager::read(kxModelsManager* self, kxDataStream* stream, kxUInt32) {
  kxSigSlot_emit<"sigBeginReading">(self);
  kxInt64 start = kxBaseStream_getPos(stream);
  kxInt32 size = 0;
  kxInt32 count = 0;
  // The size counts its own word, so at least size - 4 bytes must remain after it; a block whose
  // size is 1000 needs 996 bytes past the size word.
  if (!kxDataStream_readInt(stream, &size) || size < 4 || !kxModelsBytes_fits(stream, size - 4) || !readMagic(stream) ||
      !kxDataStream_readInt(stream, &count) ||
      (count > 0 && !kxObjectStream_countFits(stream, count, kxMinEntryBytes))) {
    return false;
  }
  std::set<std::string> seen;
  for (kxInt32 i = 0; i < count; ++i) {
    // Models not named in the block are not touched here; replaceFromBlock empties them first.
    if (!readEntry(self, stream, &seen)) return false;
  }
  // The entries must end exactly where the size says: a block of size 1000 starting at 0 leaves
  // the stream at 1000.
  if (kxBaseStream_getPos(stream) - start != size) return false;
  std::vector<Entry> entries = entriesOf(self);
  // Every model's object links are resolved before any model's other links, so the second pass
  // sees all models' objects in place.
  for (const Entry& entry : entries) kxBaseModel_resolveObjectsLinks(entry.model);
  for (const Entry& entry : entries) kxBaseModel_resolveLinks(entry.model);
  kxString* current = kxString_ctor(nullptr, true);
  bool read = current && kxBaseClass_readObject(current, stream);
  // Cleared first so a block naming no current model leaves no stale ghost id behind.
  kxString_set(self->ghostCurrentId, nullptr);
  // An id that names a ghost, no model at all, or meets the lock is kept in ghostCurrentId, so
  // write can put it back.
  if (read && kxString_length(current) > 0 && !kxModelsManager_setCurrentModelById(self, kxString_get(current))) {
    kxBaseClass_assign(self->ghostCurrentId, current);
  }
  kxOOP_release(current);
  // sigEndReading is emitted only when the trailing current id also read.
  if (read) kxSigSlot_emit<"sigEndReading">(self);
  return read;
}

kxModel* kxModelsManager::registerModelClass(kxModelsManager* self, const char* className, const char* modelId) {
  if (!className || !modelId) return nullptr;
  // An id already taken returns that model as is, even a ghost or one of another class, and no
  // reference is added.
  if (kxModel* existing = modelOf(self, modelId)) return existing;
  // Only kxModel classes qualify, and never kxGhostModel ones, whose models come only from reads
  // of unknown entries.
  if (!kxOOP_isClassOf(className, "kxModel") || kxOOP_isClassOf(className, "kxGhostModel")) return nullptr;
  kxBaseClass* made = kxOOP_newFromName(className);
  auto* model = kxOOP_cast<kxModel>(made);
  if (!model) {
    kxOOP_release(made);
    return nullptr;
  }
  kxBaseModel_setModelId(model, modelId);
  kxMap_push(self->models, kxString_newString(modelId), model);
  // The new model's top node hangs under the root node, where dropModel and freeModelObjects look
  // for it.
  if (kxModelNode* root = rootNodeOf(self)) kxTree_addChild(root, kxBaseModel_getObjects(model));
  kxSigSlot_emit<"sigNewModelAdded">(self, model);
  // The first model registered becomes current, unless the lock refuses it.
  if (kxContainer_getSize(self->models) == 1) kxModelsManager_setCurrentModel(self, model);
  // A new model gets one more reference before it is returned.
  kxBaseClass_ref(model);
  return model;
}

void kxModelsManager::freeModelObjects(kxModelsManager* self) {
  // No signal is emitted and the changed flag is left as it is.
  for (const Entry& entry : entriesOf(self)) {
    kxModelNode* top = kxBaseModel_getObjects(entry.model);
    kxModelNode* root = rootNodeOf(self);
    if (top && root && top->parent == root) kxTree_deleteChild(root, top);
    kxOOP_release(entry.model);
  }
  kxMap_empty(self->models);
  self->currentModel = nullptr;
}

kxModel* kxModelsManager::getModel(kxModelsManager* self, const char* modelId) {
  kxModel* model = modelOf(self, modelId);
  // Ghosts are never returned; callers see them only through getModelList.
  return model && !kxModel_isGhost(model) ? model : nullptr;
}

kxModel* kxModelsManager::getCurrentModel(kxModelsManager* self) { return self->currentModel; }

bool kxModelsManager::setCurrentModel(kxModelsManager* self, kxModel* model) {
  // A null model is accepted and clears the current model; the signal is emitted even when the
  // model was already current.
  if (currentModelLocked) return false;
  self->currentModel = model;
  kxSigSlot_emit<"sigCurrentModelChanged">(self, model);
  return true;
}

bool kxModelsManager::setCurrentModelById(kxModelsManager* self, const char* modelId) {
  // Unlike setCurrentModel this needs a registered, non-ghost model under the id; a null id finds
  // none.
  kxModel* model = currentModelLocked ? nullptr : kxModelsManager_getModel(self, modelId);
  if (!model) return false;
  self->currentModel = model;
  kxSigSlot_emit<"sigCurrentModelChanged">(self, model);
  return true;
}

void kxModelsManager::getModelList(kxModelsManager* self, kxPtrArray* out) {
  if (!out) return;
  kxArray_empty(out);
  // Ghost models are listed too, in id order.
  for (const Entry& entry : entriesOf(self)) kxArray_pushBack(out, entry.model);
}

void kxModelsManager::loop(kxModelsManager* self) {
  for (const Entry& entry : entriesOf(self)) {
    // Ghosts have no loop to run and are passed over.
    if (!kxModel_isGhost(entry.model)) kxBaseModel_loop(entry.model);
  }
}

void kxModelsManager::emptyAllModels(kxModelsManager* self) {
  kxSigSlot_emit<"sigBeginEmptyAllModels">(self);
  for (const Entry& entry : entriesOf(self)) {
    // Ghosts are dropped entirely, while registered models stay in the map with no objects.
    if (kxModel_isGhost(entry.model)) {
      dropModel(self, entry.id, entry.model);
    } else {
      kxBaseModel_removeAllObjects(entry.model);
    }
  }
  setChanged(self, 0);
}

kxModelNode* kxModelsManager::findObjectByUniqueId(kxModelsManager* self, kxUid uid) {
  for (const Entry& entry : entriesOf(self)) {
    // The first match in id order wins; ghosts are never searched.
    if (kxModel_isGhost(entry.model)) continue;
    if (kxModelNode* node = kxBaseModel_findObjectByUniqueId(entry.model, uid)) return node;
  }
  return nullptr;
}

void kxModelsManager::setProgressInterface(kxModelsManager* self, kxProgressInterface* progress) {
  self->appProgress = progress;
}

kxProgressInterface* kxModelsManager::getProgressInterface(kxModelsManager* self) {
  // The application's interface only while progress is enabled; otherwise the default one.
  return self->progressEnabled && self->appProgress ? self->appProgress : self->defaultProgress;
}

kxUInt8 kxModelsManager::setProgressInterfaceEnabled(kxModelsManager* self, kxUInt8 enabled) {
  // The previous value is returned so callers can restore it, as undo, redo and replaceFromBlock
  // do.
  kxUInt8 previous = self->progressEnabled;
  self->progressEnabled = enabled;
  return previous;
}

void kxModelsManager::undo(kxModelsManager* self, kxInt32 index) {
  if (!self->undoRedo || !self->undoRedoEnabled) return;
  // Progress is off during an undo; the changed flag stays as it is.
  kxUInt8 progress = kxModelsManager_setProgressInterfaceEnabled(self, 0);
  kxUndoRedoManager_undo(self->undoRedo, index);
  kxModelsManager_setProgressInterfaceEnabled(self, progress);
}

void kxModelsManager::redo(kxModelsManager* self, kxInt32 index) {
  if (!self->undoRedo || !self->undoRedoEnabled) return;
  kxUInt8 progress = kxModelsManager_setProgressInterfaceEnabled(self, 0);
  // The manager is marked changed only when the redo reports success.
  if (kxUndoRedoManager_redo(self->undoRedo, index)) setChanged(self, 1);
  kxModelsManager_setProgressInterfaceEnabled(self, progress);
}

void kxModelsManager::storeForUndo(kxModelsManager* self, const char* name) {
  if (!self->undoRedo || !self->undoRedoEnabled) return;
  kxUInt8 progress = kxModelsManager_setProgressInterfaceEnabled(self, 0);
  kxUndoRedoManager_saveForUndo(self->undoRedo, name);
  // Marked changed whether or not the undo manager stored anything.
  setChanged(self, 1);
  kxModelsManager_setProgressInterfaceEnabled(self, progress);
}

kxUInt8 kxModelsManager::getUndoRedoEnabled(kxModelsManager* self) { return self->undoRedoEnabled; }

void kxModelsManager::setUndoRedoEnabled(kxModelsManager* self, kxUInt8 enabled) { self->undoRedoEnabled = enabled; }

kxUndoRedoManager* kxModelsManager::getUndoRedoManager(kxModelsManager*) { return nullptr; }

kxString* kxModelsManager::getCurrentFileName(kxModelsManager* self) { return self->fileName; }

void kxModelsManager::setCurrentFileName(kxModelsManager* self, kxString* name) {
  // A null name keeps the current one, though the signal is still emitted.
  if (name) kxBaseClass_assign(self->fileName, name);
  kxSigSlot_emit<"sigCurFileNameChanged">(self, self->fileName);
}

void kxModelsManager::resetDbState(kxModelsManager* self) { setChanged(self, 0); }

kxUInt8 kxModelsManager::dbChanged(kxModelsManager* self) { return self->changed; }

void kxModelsManager::cancelUndoStore(kxModelsManager* self) {
  // Marked changed even when undo is disabled and nothing is removed.
  setChanged(self, 1);
  if (self->undoRedo && self->undoRedoEnabled) kxUndoRedoManager_removeLastSaved(self->undoRedo);
}

bool kxModelsManager::open(kxModelsManager* self, const char* path) {
  // The memory holds the whole file for both reads and is freed when open returns.
  kxModelsMemory memory;
  kxString* where = kxString_ctor(nullptr, true);
  if (where) kxString_set(where, path);
  bool opened =
      where && memory.ok() && memory.load(path) && kxModelsManager_replaceFromBlock(self, memory.stream, where, true);
  kxOOP_release(where);
  // On failure the file name and changed flag stay as they were.
  if (!opened) return false;
  kxString_set(self->fileName, path);
  kxSigSlot_emit<"sigCurFileNameChanged">(self, self->fileName);
  setChanged(self, 0);
  return true;
}

// An empty file name makes saveAs return false.
bool kxModelsManager::save(kxModelsManager* self) { return kxModelsManager_saveAs(self, kxString_get(self->fileName)); }

// The models hear of a new directory before they are written (they may store paths relative to
// it) and of the old one again when the write fails.
bool kxModelsManager::saveAs(kxModelsManager* self, const char* path) {
  if (!path || !*path) return false;
  // Only a new path moves the models' write directory.
  bool renamed = std::strcmp(path, kxString_get(self->fileName)) != 0;
  kxString* target = kxString_ctor(nullptr, true);
  kxString* directory = kxString_ctor(nullptr, true);
  if (!target || !directory) {
    kxOOP_release(target);
    kxOOP_release(directory);
    return false;
  }
  kxString_set(target, path);
  if (renamed) {
    kxDirManager_extractPath(target, directory);
    kxModelsManager_propagateWritePathChanged(self, directory);
  }
  kxModelsMemory memory;
  // The block is fully built in memory before the file is touched, so a failed write leaves the
  // file as it was.
  bool saved = kxModelsManager_writeBlock(self, &memory) && kxModelsBytes_saveFile(path, memory.data(), memory.size());
  // The models get the old directory back only when there was an old file name to take it from.
  if (!saved && renamed && kxString_length(self->fileName) > 0) {
    kxDirManager_extractPath(self->fileName, directory);
    kxModelsManager_propagateWritePathChanged(self, directory);
  }
  // The new name is kept only when the save succeeded.
  if (saved && renamed) {
    kxBaseClass_assign(self->fileName, target);
    kxSigSlot_emit<"sigCurFileNameChanged">(self, self->fileName);
  }
  kxOOP_release(target);
  kxOOP_release(directory);
  if (saved) setChanged(self, 0);
  return saved;
}

void kxModelsManager::clearAll(kxModelsManager* self) {
  // Emptying already clears the changed flag.
  kxModelsManager_emptyAllModels(self);
  setChanged(self, 0);
  kxString_set(self->fileName, nullptr);
  kxSigSlot_emit<"sigCurFileNameChanged">(self, self->fileName);
}

void kxModelsManager::propagateWritePathChanged(kxModelsManager* self, kxString* directory) {
  for (const Entry& entry : entriesOf(self)) kxModel_writePathChanged(entry.model, directory);
}

bool kxModelsManager::getModelObjects(kxModelsManager* self, const char* modelId, const char* className,
                                      kxUInt8 withSubclasses, kxReferenceArray* out) {
  // out is emptied before any other check, so every false answer leaves it empty.
  if (!out) return false;
  kxArray_empty(out);
  kxModel* model = kxModelsManager_getModel(self, modelId);
  // A ghost or unknown model, or a null class name, yields false.
  kxStringSet* names = model && className ? kxStringSet_ctor(nullptr, true) : nullptr;
  if (!names) return false;
  if (withSubclasses) {
    // The class list is filled from the class tree and can come back empty for an unknown class.
    kxOOP_getChildrenClassesList(className, names, true);
  } else {
    kxSet_push(names, kxString_newString(className));
  }
  // An unknown class admits nothing, rather than everything as an empty filter would.
  if (kxContainer_getSize(names) > 0) kxBaseModel_getObjectsList(model, nullptr, out, names);
  kxOOP_release(names);
  // True only when at least one object matched.
  return kxContainer_getSize(out) > 0;
}

kxModelsManager* kxModelsManager::newInstance(kxClassRecord*, const char* name) {
  kxModelsInstanceMap* names = registry();
  kxString* key = kxString_newString(name);
  // The registry keeps the first manager made under a name.
  auto* held = names ? static_cast<kxReference*>(kxMap_findValue(names, key)) : nullptr;
  kxModelsManager* manager = kxModelsManager_ctor(nullptr, true);
  // When the registry cannot be made the manager is returned unregistered and not current.
  if (!manager || !names) return manager;
  kxString_set(manager->instanceName, name);
  // For a name already taken, the new manager gets the same model classes under the same ids as
  // the registered one, but is neither registered nor made current.
  if (auto* registered = held ? static_cast<kxModelsManager*>(kxReference_getPtr(held)) : nullptr) {
    for (const Entry& entry : entriesOf(registered)) {
      kxModelsManager_registerModelClass(manager, entry.model->classRecord->name, kxString_get(entry.id));
    }
    return manager;
  }
  kxReference* holder = kxReference_ctor(nullptr, true);
  if (holder) {
    // The registry holds the manager through a reference, which keeps it alive while the registry
    // lives.
    kxReference_setPtr(holder, manager);
    kxMap_push(names, kxString_newString(name), holder);
    kxOOP_release(holder);
  }
  // Only a manager registered under a fresh name becomes the current instance here.
  currentInstance = manager;
  return manager;
}

kxModelsManager* kxModelsManager::getCurrentInstance(kxClassRecord*) {
  kxModelsInstanceMap* names = registry();
  // An empty registry gets a manager under the default name, which newInstance makes current;
  // otherwise the current instance is returned, possibly null.
  if (names && kxContainer_getSize(names) == 0) return kxModelsManager_newInstance(kxDefaultInstance);
  return currentInstance;
}

kxModelsManager* kxModelsManager::setCurrentInstance(kxClassRecord*, kxModelsManager* manager) {
  // The previous one is returned so a caller can restore it, as stagedReadSucceeds does around its
  // read.
  kxModelsManager* previous = currentInstance;
  currentInstance = manager;
  return previous;
}

kxModel* kxModelsManager::registerNodeModelClassImpl(kxClassRecord*, const char* className, const char* modelId) {
  // Each class-level call below goes to the current instance, made on demand when the registry is
  // empty.
  kxModelsManager* manager = kxModelsManager_getCurrentInstance();
  return manager ? kxModelsManager_registerModelClass(manager, className, modelId) : nullptr;
}

kxModel* kxModelsManager::getModelImpl(kxClassRecord*, const char* modelId) {
  kxModelsManager* manager = kxModelsManager_getCurrentInstance();
  return manager ? kxModelsManager_getModel(manager, modelId) : nullptr;
}

kxModel* kxModelsManager::getCurrentModelImpl(kxClassRecord*) {
  kxModelsManager* manager = kxModelsManager_getCurrentInstance();
  return manager ? kxModelsManager_getCurrentModel(manager) : nullptr;
}

bool kxModelsManager::setCurrentModelImpl(kxClassRecord*, kxModel* model) {
  kxModelsManager* manager = kxModelsManager_getCurrentInstance();
  return manager && kxModelsManager_setCurrentModel(manager, model);
}

bool kxModelsManager::setCurrentModelByIdImpl(kxClassRecord*, const char* modelId) {
  kxModelsManager* manager = kxModelsManager_getCurrentInstance();
  return manager && kxModelsManager_setCurrentModelById(manager, modelId);
}

bool kxModelsManager::getModelListImpl(kxClassRecord*, kxPtrArray* out) {
  kxModelsManager* manager = kxModelsManager_getCurrentInstance();
  if (manager) kxModelsManager_getModelList(manager, out);
  // False only when there is no current instance; the list itself may be empty.
  return manager != nullptr;
}

kxUInt8 kxModelsManager::setCurrentModelLocked(kxClassRecord*, kxUInt8 locked) {
  // Returns the previous state so a caller can restore it.
  kxUInt8 previous = currentModelLocked;
  currentModelLocked = locked;
  return previous;
}

// The registry exists from class setup onward rather than from its first use.
void kxModelsManager::classInit(kxClassRecord*) { registry(); }

// The registry goes with the class, and the managers it held with it (a manager that goes stops
// being the current instance).
void kxModelsManager::classDestroy(kxClassRecord*) {
  kxModelsInstanceMap* names = instances;
  // The pointer is cleared before the release, so the map being released is no longer reachable
  // through registry().
  instances = nullptr;
  kxOOP_release(names);
}
