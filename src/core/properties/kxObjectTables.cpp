#include "kxObjectTables.h"

#include "kxPropertyContainers.h"
#include "kxPropertyInfoMap.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxObjectTables)
