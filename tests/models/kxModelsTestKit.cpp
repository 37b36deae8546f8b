/*
 * Helpers shared by the models tests: method bodies for the test node, model, recorder and
 * progress classes, plus utilities. kxTestSignals connects one recorder per signal name, and all
 * of them append to one shared log that take() empties. kxTestFolder makes a temporary directory
 * and removes it with its contents, and kxTestHiddenClass unregisters a class until it is
 * destroyed. kxModelsTest registers the test classes and puts the manager instance and the
 * current-model lock back in TearDown. The remaining functions turn models, reference arrays,
 * selections, files and memory streams into names or bytes that tests can compare.
 */
#include "kxModelsTestKit.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "kxBaseModel.h"
#include "kxDataStream.h"
#include "kxPtrList.h"
#include "kxReference.h"
#include "kxModuleClasses.h"
#include "kxmodels.h"

KX_DEFINE_CLASS(kxTestItem)
KX_DEFINE_CLASS(kxTestPart)
KX_DEFINE_CLASS(kxTestDocModel)
KX_DEFINE_CLASS(kxTestSideModel)
KX_DEFINE_CLASS(kxTestRecorder)
KX_DEFINE_CLASS(kxTestProgress)

void kxTestProgress::setRange(kxTestProgress* self, kxInt32 minimum, kxInt32 maximum) {
  // Each progress call becomes one log line, such as "range 0 3".
  self->log->push_back("range " + std::to_string(minimum) + " " + std::to_string(maximum));
}
void kxTestProgress::setInfoText(kxTestProgress* self, const char* text) {
  self->log->push_back(std::string("text ") + text);
}
void kxTestProgress::begin(kxTestProgress* self) { self->log->push_back("begin"); }
void kxTestProgress::end(kxTestProgress* self) { self->log->push_back("end"); }
void kxTestProgress::setRefreshInterval(kxTestProgress* self, kxInt32 interval) {
  self->log->push_back("interval " + std::to_string(interval));
}
void kxTestProgress::setValue(kxTestProgress* self, kxInt32 value) {
  self->log->push_back("value " + std::to_string(value));
}

// Counts every call to kxTestItem::create, kxTestPart's included, and is never reset here.
int kxTestItemsMade = 0;

bool kxTestItem::create(kxTestItem* self) {
  ++kxTestItemsMade;
  self->weight = 0;
  // With no link uid, resolveLinks leaves link null.
  self->linkUid = 0;
  self->link = nullptr;
  return kxSuper<kxTestItem>()->create(self);
}

bool kxTestItem::write(kxTestItem* self, kxDataStream* stream) {
  // Writes the weight, then the link uid; read must use the same order. && stops at the first
  // failed write and returns false.
  return kxDataStream_writeInt(stream, self->weight) && kxDataStream_writeUid(stream, self->linkUid);
}

bool kxTestItem::read(kxTestItem* self, kxDataStream* stream, kxUInt32) {
  // The third argument is not used.
  return kxDataStream_readInt(stream, &self->weight) && kxDataStream_readUid(stream, &self->linkUid);
}

void kxTestItem::resolveLinks(kxTestItem* self) {
  // Uid 0 means no link; any other uid is looked up through the node.
  self->link = self->linkUid ? kxModelNode_findObjectByUniqueId(self, self->linkUid) : nullptr;
}

void kxTestItem::linkedUidChanged(kxTestItem* self, kxModelNode*, kxUid oldUid, kxUid newUid) {
  // Only a link to the node whose uid changed is rewritten. This is how a clone of c, linked to b,
  // ends up linked to b's clone.
  if (self->linkUid == oldUid) self->linkUid = newUid;
}

// Writes nothing; it only reports failure when failWrite is set.
bool kxTestDocModel::write(kxTestDocModel* self, kxDataStream*) { return !self->failWrite; }

void kxTestDocModel::writePathChanged(kxTestDocModel* self, kxString*) { ++self->pathChanges; }

namespace {

// Each recorder function matches one signal argument list. Only the byte and text arguments reach
// the log, as "name(value)".
void recordPlain(kxTestRecorder* self) { self->log->push_back(self->name); }
void recordObject(kxTestRecorder* self, kxBaseClass*) { self->log->push_back(self->name); }
void recordTwo(kxTestRecorder* self, kxBaseClass*, kxBaseClass*) { self->log->push_back(self->name); }
void recordThree(kxTestRecorder* self, kxBaseClass*, kxBaseClass*, kxBaseClass*) {
  self->log->push_back(self->name);
}
void recordByte(kxTestRecorder* self, kxUInt8 value) {
  self->log->push_back(std::string(self->name) + "(" + std::to_string(value) + ")");
}
void recordText(kxTestRecorder* self, kxString* text) {
  self->log->push_back(std::string(self->name) + "(" + kxString_get(text) + ")");
}

// nftw callback that removes each entry. A non-zero result from remove stops the walk.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

}  // namespace

