// The typed maps and multimaps: subclasses of kxMap and kxMultiMap whose create only fixes the
// key and value descriptors and the two compare functions, with the compare functions
// themselves.
//
// Every compare function answers 0 for equal, 1 when the first argument ranks after the second,
// -1 otherwise; a null argument ranks before any other. Those without the _ptr suffix take the
// addresses of two values (or two objects); the _ptr ones take the two values carried in the
// pointers themselves. Uids are ordered as signed 32-bit integers, so those of 2^31 and above come
// before the smaller ones.
#pragma once

#include "kxMultiMap.h"

KX_TYPED_MAP(kxIntIntMap, kxMap)
KX_TYPED_MAP(kxStringStringMap, kxMap)
KX_TYPED_MAP(kxStringReferenceMap, kxMap)
KX_TYPED_MAP(kxIntReferenceMap, kxMap)
KX_TYPED_MAP(kxStringIntMap, kxMap)
KX_TYPED_MAP(kxStringUInt64Map, kxMap)
KX_TYPED_MAP(kxUidPtrMap, kxMap)
KX_TYPED_MAP(kxUidUInt64Map, kxMap)
KX_TYPED_MAP(kxStringStringMultiMap, kxMultiMap)

// Signed 32-bit integers at two addresses; never fail.
int kxIntIntMap_key_compare_func(const void* first, const void* second);
int kxIntIntMap_value_compare_func(const void* first, const void* second);
int kxIntReferenceMap_key_compare_func(const void* first, const void* second);
int kxStringIntMap_value_compare_func(const void* first, const void* second);
int kxUidPtrMap_key_compare_func(const void* first, const void* second);
int kxUidPtrMap_value_compare_func(const void* first, const void* second);
int kxUidUInt64Map_key_compare_func(const void* first, const void* second);

// Signed 32-bit integers carried in the two pointers; never fail.
int kxIntIntMap_key_compare_func_ptr(const void* first, const void* second);
int kxIntIntMap_value_compare_func_ptr(const void* first, const void* second);
int kxIntReferenceMap_key_compare_func_ptr(const void* first, const void* second);
int kxStringIntMap_value_compare_func_ptr(const void* first, const void* second);
int kxUidPtrMap_key_compare_func_ptr(const void* first, const void* second);
int kxUidUInt64Map_key_compare_func_ptr(const void* first, const void* second);

// Unsigned 64-bit integers at two addresses; never fail.
int kxStringUInt64Map_value_compare_func(const void* first, const void* second);
int kxUidUInt64Map_value_compare_func(const void* first, const void* second);

// Unsigned 64-bit integers carried in the two pointers (for stored pointers: their addresses);
// never fail.
int kxStringUInt64Map_value_compare_func_ptr(const void* first, const void* second);
int kxUidPtrMap_value_compare_func_ptr(const void* first, const void* second);
int kxUidUInt64Map_value_compare_func_ptr(const void* first, const void* second);

// Two objects by their class's isEqual, then isMajor (for strings: text order); never fail.
int kxStringStringMap_compare_func(const void* first, const void* second);
int kxStringReferenceMap_compare_func(const void* first, const void* second);
int kxIntReferenceMap_value_compare_func(const void* first, const void* second);
int kxStringIntMap_key_compare_func(const void* first, const void* second);
int kxStringUInt64Map_key_compare_func(const void* first, const void* second);
int kxStringStringMultiMap_compare_func(const void* first, const void* second);
