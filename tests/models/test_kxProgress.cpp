/*
 * Tests how progress handlers choose their target: a handler takes the manager's progress
 * interface when it is made, or the manager's default target if no interface is set or interfaces
 * are disabled. The fixture makes its manager the current instance, because handlers are built
 * without a manager argument. A kxTestProgress writes each call it receives into the fixture's
 * log.
 */
#include "kxModelsTestKit.h"
#include "kxProgressHandler.h"

namespace {

class Progress : public kxModelsTest {
 protected:
  void SetUp() override {
    kxModelsTest::SetUp();
    manager = kxModelsManager_ctor(nullptr, true);
    kxModelsManager_setCurrentInstance(manager);
    mine = kxTestProgress_ctor(nullptr, true);
    mine->log = &log;
  }
  void TearDown() override {
    // Clears the current instance before releasing the manager, so no current instance points at a
    // freed object.
    kxModelsManager_setCurrentInstance(nullptr);
    kxOOP_release(manager);
    kxOOP_release(mine);
    kxModelsTest::TearDown();
  }

  kxModelsManager* manager = nullptr;
  kxTestProgress* mine = nullptr;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(Progress, WithoutAnInterfaceEverythingGoesToTheDefault) {
  kxProgressHandler* handler = kxProgressHandler_ctor(nullptr, true);
  // With no interface set, the handler's observer points at the manager's default progress object.
  EXPECT_EQ(kxObserver_getPtr(handler->target), manager->defaultProgress);
  kxProgressInterface_setValue(handler, 3);
  EXPECT_EQ(kxProgressInterface_canceled(handler), 0);
  EXPECT_EQ(kxProgressInterface_progressing(handler), 0);
  kxOOP_release(handler);
}

TEST_F(Progress, AHandlerKeepsTheInterfaceItWasMadeWith) {
  kxModelsManager_setProgressInterface(manager, mine);
  kxProgressHandler* forwarding = kxProgressHandler_ctor(nullptr, true);
  // The call returns the previous enabled state. The silent handler made while interfaces are
  // disabled stays silent after they are enabled again.
  EXPECT_EQ(kxModelsManager_setProgressInterfaceEnabled(manager, 0), 1);
  kxProgressHandler* silent = kxProgressHandler_ctor(nullptr, true);
  kxModelsManager_setProgressInterfaceEnabled(manager, 1);
  kxProgressInterface_begin(forwarding);
  kxProgressInterface_setRange(forwarding, 0, 9);
  kxProgressInterface_setValue(silent, 4);
  kxOOP_release(silent);
  kxOOP_release(forwarding);
  // The value set on the silent handler never reaches the log. The closing "end" is logged when a
  // handler is released, since the test never calls end itself.
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "range 0 9", "end"}));
}

TEST_F(Progress, AHandlerOutlivingItsInterfaceCallsNothing) {
  // Made separately from the fixture's interface so that it can be released while a handler still
  // refers to it.
  kxTestProgress* shortLived = kxTestProgress_ctor(nullptr, true);
  shortLived->log = &log;
  kxModelsManager_setProgressInterface(manager, shortLived);
  // The handler reaches its interface through an observer, so once shortLived is released the
  // setValue below has no target.
  kxProgressHandler* handler = kxProgressHandler_ctor(nullptr, true);
  kxModelsManager_setProgressInterface(manager, nullptr);
  kxOOP_release(shortLived);
  kxProgressInterface_setValue(handler, 1);
  kxOOP_release(handler);
  EXPECT_TRUE(log.empty());
}
