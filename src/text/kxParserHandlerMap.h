// kxParserHandlerMap: the markup parser's registry of tag handlers, from a tag name (the map's own
// string copy) to the handler object (a stored pointer).
#pragma once

#include "kxMap.h"

KX_TYPED_MAP(kxParserHandlerMap, kxMap)

// Two tag names: 0 when equal, 1 when the first sorts after the second, else -1; never fails.
int kxParserHandlerMap_key_compare_func(const void* first, const void* second);
// Two handler pointers by address: 0, 1 or -1; never fails.
int kxParserHandlerMap_value_compare_func_ptr(const void* first, const void* second);