kxTestSignals::~kxTestSignals() {
  // The recorders were made in listen and are owned by this object.
  for (kxTestRecorder* recorder : recorders_) kxOOP_release(recorder);
}

void kxTestSignals::listen(kxSigSlot* sender, const char* name, kxTestArgs args) {
  // Every call makes a new recorder that shares log_. The signal name is also the text that gets
  // logged, and the connect result is not checked.
  kxTestRecorder* recorder = kxTestRecorder_ctor(nullptr, true);
  recorder->name = name;
  recorder->log = &log_;
  recorders_.push_back(recorder);
  switch (args) {
    case kxTestArgs::None:
      kxSigSlot_connect(sender, name, recorder, "record", &recordPlain);
      break;
    case kxTestArgs::Object:
      kxSigSlot_connect(sender, name, recorder, "record", &recordObject);
      break;
    case kxTestArgs::TwoObjects:
      kxSigSlot_connect(sender, name, recorder, "record", &recordTwo);
      break;
    case kxTestArgs::ThreeObjects:
      kxSigSlot_connect(sender, name, recorder, "record", &recordThree);
      break;
    case kxTestArgs::Byte:
      kxSigSlot_connect(sender, name, recorder, "record", &recordByte);
      break;
    case kxTestArgs::Text:
      kxSigSlot_connect(sender, name, recorder, "record", &recordText);
      break;
  }
}

void kxTestSignals::listenToModel(kxBaseModel* model) {
  const std::pair<const char*, kxTestArgs> signals[] = {
      {"sigCurrentRootObjectChanged", kxTestArgs::TwoObjects},
      {"sigRootObjectChanged", kxTestArgs::None},
      {"sigObjectAdded", kxTestArgs::Object},
      {"sigObjectsGroupChanged", kxTestArgs::None},
      {"sigObjectRemoved", kxTestArgs::Object},
      {"sigBeginRemovingSelectedObjects", kxTestArgs::None},
      {"sigSelectedObjectsRemoved", kxTestArgs::None},
      {"sigBeginRemovingAllObjects", kxTestArgs::None},
      {"sigAllObjectsRemoved", kxTestArgs::None},
      {"sigBeginParentChanging", kxTestArgs::ThreeObjects},
      {"sigEndParentChanging", kxTestArgs::ThreeObjects},
      {"sigParentChanged", kxTestArgs::ThreeObjects},
      {"sigNewInstantiableClassAdded", kxTestArgs::None},
      {"sigBeginResolveObjectsLinks", kxTestArgs::None},
      {"sigEndResolveObjectsLinks", kxTestArgs::None},
      {"sigObjectSelectionAdded", kxTestArgs::Object},
      {"sigObjectSelectionRemoved", kxTestArgs::Object},
      {"sigObjectsSelectionCleared", kxTestArgs::None},
      {"sigObjectsSelectionChanged", kxTestArgs::None},
      {"sigSelectionFilterChanged", kxTestArgs::None},
      {"sigBeginLoop", kxTestArgs::None},
      {"sigModelChanged", kxTestArgs::None},
      {"sigEndLoop", kxTestArgs::None},
      {"sigBeginRead", kxTestArgs::None},
      {"sigEndRead", kxTestArgs::None},
  };
  // The model's signals with their argument lists; each one gets its own recorder.
  for (const auto& [name, args] : signals) listen(model, name, args);
}

void kxTestSignals::listenToManager(kxModelsManager* manager) {
  const std::pair<const char*, kxTestArgs> signals[] = {
      {"sigNewModelAdded", kxTestArgs::Object},     {"sigCurrentModelChanged", kxTestArgs::Object},
      {"sigBeginEmptyAllModels", kxTestArgs::None}, {"sigStateChanged", kxTestArgs::Byte},
      {"sigCurFileNameChanged", kxTestArgs::Text},  {"sigBeginReading", kxTestArgs::None},
      {"sigEndReading", kxTestArgs::None},          {"sigBeginWriting", kxTestArgs::None},
      {"sigEndWriting", kxTestArgs::None},
  };
  for (const auto& [name, args] : signals) listen(manager, name, args);
}

kxTestFolder::kxTestFolder() {
  // Uses /tmp when TMPDIR is unset or empty.
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/kxmodels-test-XXXXXX";
  // mkdtemp fills in the XXXXXX in place. If it fails, root_ stays empty and nothing is removed
  // later.
  if (mkdtemp(pattern.data())) root_ = pattern;
}

