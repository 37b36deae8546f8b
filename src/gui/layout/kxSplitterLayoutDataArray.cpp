/*
 * Defines the record-array functions for splitter layout entries.
 */
#include "kxSplitterLayoutDataArray.h"

KX_DEFINE_RECORD_ARRAY(kxSplitterLayoutDataArray, kxSplitterLayoutData)
