#include "kxObjectTables.h"

#include "kxPropertyContainers.h"
#include "kxPropertyInfoMap.h"

KX_DEFINE_CLASS(kxObjectTables)
