#include "kxm.h"

#include "kxBaseClass.h"
#include "kxClassRecord.h"

#include <mimalloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#ifdef KX_SANITIZE
#include <malloc.h>
#endif

namespace {
// Sanitizer builds route the wrappers to the system allocator, whose blocks AddressSanitizer
// tracks, so leaks and overruns of engine memory are reported.
#ifdef KX_SANITIZE
constexpr bool useSystemAllocator = true;
#else
constexpr bool useSystemAllocator = false;
#endif

// Freed pages stay with the heap for a second (mimalloc gives them back after 25 ms by default):
// a document is often released and made again at once (an open, an undo), and pages that went
// back to the system cost far more to fault in anew than to reuse. The environment variable
// MIMALLOC_DECOMMIT_DELAY still decides when set.
//
// Once the heap grows past its first segment (a big model, table or document), its new segments
// are backed by 2 MiB pages: filling a fresh 4 KiB page costs a fault each, and faults then take
// most of the time spent making many small objects. The first segment, made before the check can
// run, keeps ordinary pages, so a small program's resident memory stays what it touches.
// MIMALLOC_LARGE_OS_PAGES still decides when set. mimalloc calls the check on its slow paths; it
// reads the heap's size only now and then, and turns itself off once the pages are switched.
constexpr size_t kxLargePagesFrom = 16 * 1024 * 1024;
constexpr unsigned long long kxLargePagesEvery = 64;

void switchToLargePages(bool, unsigned long long heartbeat, void*) {
  if (heartbeat % kxLargePagesEvery != 0) return;
  size_t committed = 0;
  mi_process_info(nullptr, nullptr, nullptr, nullptr, nullptr, &committed, nullptr, nullptr);
  if (committed < kxLargePagesFrom) return;
  mi_option_set(mi_option_large_os_pages, 1);
  mi_register_deferred_free(nullptr, nullptr);
}

const bool kxHeapTuned = [] {
  if (useSystemAllocator) return true;
  mi_option_set_default(mi_option_decommit_delay, 1000);
  if (!std::getenv("MIMALLOC_LARGE_OS_PAGES")) mi_register_deferred_free(&switchToLargePages, nullptr);
  return true;
}();

void* rawMalloc(size_t size) { return useSystemAllocator ? malloc(size) : mi_malloc(size); }
void* rawCalloc(size_t count, size_t size) { return useSystemAllocator ? calloc(count, size) : mi_calloc(count, size); }
#ifdef KX_SANITIZE
// The sanitizer's realloc moves every block, so a block grown one piece at a time would be copied
// whole at each piece. A growing block takes half its size again as room (malloc_usable_size
// answers the size asked, room included); the room is poisoned, so a touch past the block's size
// is still reported, and later growth uses it in place.
void* reallocWithRoom(void* block, size_t size) {
  size_t held = block ? malloc_usable_size(block) : 0;
  if (size <= held && size >= held / 2) {
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + size, held - size);
    return block;
  }
  size_t room = size > held && held > 0 ? std::max(size, held + held / 2) : size;
  auto* moved = static_cast<char*>(realloc(block, room));
  if (moved) ASAN_POISON_MEMORY_REGION(moved + size, room - size);
  return moved;
}
#endif

// A zero size keeps a live block, as mimalloc does, instead of freeing it as the C library may.
void* rawRealloc(void* block, size_t size) {
  if (size == 0) size = 1;
#ifdef KX_SANITIZE
  return reallocWithRoom(block, size);
#else
  return mi_realloc(block, size);
#endif
}
void rawFree(void* block) { useSystemAllocator ? free(block) : mi_free(block); }

// What the heap holds for a block: for the system allocator of sanitizer builds, the size last
// given to realloc, whose bytes past the size asked stay poisoned until claimed.
size_t rawUsable(const void* block) {
#ifdef KX_SANITIZE
  return malloc_usable_size(const_cast<void*>(block));
#else
  return mi_usable_size(block);
#endif
}

