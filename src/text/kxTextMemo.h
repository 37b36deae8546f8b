// kxTextMemo: what a parse or a layout remembers on its own thread while it runs. Each kind of
// entry T has one list per thread, kept between begin and end (nested pairs count as one) and
// emptied when the outermost pair ends, so that nothing remembered outlives the work that made
// it valid. Entries keep their addresses while others are added.
#pragma once

#include <deque>

#include "kxTypes.h"

template <class T>
struct kxTextMemo {
  static inline thread_local std::deque<T> entries;
  static inline thread_local kxInt32 depth = 0;

  static bool isOpen() { return depth > 0; }
  static void begin() { ++depth; }
  static void end() {
    if (depth > 0 && --depth == 0) entries.clear();
  }
};
