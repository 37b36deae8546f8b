// Classes and helpers shared by the models tests: document node and model classes, a recorder of
// emitted signals, a private folder for files, and a way to make a class unknown for a while.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kxModel.h"
#include "kxModelsBytes.h"
#include "kxModelsManager.h"
#include "kxPointerArrays.h"
#include "kxProgressInterface.h"
#include "kxString.h"

// A document node with a value of its own in its block and a link to another node by uid, which
// it resolves after reading and follows when the linked node is copied.
#define kxTestItem_METHODS(X, C) \
  X(C, OVERRIDE, create)         \
  X(C, OVERRIDE, read)           \
  X(C, OVERRIDE, write)          \
  X(C, OVERRIDE, resolveLinks)   \
  X(C, OVERRIDE, linkedUidChanged)
struct kxTestItem : kxModelNode {
  KX_MEMBERS(kxTestItem, kxModelNode)
  kxInt32 weight;
  kxUid linkUid;
  kxModelNode* link;
};
KX_CLASS(kxTestItem)
// How many items (of any item class) have been made so far.
extern int kxTestItemsMade;

// A second node class, hidden in the ghost tests.
#define kxTestPart_METHODS(X, C)
struct kxTestPart : kxTestItem {
  KX_MEMBERS(kxTestPart, kxTestItem)
};
KX_CLASS(kxTestPart)

// Two model classes for the managers of the tests. A document model counts the directories it
// is told of and can be made to fail its writes.
#define kxTestDocModel_METHODS(X, C) \
  X(C, OVERRIDE, write)              \
  X(C, OVERRIDE, writePathChanged)
struct kxTestDocModel : kxModel {
  KX_MEMBERS(kxTestDocModel, kxModel)
  kxInt32 pathChanges;
  kxUInt8 failWrite;
};
KX_CLASS(kxTestDocModel)

#define kxTestSideModel_METHODS(X, C)
struct kxTestSideModel : kxModel {
  KX_MEMBERS(kxTestSideModel, kxModel)
};
KX_CLASS(kxTestSideModel)

// One receiver per recorded signal; each emission appends the signal's name (with a byte
// argument, "name(value)") to a shared log.
#define kxTestRecorder_METHODS(X, C)
struct kxTestRecorder : kxSigSlot {
  KX_MEMBERS(kxTestRecorder, kxSigSlot)
  const char* name;
  std::vector<std::string>* log;
};
KX_CLASS(kxTestRecorder)

// A progress interface that writes each call it gets into a log: "range 0 3", "text ...",
// "begin", "end", "interval 27", "value 2".
#define kxTestProgress_METHODS(X, C) \
  X(C, OVERRIDE, setRange)           \
  X(C, OVERRIDE, setInfoText)        \
  X(C, OVERRIDE, begin)              \
  X(C, OVERRIDE, end)                \
  X(C, OVERRIDE, setRefreshInterval) \
  X(C, OVERRIDE, setValue)
struct kxTestProgress : kxProgressInterface {
  KX_MEMBERS(kxTestProgress, kxProgressInterface)
  std::vector<std::string>* log;
};
KX_CLASS(kxTestProgress)

// The argument list a recorded signal carries.
enum class kxTestArgs { None, Object, TwoObjects, ThreeObjects, Byte, Text };

// Records named signals of senders for its lifetime.
class kxTestSignals {
 public:
  kxTestSignals() = default;
  ~kxTestSignals();
  kxTestSignals(const kxTestSignals&) = delete;
  kxTestSignals& operator=(const kxTestSignals&) = delete;

  void listen(kxSigSlot* sender, const char* name, kxTestArgs args);
  // Listens to the 25 signals a model emits.
  void listenToModel(kxBaseModel* model);
  // Listens to the signals of a models manager.
  void listenToManager(kxModelsManager* manager);
  std::vector<std::string> take() { return std::exchange(log_, {}); }

 private:
  std::vector<std::string> log_;
  std::vector<kxTestRecorder*> recorders_;
};

// A fresh private folder, removed with its contents at the end.
class kxTestFolder {
 public:
  kxTestFolder();
  ~kxTestFolder();
  kxTestFolder(const kxTestFolder&) = delete;
  kxTestFolder& operator=(const kxTestFolder&) = delete;
  std::string path(const std::string& name) const { return root_ + "/" + name; }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

// Makes a registered class unknown to the registry until it goes.
class kxTestHiddenClass {
 public:
  explicit kxTestHiddenClass(const char* name);
  ~kxTestHiddenClass();
  kxTestHiddenClass(const kxTestHiddenClass&) = delete;
  kxTestHiddenClass& operator=(const kxTestHiddenClass&) = delete;

 private:
  const char* name_;
  kxClassRecord* record_;
};

// Keeps the current models-manager instance and the current-model lock as a test found them.
class kxModelsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the registry of managers afresh, as in a new process.
  void resetRegistry();

 private:
  kxModelsManager* savedInstance_ = nullptr;
};

// A new item of the class (kxTestItem by default) named name, with a fixed uid when one is given.
kxTestItem* kxTestNewItem(const char* name, kxUid uid = 0, const char* className = "kxTestItem");
kxModelNode* kxTestNewNode(const char* name, kxUid uid = 0);
// The node's name.
std::string kxTestName(kxBaseClass* node);
// The names of the nodes a reference array holds, in order.
std::vector<std::string> kxTestNames(kxReferenceArray* array);
// The names of the model's objects in pre-order, with their depth below the top node as a prefix
// of dots.
std::vector<std::string> kxTestOutline(kxBaseModel* model);
// The names of the selected objects in selection order.
std::vector<std::string> kxTestSelection(kxBaseModel* model);
// The bytes of a file, or nothing.
std::vector<kxUInt8> kxTestFileBytes(const std::string& path);
void kxTestWriteFile(const std::string& path, const std::vector<kxUInt8>& bytes);
// Where two byte strings first differ, as a message ("same" when they do not).
std::string kxTestFirstDifference(const std::vector<kxUInt8>& a, const std::vector<kxUInt8>& b);
// The bytes of what a memory stream holds.
std::vector<kxUInt8> kxTestBytes(kxModelsMemory& memory);
