/*
 * Defines the kxAllocator class record from the methods its header lists.
 */
#include "kxAllocator.h"

KX_DEFINE_CLASS(kxAllocator)

