/*
 * Defines the class record of the clipboard store record, which declares no methods.
 */
#include "kxClipBoardData.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxClipBoardData)
