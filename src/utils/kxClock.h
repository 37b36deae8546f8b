// The time source of the utilities' timing classes: microseconds from kxOS_getTime unless another
// source has been put in (a program with its own frame clock, or a test that steps time by hand).
#pragma once

#include "kxTypes.h"

using kxClockSource = kxUInt64 (*)();

// Microseconds from the current source; never fails.
kxUInt64 kxClock_now();
// Makes source the time source (null restores kxOS_getTime); returns the previous one, null when
// that was kxOS_getTime.
kxClockSource kxClock_setSource(kxClockSource source);
