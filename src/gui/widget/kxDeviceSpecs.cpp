/*
 * Answers which input devices exist by reading a process-wide pointer to installed answers,
 * falling back to the desktop's fixed answers when none are installed. The class functions only
 * forward to the kxds_ functions, and the pixel scale to the screen specs.
 */
#include "kxDeviceSpecs.h"

#include "kxScreenSpecs.h"

KX_DEFINE_CLASS(kxDeviceSpecs)

namespace {

const kxDeviceAnswers kDesktop = {true, true, false};
const kxDeviceAnswers* installedAnswers = nullptr;

const kxDeviceAnswers& answers() { return installedAnswers ? *installedAnswers : kDesktop; }

}  // namespace

bool kxds_hasKeyboard() { return answers().keyboard; }
bool kxds_hasMouse() { return answers().mouse; }
bool kxds_hasTouch() { return answers().touch; }

// Swaps the pointer and hands back the old one, so a test can restore it when it ends.
const kxDeviceAnswers* kxds_setAnswers(const kxDeviceAnswers* replacement) {
  const kxDeviceAnswers* previous = installedAnswers;
  installedAnswers = replacement;
  return previous;
}

bool kxDeviceSpecs::hasKeyboard(kxClassRecord*) { return kxds_hasKeyboard(); }
bool kxDeviceSpecs::hasMouse(kxClassRecord*) { return kxds_hasMouse(); }
bool kxDeviceSpecs::hasTouch(kxClassRecord*) { return kxds_hasTouch(); }
double kxDeviceSpecs::getPixelScale(kxClassRecord*) { return kxScreenSpecs_getPixelScale(); }
