// kxSplitterLayoutDataArray: what one resize of a splitter places, in order, by value and compared
// byte-wise over the whole entry. Made afresh for each resize; never serialised.
#pragma once

#include "kxGuiRecords.h"

struct kxWidget;

// A visible pane or handle with its limits along the splitter's axis.
struct kxSplitterLayoutData {
  kxInt32 minimum;
  kxInt32 preferred;
  kxInt32 maximum;
  kxWidget* widget;
};
static_assert(sizeof(kxSplitterLayoutData) == 24, "a layout entry is 24 bytes");

KX_RECORD_ARRAY(kxSplitterLayoutDataArray)
