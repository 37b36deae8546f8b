/*
 * Defines the class record of the abstract clipboard handler interface.
 */
#include "kxClipBoardBaseHandler.h"

KX_DEFINE_CLASS(kxClipBoardBaseHandler)
