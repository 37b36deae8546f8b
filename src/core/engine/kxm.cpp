#include "kxm.h"

#include "kxBaseClass.h"
#include "kxClassRecord.h"

#include <mimalloc.h>

namespace {
// Sanitizer builds route the wrappers to the system allocator, whose blocks AddressSanitizer
// tracks, so leaks and overruns of engine memory are reported.
#ifdef KX_SANITIZE
constexpr bool useSystemAllocator = true;
#else
constexpr bool useSystemAllocator = false;
#endif

void* rawMalloc(size_t size) { return useSystemAllocator ? malloc(size) : mi_malloc(size); }
void* rawCalloc(size_t count, size_t size) { return useSystemAllocator ? calloc(count, size) : mi_calloc(count, size); }
// A zero size keeps a live block, as mimalloc does, instead of freeing it as the C library may.
void* rawRealloc(void* block, size_t size) {
  if (size == 0) size = 1;
  return useSystemAllocator ? realloc(block, size) : mi_realloc(block, size);
}
void rawFree(void* block) { useSystemAllocator ? free(block) : mi_free(block); }
}  // namespace

#include <cstdio>
#include <cstdlib>
#include <cstring>

kxInt32 m_nblocks = 0;
kxInt32 m_totalmem = 0;
kxInt32 alloc_called = 0;
kxInt32 free_called = 0;
kxInt32 m_nobjs = 0;
kxInt32 m_totnobjs = 0;

namespace {

// Record of one tracked object.
struct kxMemObject {
  kxBaseClass* object;
  kxInt32 line;
  char file[512];
  kxMemObject* next;
  kxMemObject* prev;
};

kxMemBlock* m_head = nullptr;
kxMemObject* m_objshead = nullptr;

template <size_t N>
void kxm_copyCut(char (&dst)[N], const char* src) {
  const size_t len = src != nullptr ? strnlen(src, N - 1) : 0;
  if (len > 0) {
    memcpy(dst, src, len);
  }
  dst[len] = '\0';
}

// The counter is 32 bits wide; wrapping arithmetic keeps it defined and lets later subtractions
// undo earlier additions exactly.
void kxm_addTotal(kxInt64 delta) {
  m_totalmem = static_cast<kxInt32>(static_cast<kxUInt32>(m_totalmem) + static_cast<kxUInt32>(delta));
}

// Both lists are doubly linked, newest first.
template <class Record>
void kxm_prepend(Record*& head, Record* rec) {
  rec->prev = nullptr;
  rec->next = head;
  if (head != nullptr) {
    head->prev = rec;
  }
  head = rec;
}

template <class Record>
void kxm_unlink(Record*& head, Record* rec) {
  if (rec->prev != nullptr) {
    rec->prev->next = rec->next;
  } else {
    head = rec->next;
  }
  if (rec->next != nullptr) {
    rec->next->prev = rec->prev;
  }
  free(rec);
}

void kxm_linkBlock(kxMemBlock* rec) {
  kxm_prepend(m_head, rec);
  ++m_nblocks;
  kxm_addTotal(rec->size);
}

void kxm_unlinkBlock(kxMemBlock* rec) {
  --m_nblocks;
  kxm_addTotal(-rec->size);
  kxm_unlink(m_head, rec);
}

// Links a record for a block just allocated by the debug kit; without a record the block cannot
// be tracked, so it is given back and the allocation fails.
void* kxm_trackNew(void* block, kxInt32 size, const char* file, kxInt32 line, const char* function) {
  if (block == nullptr) {
    return nullptr;
  }
  kxMemBlock* rec = kxm_allocblock(block, size, file, line, function);
  if (rec == nullptr) {
    free(block);
    return nullptr;
  }
  kxm_linkBlock(rec);
  ++alloc_called;
  return block;
}

template <class Record, class Target>
Record* kxm_find(Record* head, Target* Record::*field, const void* address) {
  while (head != nullptr && head->*field != address) {
    head = head->next;
  }
  return head;
}

const char* kxm_className(const kxBaseClass* object) {
  const kxClassRecord* cls = object->classRecord;
  return cls != nullptr && cls->name != nullptr ? cls->name : "(null)";
}

// Prints every tracked object and returns how many were listed.
unsigned long kxm_printObjects() {
  unsigned long listed = 0;
  for (const kxMemObject* rec = m_objshead; rec != nullptr; rec = rec->next) {
    printf("\t# Unfreed object: %llX - Class: %s, RefCnt: %d, File: %s, Line: %lu\n",
           static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(rec->object)), kxm_className(rec->object),
           static_cast<int>(rec->object->refCount), rec->file, static_cast<unsigned long>(rec->line));
    ++listed;
  }
  return listed;
}

}  // namespace

void* kxm_alloc(kxInt32 size) { return size < 0 ? nullptr : rawMalloc(static_cast<size_t>(size)); }

