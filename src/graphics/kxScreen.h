// The display pixel scale: device pixels per logical pixel of the main screen, asked of the
// platform once and cached for the life of the process (a later change of screen is not seen).
// The platform is the desktop's content scale (GLFW's, of the primary monitor), whole part only;
// 1 without a display. Tests install a query of their own before the first use.
#pragma once

// The platform's answer to "device pixels per logical pixel"; null restores the desktop's.
using kxScreenScaleQuery = double (*)();

// Installs the query used by the first kxScreen_getPixelScale; later installs change nothing
// once the scale is cached.
void kxScreen_setPlatformQuery(kxScreenScaleQuery query);
// The cached scale, asked of the platform on the first call; at least 1, never fails.
double kxScreen_getPixelScale();