kxTestFolder::~kxTestFolder() {
  // FTW_DEPTH visits contents before their directory, so each directory is empty by the time it is
  // removed. FTW_PHYS does not follow symlinks, and 16 caps the open descriptors.
  if (!root_.empty()) nftw(root_.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// The record is taken before the class is freed so it can be added back. It is null if the class
// was not registered.
kxTestHiddenClass::kxTestHiddenClass(const char* name) : name_(name), record_(kxOOP_findClass(name)) {
  kxFreeClass(name);
}

kxTestHiddenClass::~kxTestHiddenClass() {
  // Registers the class again under the same name, with its own ctor and destroy functions.
  if (record_) kxAddClass(record_, name_, record_->classFunctions->ctor, record_->classFunctions->classDestroy);
}

void kxModelsTest::SetUp() {
  // The models classes are set up before the test classes are registered. The current instance is
  // saved so TearDown can restore it.
  kxmodelsClassInit();
  kxModuleClasses_registerOne<kxTestItem>();
  kxModuleClasses_registerOne<kxTestPart>();
  kxModuleClasses_registerOne<kxTestDocModel>();
  kxModuleClasses_registerOne<kxTestSideModel>();
  savedInstance_ = kxModelsManager_getCurrentInstance();
}

void kxModelsTest::resetRegistry() {
  // Dropping savedInstance_ makes TearDown set the current instance to null.
  kxFreeClass("kxModelsManager");
  kxModuleClasses_registerOne<kxModelsManager>();
  savedInstance_ = nullptr;
}

void kxModelsTest::TearDown() {
  kxModelsManager_setCurrentInstance(savedInstance_);
  // Unlocks the current model, whatever state the test left it in.
  kxModelsManager_setCurrentModelLocked(0);
}

kxTestItem* kxTestNewItem(const char* name, kxUid uid, const char* className) {
  auto* item = kxOOP_cast<kxTestItem>(kxOOP_newFromName(className));
  kxObject::setName(item, kxString_newString(name));
  // A uid of 0 keeps whatever uid the new object was given.
  if (uid) kxBaseClass_setUid(item, uid);
  return item;
}

kxModelNode* kxTestNewNode(const char* name, kxUid uid) {
  kxModelNode* node = kxModelNode_ctor(nullptr, true);
  kxObject::setName(node, kxString_newString(name));
  if (uid) kxBaseClass_setUid(node, uid);
  return node;
}

std::string kxTestName(kxBaseClass* node) {
  auto* object = kxOOP_cast<kxObject>(node);
  // "(none)" when the cast yields null.
  return object ? kxString_get(kxObject_getName(object)) : "(none)";
}

std::vector<std::string> kxTestNames(kxReferenceArray* array) {
  std::vector<std::string> names;
  for (kxInt32 i = 0; i < kxContainer_getSize(array); ++i) {
    // The array holds kxReference objects; the name is taken from the pointer each one wraps.
    names.push_back(kxTestName(kxReference_getPtr(static_cast<kxReference*>(kxArray_getAt(array, i)))));
  }
  return names;
}

std::vector<std::string> kxTestOutline(kxBaseModel* model) {
  std::vector<std::string> outline;
  kxModelNode* top = kxBaseModel_getObjects(model);
  for (kxModelNode* node : kxBaseModel_nodes(model)) {
    std::string dots;
    // One dot per ancestor below the top node. For example, c under b under a under the top node
    // gets "..c".
    for (kxTree* up = node->parent; up && up != top; up = up->parent) dots += ".";
    outline.push_back(dots + kxTestName(node));
  }
  return outline;
}

std::vector<std::string> kxTestSelection(kxBaseModel* model) {
  std::vector<std::string> names;
  // Walks the model's selection list from its first item.
  for (kxListItem* item = model->selectionList->first; item; item = item->next) {
    names.push_back(kxTestName(static_cast<kxBaseClass*>(item->data)));
  }
  return names;
}

std::vector<kxUInt8> kxTestFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened reads as no bytes.
  return std::vector<kxUInt8>(std::istreambuf_iterator<char>(file), {});
}

void kxTestWriteFile(const std::string& path, const std::vector<kxUInt8>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<kxUInt8> kxTestBytes(kxModelsMemory& memory) {
  // Only the bytes up to the current position count, so call this before rewinding. No buffer
  // gives no bytes.
  kxInt64 end = kxBaseStream_getPos(memory.stream);
  const kxByte* data = memory.data();
  return data ? std::vector<kxUInt8>(data, data + end) : std::vector<kxUInt8>{};
}

std::string kxTestFirstDifference(const std::vector<kxUInt8>& a, const std::vector<kxUInt8>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // "same" only when the vectors are the same length and every byte matches.
  if (i == a.size() && i == b.size()) return "same";
  std::string message = "first difference at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " +
                        std::to_string(b.size()) + ":";
  // Shows eight positions from i as a/b pairs, with "-" past a vector's end. For {1, 2, 3} and {1,
  // 2}: "first difference at byte 2 of 3 and 2: 3/- -/- …".
  for (size_t j = i; j < i + 8; ++j) {
    message += " " + (j < a.size() ? std::to_string(a[j]) : std::string("-")) + "/" +
               (j < b.size() ? std::to_string(b[j]) : std::string("-"));
  }
  return message;
}