// Blocks grown one piece at a time (arrays keep no spare capacity) would be copied again and
// again once the heap rounds their sizes coarsely. So a block that reallocation grows past
// kxGrowInPlaceFrom moves once into a slot of reserved address space, where every later growth
// happens in place: the slot's pages are made usable ahead of the block and backed by the system
// only when touched, so the memory used stays that of the block. A block is below 2^31 bytes,
// so a slot of 2 GiB holds any. Freeing the block, or shrinking it below half the threshold,
// gives the slot back. Touched pages are kept for the next block (up to kxRetainBytes in the free
// slots together, and up to kxRetainBytes behind a block that shrank), since faulting pages in
// anew costs more than copying them. Sanitizer builds keep every block on the system allocator.
constexpr size_t kxGrowInPlaceFrom = 128 * 1024;
constexpr size_t kxCommitStep = 64 * 1024;
constexpr size_t kxRetainBytes = 32 * 1024 * 1024;
constexpr size_t kxSlotBytes = size_t{1} << 31;
constexpr size_t kxSlotCount = 128;

struct kxGrowthRegion {
  char* start = nullptr;
  std::mutex lock;
  size_t freeSlots[kxSlotCount] = {};
  // Written under the lock; read without it to skip the lock when no slot is free.
  std::atomic<size_t> freeCount{0};
  // Usable bytes kept by the free slots.
  size_t retained = 0;
  // Usable bytes of each slot; a slot in use is read and written only by its block's thread.
  size_t usable[kxSlotCount] = {};
};

kxGrowthRegion kxRegion;

// Where the region begins, 0 until it is reserved: freeing tests every block against it.
std::atomic<uintptr_t> kxRegionStart{0};

// Reserves the region on first use; false when the address space cannot be reserved.
bool reserveRegion() {
  static const bool reserved = [] {
    void* start = mmap(nullptr, kxSlotBytes * kxSlotCount, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                       -1, 0);
    if (start == MAP_FAILED) return false;
    kxRegion.start = static_cast<char*>(start);
    for (size_t i = 0; i < kxSlotCount; ++i) kxRegion.freeSlots[i] = kxSlotCount - 1 - i;
    kxRegion.freeCount = kxSlotCount;
    kxRegionStart.store(reinterpret_cast<uintptr_t>(start), std::memory_order_release);
    return true;
  }();
  return reserved;
}

bool inRegion(const void* block) {
  uintptr_t start = kxRegionStart.load(std::memory_order_acquire);
  return start != 0 && reinterpret_cast<uintptr_t>(block) - start < kxSlotBytes * kxSlotCount;
}

size_t& usableOf(kxGrowthRegion* region, const char* slot) {
  return region->usable[static_cast<size_t>(slot - region->start) / kxSlotBytes];
}

// Makes the slot usable up to at least size bytes, a step ahead; false when the system refuses.
bool makeUsable(kxGrowthRegion* region, char* slot, size_t size) {
  size_t& usable = usableOf(region, slot);
  if (size <= usable) return true;
  size_t want = std::min(kxSlotBytes, (size + size / 4 + kxCommitStep - 1) / kxCommitStep * kxCommitStep);
  if (mprotect(slot + usable, want - usable, PROT_READ | PROT_WRITE) != 0) return false;
  usable = want;
  return true;
}

// Gives the slot's bytes from `keep` on back to the system, unusable again.
void trim(kxGrowthRegion* region, char* slot, size_t keep) {
  size_t& usable = usableOf(region, slot);
  keep = (keep + kxCommitStep - 1) / kxCommitStep * kxCommitStep;
  if (usable <= keep) return;
  if (mmap(slot + keep, usable - keep, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0) ==
      MAP_FAILED) {
    madvise(slot + keep, usable - keep, MADV_DONTNEED);
    return;
  }
  usable = keep;
}

char* takeSlot(kxGrowthRegion* region) {
  std::lock_guard<std::mutex> guard(region->lock);
  size_t left = region->freeCount.load(std::memory_order_relaxed);
  if (left == 0) return nullptr;
  region->freeCount.store(left - 1, std::memory_order_relaxed);
  char* slot = region->start + region->freeSlots[left - 1] * kxSlotBytes;
  region->retained -= usableOf(region, slot);
  return slot;
}

