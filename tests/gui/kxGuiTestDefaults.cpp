// Every test starts from the toolkit defaults the application made: whatever a test changes or
// releases (look, font, cursors, icon) is put back once it ends, so the tests pass in any
// order in one process.
#include <gtest/gtest.h>

#include <array>

#include "kxBaseDecorator.h"
#include "kxFont.h"
#include "kxGuiApplication.h"
#include "kxGuiDefaults.h"
#include "kxImage.h"
#include "kxMouseCursor.h"
#include "kxObserver.h"

namespace {

class RestoreGuiDefaults : public testing::EmptyTestEventListener {
  // The application sets the decorator first; without one nothing was made yet to keep.
  void OnTestStart(const testing::TestInfo&) override {
    decorator_ = kxGuiDefaults_getDecorator();
    if (!decorator_) return;
    held_ = {reinterpret_cast<kxBaseClass*>(decorator_),
             reinterpret_cast<kxBaseClass*>(cursor_ = kxGuiDefaults_getMouseCursor()),
             reinterpret_cast<kxBaseClass*>(override_ = kxGuiDefaults_getOverrideCursor()),
             reinterpret_cast<kxBaseClass*>(icon_ = kxGuiDefaults_getImageIcon())};
    for (kxBaseClass* object : held_) {
      if (object) kxBaseClass_ref(object);
    }
    font_ = kxObserver_ctor(nullptr, true);
    kxObserver_setPtr(font_, reinterpret_cast<kxBaseClass*>(kxGuiDefaults_getFont()));
    visible_ = kxGuiDefaults_getCursorVisible();
  }

  void OnTestEnd(const testing::TestInfo&) override {
    if (!decorator_) return;
    kxGuiDefaults_setDecorator(decorator_);
    kxGuiDefaults_setFont(static_cast<kxFont*>(kxObserver_getPtr(font_)));
    kxGuiDefaults_setMouseCursor(cursor_);
    kxGuiDefaults_overrideMouseCursor(override_);
    kxGuiDefaults_setImageIcon(icon_);
    kxGuiDefaults_setCursorVisible(visible_);
    for (kxBaseClass* object : held_) {
      if (object) kxBaseClass_unRef(object);
    }
    kxOOP_release(font_);
    decorator_ = nullptr;
  }

  kxBaseDecorator* decorator_ = nullptr;
  kxMouseCursor* cursor_ = nullptr;
  kxMouseCursor* override_ = nullptr;
  kxImage* icon_ = nullptr;
  kxObserver* font_ = nullptr;
  bool visible_ = true;
  std::array<kxBaseClass*, 4> held_{};
};

const bool installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new RestoreGuiDefaults);
  return true;
}();

}  // namespace
