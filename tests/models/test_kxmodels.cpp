/*
 * Tests the models module's class registration: registering twice adds nothing, kxModelNodePair is
 * not registered by the init step, and every listed class can be made by name.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "kxModelsTestKit.h"
#include "kxmodels.h"

namespace {

// The 18 classes the module is expected to register.
const char* const moduleClasses[] = {
    "kxModelNodeFinder", "kxModelNode",      "kxGhostNode",          "kxProgressHandler", "kxModelSearchOptimizer",
    "kxOptimizerMap",    "kxUndoRedoItem",   "kxUndoRedoState",      "kxModelsManager",   "kxModelsInstanceMap",
    "kxModelsMap",       "kxProgressInterface", "kxUndoRedoManager", "kxBaseModel",       "kxUidSelectionProxyMap",
    "kxGhostModel",      "kxSelectionProxy", "kxModel"};

}  // namespace

TEST(ModelsModule, RegistersItsClassesOnceAndTheReadMapOnlyWhenUsed) {
  // In a child, where forgetting the read map (which earlier tests may have made) harms nobody.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Unregisters the read map first, so the check below shows that class init does not register
    // it again.
    kxFreeClass("kxModelNodePair");
    kxmodelsClassInit();
    kxInt32 count = kxOOP_getClassesCount();
    kxmodelsClassInit();
    // The class count after a second init equals the count after the first. kxmodelsMain is
    // expected to return 1.
    bool fine = kxOOP_getClassesCount() == count && !kxOOP_isClassRegistered("kxModelNodePair") && kxmodelsMain() == 1;
    for (const char* name : moduleClasses) fine = fine && kxOOP_isClassRegistered(name);
    std::_Exit(fine ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ModelsModule, EveryClassIsMadeByName) {
  kxmodelsClassInit();
  for (const char* name : moduleClasses) {
    // Each class is made by name and released again, which checks that every listed class can be
    // constructed.
    kxBaseClass* made = kxOOP_newFromName(name);
    EXPECT_NE(made, nullptr) << name;
    kxOOP_release(made);
  }
}