void releaseSlot(kxGrowthRegion* region, char* slot) {
  std::lock_guard<std::mutex> guard(region->lock);
  if (region->retained + usableOf(region, slot) > kxRetainBytes) trim(region, slot, 0);
  region->retained += usableOf(region, slot);
  size_t left = region->freeCount.load(std::memory_order_relaxed);
  region->freeSlots[left] = static_cast<size_t>(slot - region->start) / kxSlotBytes;
  region->freeCount.store(left + 1, std::memory_order_relaxed);
}

// A free slot usable up to size bytes; null when none is free or the system refuses.
char* slotFor(size_t size) {
  if (useSystemAllocator || !reserveRegion() || kxRegion.freeCount.load(std::memory_order_relaxed) == 0) {
    return nullptr;
  }
  kxGrowthRegion* region = &kxRegion;
  char* slot = takeSlot(region);
  if (slot && !makeUsable(region, slot, size)) {
    releaseSlot(region, slot);
    return nullptr;
  }
  return slot;
}

// A heap block that must move to grow to size goes to a slot instead; null when it stays. A new
// block of that size starts in a slot, whose pages a previous block may have touched already.
void* moveIntoSlot(void* block, size_t size) {
  if (size < kxGrowInPlaceFrom) return nullptr;
  if (!block) return slotFor(size);
  size_t held = useSystemAllocator ? 0 : mi_usable_size(block);
  char* slot = size > held ? slotFor(size) : nullptr;
  if (!slot) return nullptr;
  std::memcpy(slot, block, held);
  rawFree(block);
  return slot;
}

// Resizes a block that lives in a slot: in place, or back to the heap once it is small.
void* reallocInSlot(void* block, size_t size) {
  kxGrowthRegion* region = &kxRegion;
  auto* slot = static_cast<char*>(block);
  if (size < kxGrowInPlaceFrom / 2) {
    void* small = rawMalloc(size);
    if (!small) return nullptr;
    std::memcpy(small, slot, size);
    releaseSlot(region, slot);
    return small;
  }
  if (!makeUsable(region, slot, size)) return nullptr;
  if (usableOf(region, slot) > size + kxRetainBytes) trim(region, slot, size);
  return slot;
}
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
  if (size < 0) return nullptr;
  if (inRegion(block)) {
    auto bytes = static_cast<size_t>(size);
    size_t usable = usableOf(&kxRegion, static_cast<char*>(block));
    bool fits = bytes <= usable && bytes >= kxGrowInPlaceFrom / 2 && usable <= bytes + kxRetainBytes;
    return fits ? block : reallocInSlot(block, bytes);
  }
  if (void* moved = moveIntoSlot(block, static_cast<size_t>(size))) return moved;
  return rawRealloc(block, static_cast<size_t>(size));
}

// The room given is half the block again, as a doubling string would keep on average. Blocks that
// reach the slot threshold grow in place anyway, and sanitizer builds stay exact.
void* kxm_grow(void* block, kxInt32 size) {
  if (size < 0) return nullptr;
  auto bytes = static_cast<size_t>(size);
  if (useSystemAllocator || !block || bytes >= kxGrowInPlaceFrom || inRegion(block)) return kxm_realloc(block, size);
  size_t held = mi_usable_size(block);
  if (bytes <= held) return block;
  return rawRealloc(block, std::min(std::max(bytes, held + held / 2), kxGrowInPlaceFrom - 1));
}

kxInt32 kxm_room(const void* block) {
  if (!block) return 0;
  size_t room = inRegion(block) ? usableOf(&kxRegion, static_cast<const char*>(block)) : rawUsable(block);
  return static_cast<kxInt32>(std::min<size_t>(room, INT32_MAX));
}

void kxm_free(void* block) {
  if (inRegion(block)) {
    releaseSlot(&kxRegion, static_cast<char*>(block));
  } else {
    rawFree(block);
  }
}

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
