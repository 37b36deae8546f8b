// The framework modules whose classes hold data read from outside, started the way a program
// starts them, so that a stream can name any of their classes.
#pragma once

#include "kxcolor.h"
#include "kxcore.h"
#include "kxgraphics.h"
#include "kximage.h"
#include "kxmath.h"
#include "kxutils.h"

inline void kxFuzz_startModules() {
  static const bool started = [] {
    kxcoreClassInit();
    kxcoreMain();
    kxutilsClassInit();
    kxmathClassInit();
    kxcolorClassInit();
    kximageClassInit();
    kxgraphicsClassInit();
    return true;
  }();
  (void)started;
}
