/*
 * Defines the class record of kxHashTableItem, the node a hash table chains.
 */
#include "kxHashTableItem.h"

KX_DEFINE_CLASS(kxHashTableItem)

