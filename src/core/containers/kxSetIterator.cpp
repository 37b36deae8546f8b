/*
 * Registers the iterator class, whose walk comes from KX_OWNED_TREE_WALK over kxSet.
 */
#include "kxSetIterator.h"

KX_DEFINE_CLASS(kxSetIterator)
