// The toolkit's typed maps: ordered maps keyed by kxString texts (compared byte-wise) that only fix
// their element model. Not serialised.
//
// kxGlobalImageMap                  class name -> kxString image path
// kxStringMouseCursorReferenceMap   cursor key -> kxReference to a kxMouseCursor
#pragma once

#include "kxMap.h"

KX_TYPED_MAP(kxGlobalImageMap, kxMap)
KX_TYPED_MAP(kxStringMouseCursorReferenceMap, kxMap)
