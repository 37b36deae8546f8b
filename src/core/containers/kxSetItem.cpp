/*
 * Registers the class; the item adds nothing to its AVL tree item.
 */
#include "kxSetItem.h"

KX_DEFINE_CLASS(kxSetItem)

