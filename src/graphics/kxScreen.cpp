#include "kxScreen.h"

#include <GLFW/glfw3.h>

#include <cmath>

namespace {

// The desktop's content scale of the primary monitor (on X11 its Xft.dpi / 96). Only its whole
// part is kept: widgets, fonts and the main window count in whole device pixels per logical
// pixel, and a painter scaling by 1.5 would not meet a main window dividing by 1.
double desktopScale() {
  if (!glfwInit()) return 1.0;  // no display: nothing to scale for
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  float sx = 1, sy = 1;
  if (monitor) glfwGetMonitorContentScale(monitor, &sx, &sy);
  return std::floor(sx);
}

// Main-thread state: the first call happens during start-up before any worker exists.
kxScreenScaleQuery platformQuery = &desktopScale;
bool cached = false;
double cachedScale = 1.0;

// Callers divide by the integer part, so anything below 1 (or not a number) counts as 1.
double sane(double scale) { return std::isfinite(scale) && scale >= 1.0 ? scale : 1.0; }

}  // namespace

void kxScreen_setPlatformQuery(kxScreenScaleQuery query) { platformQuery = query ? query : &desktopScale; }

double kxScreen_getPixelScale() {
  if (cached) return cachedScale;
  cachedScale = sane(platformQuery());
  cached = true;
  return cachedScale;
}
