// Memory functions: the allocation wrappers every object and table uses, and a debug kit that
// tracks blocks and live objects for applications hunting leaks.
#pragma once

#include "kxTypes.h"

#ifdef KX_SANITIZE
#include <sanitizer/asan_interface.h>
#endif

// Record of one tracked block. Names longer than the fields are cut when recorded.
struct kxMemBlock {
  void* block;
  kxInt64 size;
  kxInt32 line;
  char file[512];
  char function[100];
  kxMemBlock* next;
  kxMemBlock* prev;
};

// Snapshot filled by kxm_getmemstatus.
struct kxMemStatus {
  kxInt64 nblocks;
  kxInt64 totalmem;
  kxMemBlock* first;
};

// Debug-kit counters; the kit is single-threaded, so they are plain integers.
extern kxInt32 m_nblocks;
extern kxInt32 m_totalmem;
extern kxInt32 alloc_called;
extern kxInt32 free_called;
extern kxInt32 m_nobjs;
extern kxInt32 m_totnobjs;

// Null for a negative size or when memory runs out; the caller owns the block (kxm_free).
void* kxm_alloc(kxInt32 size);

// Zero-filled; null for a negative argument or when memory runs out; the caller owns the block.
void* kxm_calloc(kxInt32 elementSize, kxInt32 count);

// Null for a negative size (the block is left untouched) or when memory runs out; the caller owns
// the returned block, which replaces the one passed in.
void* kxm_realloc(void* block, kxInt32 size);

// Like kxm_realloc, for a block that keeps growing by small steps: the block may get room beyond
// size, so that the next steps stay in place; only the first size bytes may be used. Null for a
// negative size or when memory runs out (the block is left untouched); the caller owns the result.
void* kxm_grow(void* block, kxInt32 size);

// The bytes the block can hold where it lies: the size last asked for it and whatever room the heap
// gave beyond (it rounds sizes up, and kxm_grow asks for more); 0 for null. Growing within it
// keeps the block's address and bytes without a reallocation, once kxm_claim has made the new
// bytes usable. A reallocation or kxm_grow of the block may change the answer.
kxInt32 kxm_room(const void* block);

// Makes the bytes from..to of the block, within kxm_room, usable in place. Only sanitizer builds
// have anything to do: they keep the bytes past the size asked poisoned, so that touching them
// before they are claimed is reported.
inline void kxm_claim([[maybe_unused]] void* block, [[maybe_unused]] kxInt32 from, [[maybe_unused]] kxInt32 to) {
#ifdef KX_SANITIZE
  ASAN_UNPOISON_MEMORY_REGION(static_cast<char*>(block) + from, static_cast<size_t>(to - from));
#endif
}

// Frees a block from the wrappers above; null is ignored.
void kxm_free(void* block);

// Tracked system malloc; null for a negative size or when memory runs out (nothing is counted);
// the caller owns the block and frees it with kxm_dbg_free.
void* kxm_dbg_alloc(kxInt32 size, const char* file, kxInt32 line, const char* function);

// Tracked, zero-filled system calloc; null for a negative argument, a product beyond 32 bits or
// when memory runs out; the caller owns the block and frees it with kxm_dbg_free.
void* kxm_dbg_calloc(kxInt32 elementSize, kxInt32 count, const char* file, kxInt32 line, const char* function);

// System realloc that keeps a tracked block's record in step; null for a negative size or when
// memory runs out, the old block then staying valid and recorded. The caller owns the result.
void* kxm_dbg_realloc(void* block, kxInt32 size);

// Frees a block from the debug allocators, dropping its record when tracked; null is ignored.
void kxm_dbg_free(void* block);

// An unlinked record (system malloc) for the block; null when memory runs out. The caller owns it
// and frees it with the system free.
kxMemBlock* kxm_allocblock(void* block, kxInt32 size, const char* file, kxInt32 line, const char* function);

// Tracks a block made elsewhere; a null block or negative size is not recorded.
void kxm_addblock(void* block, kxInt32 size, const char* file, kxInt32 line, const char* function);

// Stops tracking the block; false when it was not tracked. The block itself is not freed.
bool kxm_removeblock(void* block);

// Null when the block is not tracked; the record stays owned by the debug kit.
kxMemBlock* kxm_findblock(const void* block);

// Reports nothing; never fails.
void kxm_dumpblocks();

// The number of tracked blocks, or -1 for a null status; the records stay owned by the debug kit.
kxInt32 kxm_getmemstatus(kxMemStatus* status);

// Returns the object; a null object, or one whose record cannot be allocated, is not tracked.
// The object stays owned by the caller.
kxBaseClass* kxmem_addObject(kxBaseClass* object, const char* file, kxInt32 line);

// Null once the object's record is dropped; the object itself when it was not tracked.
kxBaseClass* kxmem_delObject(kxBaseClass* object);

// Prints the report of tracked objects to standard output.
void kxmem_dumpUnfreedObjects();
