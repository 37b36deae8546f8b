/*
 * Defines the record-array functions for splitter pane records declared in the header.
 */
#include "kxSplitterDataArray.h"

KX_DEFINE_RECORD_ARRAY(kxSplitterDataArray, kxSplitterData)
