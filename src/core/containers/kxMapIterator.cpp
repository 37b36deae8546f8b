/*
 * Defines the map iterator class, whose operations its header declares.
 */
#include "kxMapIterator.h"

KX_DEFINE_CLASS(kxMapIterator)
