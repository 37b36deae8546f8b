// kxSetItem: the tree item of a set; its data is the key.
#pragma once

#include "kxAvlTreeItem.h"

struct kxSetItem : kxAvlTreeItem {};

KX_CLASS_INHERIT(kxSetItem, kxAvlTreeItem)
