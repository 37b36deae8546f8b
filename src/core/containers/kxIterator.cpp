/*
 * Defines the class record of kxIterator, whose walk methods are all abstract.
 */
#include "kxIterator.h"

KX_DEFINE_CLASS(kxIterator)