void* kxm_calloc(kxInt32 elementSize, kxInt32 count) {
  if (elementSize < 0 || count < 0) {
    return nullptr;
  }
  return rawCalloc(static_cast<size_t>(count), static_cast<size_t>(elementSize));
}

void* kxm_realloc(void* block, kxInt32 size) {
  return size < 0 ? nullptr : rawRealloc(block, static_cast<size_t>(size));
}

void kxm_free(void* block) { rawFree(block); }

void* kxm_dbg_alloc(kxInt32 size, const char* file, kxInt32 line, const char* function) {
  if (size < 0) {
    return nullptr;
  }
  return kxm_trackNew(malloc(static_cast<size_t>(size)), size, file, line, function);
}

void* kxm_dbg_calloc(kxInt32 elementSize, kxInt32 count, const char* file, kxInt32 line, const char* function) {
  if (elementSize < 0 || count < 0) {
    return nullptr;
  }
  const kxInt64 total = static_cast<kxInt64>(elementSize) * count;
  if (total > INT32_MAX) {
    return nullptr;
  }
  void* block = calloc(static_cast<size_t>(count), static_cast<size_t>(elementSize));
  return kxm_trackNew(block, static_cast<kxInt32>(total), file, line, function);
}

void* kxm_dbg_realloc(void* block, kxInt32 size) {
  if (size < 0) {
    return nullptr;
  }
  kxMemBlock* rec = kxm_findblock(block);
  // realloc to 0 may free the block and return null; asking for one byte keeps every outcome
  // unambiguous.
  void* moved = realloc(block, size > 0 ? static_cast<size_t>(size) : 1);
  if (moved == nullptr || rec == nullptr) {
    return moved;
  }
  kxm_addTotal(static_cast<kxInt64>(size) - rec->size);
  rec->block = moved;
  rec->size = size;
  return moved;
}

void kxm_dbg_free(void* block) {
  if (block == nullptr) {
    return;
  }
  ++free_called;
  kxm_removeblock(block);
  free(block);
}

kxMemBlock* kxm_allocblock(void* block, kxInt32 size, const char* file, kxInt32 line, const char* function) {
  auto* rec = static_cast<kxMemBlock*>(malloc(sizeof(kxMemBlock)));
  if (rec == nullptr) {
    return nullptr;
  }
  rec->block = block;
  rec->size = size;
  rec->line = line;
  kxm_copyCut(rec->file, file);
  kxm_copyCut(rec->function, function);
  rec->next = nullptr;
  rec->prev = nullptr;
  return rec;
}

void kxm_addblock(void* block, kxInt32 size, const char* file, kxInt32 line, const char* function) {
  if (block == nullptr || size < 0) {
    return;
  }
  kxMemBlock* rec = kxm_allocblock(block, size, file, line, function);
  if (rec != nullptr) {
    kxm_linkBlock(rec);
  }
}

bool kxm_removeblock(void* block) {
  kxMemBlock* rec = kxm_findblock(block);
  if (rec == nullptr) {
    return false;
  }
  kxm_unlinkBlock(rec);
  return true;
}

kxMemBlock* kxm_findblock(const void* block) { return kxm_find(m_head, &kxMemBlock::block, block); }

// Part of the debug kit's interface for applications; by design it reports nothing, so walking
// the list would have no effect.
void kxm_dumpblocks() {}

kxInt32 kxm_getmemstatus(kxMemStatus* status) {
  if (status == nullptr) {
    return -1;
  }
  status->nblocks = m_nblocks;
  status->totalmem = m_totalmem;
  status->first = m_head;
  return m_nblocks;
}

kxBaseClass* kxmem_addObject(kxBaseClass* object, const char* file, kxInt32 line) {
  if (object == nullptr) {
    return nullptr;
  }
  auto* rec = static_cast<kxMemObject*>(malloc(sizeof(kxMemObject)));
  if (rec == nullptr) {
    return object;
  }
  rec->object = object;
  rec->line = line;
  kxm_copyCut(rec->file, file);
  kxm_prepend(m_objshead, rec);
  ++m_nobjs;
  ++m_totnobjs;
  return object;
}

kxBaseClass* kxmem_delObject(kxBaseClass* object) {
  kxMemObject* rec = kxm_find(m_objshead, &kxMemObject::object, object);
  if (rec == nullptr) {
    return object;
  }
  kxm_unlink(m_objshead, rec);
  --m_nobjs;
  return nullptr;
}

void kxmem_dumpUnfreedObjects() {
  puts("### BEGIN REFERENCED OBJECTS MEMORY LOG");
  unsigned long listed = 0;
  if (m_objshead != nullptr) {
    printf("\n# FOUND UNFREED OBJECTS:\n");
    listed = kxm_printObjects();
  } else {
    puts("");
    puts("# All objects freed");
  }
  puts("");
  printf("\t# Total Unfreed Objects: %lu, Allocated: %d, Total allocation: %d\n\n", listed, m_nobjs, m_totnobjs);
  printf("### END REFERENCED OBJECTS MEMORY LOG\n");
  fflush(stdout);
}
