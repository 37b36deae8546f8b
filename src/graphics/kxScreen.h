// The display pixel scale: device pixels per logical pixel of the main screen, asked of the
// platform once and cached for the life of the process (a later change of screen is not seen).
// The platform layer installs its query before the first use; without one the scale is 1.
#pragma once

// The platform's answer to "device pixels per logical pixel"; null restores the default (1).
using kxScreenScaleQuery = double (*)();

// Installs the query used by the first kxScreen_getPixelScale; later installs change nothing
// once the scale is cached.
void kxScreen_setPlatformQuery(kxScreenScaleQuery query);
// The cached scale, asked of the platform on the first call; at least 1, never fails.
double kxScreen_getPixelScale();
