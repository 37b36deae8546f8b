/*
 * Registers kxClipRectStack's element handling: entries of kxClipRect's size, compared byte by
 * byte.
 */
#include "kxClipRectStack.h"

#include "kxByteCompare.h"
#include "kxSequenceAdapter.h"

KX_DEFINE_TYPED_ADAPTER(kxClipRectStack, static_cast<kxInt32>(sizeof(kxClipRect)), false, nullptr,
                        &kxByteCompare<sizeof(kxClipRect)>)
