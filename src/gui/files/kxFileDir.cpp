/*
 * Scans a directory on a worker thread into a new model of file nodes and hands it to the owning
 * thread through a mutex-guarded slot. run fills its own model from kxOS_scanDir, then swaps it
 * into the finished slot, releasing any model that getModel never collected. getModel empties the
 * slot into the holder reference, which keeps the most recent model. scan refuses to start while
 * the thread is running, so the settings it stores are never changed during a scan.
 */
#include "kxFileDir.h"

#include <cstring>

#include "kxBaseModel.h"
#include "kxFileDirNode.h"
#include "kxMutex.h"
#include "kxReference.h"
#include "kxStringArray.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxFileDir)

namespace {

struct ScanContext {
  kxFileDir* scanner;
  kxBaseModel* model;
  kxModelNode* top;
};

bool endsWith(const char* name, const char* tail) {
  size_t n = std::strlen(name), t = std::strlen(tail);
  return t <= n && std::memcmp(name + n - t, tail, t) == 0;
}

bool isTaken(kxFileDir* scanner, const kxOSScanEntry* entry) {
  // Entries of kind 0 are always taken; other entries are taken only when files are listed and the
  // name matches a pattern.
  if (entry->kind == 0) return true;
  return scanner->listFiles && kxFileDir_matchPatterns(scanner->patterns, entry->name);
}

bool kxFileDir_scandir_cb(kxOSScanEntry* entry, void* data) {
  auto* context = static_cast<ScanContext*>(data);
  if (!isTaken(context->scanner, entry)) return true;
  kxFileDirNode* node = kxFileDirNode_ctor(nullptr, true);
  if (!node) return true;
  // Only the low 8 bits of the kind are stored as the node type.
  kxFileDirNode_setType(node, static_cast<kxUInt8>(entry->kind & 0xFF));
  kxString* text = kxString_ctor(nullptr, true);
  // One scratch string carries the name and then the path.
  kxString_set(text, entry->name);
  kxObject_setName(node, text);
  kxString_set(text, entry->path);
  kxFileDirNode_setPath(node, text);
  kxOOP_release(text);
  kxBaseModel_addChildObject(context->model, context->top, node, true);
  // Every entry returns true, skipped ones included.
  return true;
}

// A model no other thread has seen: safe to release here.
void dropUnseen(kxBaseModel* model) { kxOOP_release(model); }

}  // namespace

bool kxFileDir_matchPatterns(kxStringArray* patterns, const char* name) {
  kxInt32 count = patterns ? kxContainer_getSize(patterns) : 0;
  // A null or empty pattern list matches every name.
  if (count == 0) return true;
  for (kxInt32 i = 0; i < count; ++i) {
    const char* pattern = kxString_get(static_cast<kxString*>(kxArray_getAt(patterns, i)));
    // "*.*" matches anything; any other pattern is a case-sensitive suffix, so ".png" matches
    // "a.png" but not "a.PNG".
    if (std::strcmp(pattern, "*.*") == 0 || endsWith(name, pattern)) return true;
  }
  return false;
}

bool kxFileDir::create(kxFileDir* self) {
  self->finished = nullptr;
  // These defaults hold until scan sets its own values.
  self->recursive = 1;
  self->listFiles = 0;
  return kxFields_create(self);
}

// The worker reads the path, the patterns and the model slots: it must be gone before they are.
void kxFileDir::destroy(kxFileDir* self) {
  kxThread_join(self);
  dropUnseen(self->finished);
  self->finished = nullptr;
  kxFields_destroy(self);
}

void kxFileDir::run(kxFileDir* self) {
  kxBaseModel* model = kxBaseModel_ctor(nullptr, true);
  if (!model) return;
  ScanContext context{self, model, kxBaseModel_getObjects(model)};
  kxOS_scanDir(kxString_get(self->scanPath), self->recursive != 0, kxFileDir_scandir_cb, &context);
  kxMutex_lock(self->lock);
  kxBaseModel* unseen = self->finished;
  self->finished = model;
  kxMutex_unlock(self->lock);
  dropUnseen(unseen);
}

bool kxFileDir::scan(kxFileDir* self, kxString* path, kxStringArray* patterns, kxUInt8 recursive, kxUInt8 listFiles) {
  // A scan is refused while the worker runs; a null path or null patterns keep the previous ones.
  if (kxThread_isRunning(self)) return false;
  if (path) kxBaseClass_assign(self->scanPath, path);
  if (patterns) kxBaseClass_assign(self->patterns, patterns);
  self->recursive = recursive;
  self->listFiles = listFiles;
  return kxThread_exec(self);
}

// The hand-over happens here, on the caller's thread: the holder's reference on the previous
// model is dropped where the main thread's own references live.
kxBaseModel* kxFileDir::getModel(kxFileDir* self) {
  kxMutex_lock(self->lock);
  kxBaseModel* fresh = self->finished;
  self->finished = nullptr;
  kxMutex_unlock(self->lock);
  // With nothing new, the holder keeps its model and that previous model is returned again.
  if (fresh) kxReference_setPtr(self->holder, fresh);
  return static_cast<kxBaseModel*>(kxReference_getPtr(self->holder));
}
