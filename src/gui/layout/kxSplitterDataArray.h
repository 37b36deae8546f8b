// kxSplitterDataArray: a splitter's pane records by value, compared byte-wise over the whole
// record. Not serialised (the splitter writes its own state): read and write do nothing and succeed.
#pragma once

#include "kxGuiRecords.h"

struct kxSplitterHandle;
struct kxWidget;

// One pane: the handle in front of it and its last known size. The last record of a splitter has
// no widget; its hidden handle marks the splitter's end.
struct kxSplitterData {
  kxUInt8 stretchable;
  kxInt32 storedWidth;
  kxInt32 storedHeight;
  kxSplitterHandle* handle;
  kxWidget* widget;
};
static_assert(sizeof(kxSplitterData) == 32, "a pane record is 32 bytes");

KX_RECORD_ARRAY(kxSplitterDataArray)
