/*
 * Tests the kxm memory wrappers, their debug bookkeeping and the object tracker's leak report. The
 * plain wrappers are checked for refusing negative sizes and for keeping contents through growth,
 * moves and shrinking. The debug calls keep a list of kxMemBlock records and the globals
 * m_nblocks, m_totalmem, alloc_called and free_called. Tests take a Counters snapshot first and
 * compare only the change they make, so blocks left tracked elsewhere do not matter.
 * kxmem_addObject and kxmem_delObject are checked against the exact text kxmem_dumpUnfreedObjects
 * prints.
 */
#include "kxm.h"

#include "kxBaseClass.h"
#include "kxClassRecord.h"
#include "kxTestFreshProcess.h"

#include <gtest/gtest.h>
#include <mimalloc.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The default member initialisers read the globals when a Counters is constructed, so a const
// local freezes their values at that point in the test.
struct Counters {
  kxInt32 nblocks = m_nblocks;
  kxInt32 totalmem = m_totalmem;
  kxInt32 allocs = alloc_called;
  kxInt32 frees = free_called;
};

// Builds one expected report line with snprintf into a 1024-byte buffer; longer output is cut at
// the buffer's end.
std::string fmt(const char* format, unsigned long long a, const char* b, int c, const char* d, unsigned long e) {
  char buf[1024];
  snprintf(buf, sizeof(buf), format, a, b, c, d, e);
  return buf;
}

// Reads m_nobjs and m_totnobjs when called, so the footer matches the report only if nothing is
// added or removed between this call and the dump.
std::string leakFooter(unsigned long listed) {
  char buf[256];
  snprintf(buf, sizeof(buf),
           "\n\t# Total Unfreed Objects: %lu, Allocated: %d, Total allocation: %d\n\n"
           "### END REFERENCED OBJECTS MEMORY LOG\n",
           listed, m_nobjs, m_totnobjs);
  return buf;
}

TEST(KxmWrappers, NegativeSizesFail) {
  void* block = kxm_alloc(8);
  ASSERT_NE(block, nullptr);
  struct Case {
    const char* what;
    void* result;
  };
  // Every call runs while the array is built, before any check; the last one hands the live 8-byte
  // block a refused size.
  const Case cases[] = {
      {"alloc -1", kxm_alloc(-1)},
      {"alloc min", kxm_alloc(INT32_MIN)},
      {"calloc negative element size", kxm_calloc(-4, 2)},
      {"calloc negative count", kxm_calloc(4, -2)},
      {"realloc null to -1", kxm_realloc(nullptr, -1)},
      {"realloc block to -1", kxm_realloc(block, -1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, nullptr) << c.what;
  }
  // A refused realloc leaves the block alive.
  memset(block, 0x5A, 8);
  kxm_free(block);
}

TEST(KxmWrappers, AllocCallocReallocFree) {
  // 8 elements of 10 bytes give 80 bytes, each of which must be zero.
  auto* bytes = static_cast<unsigned char*>(kxm_calloc(8, 10));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 80; ++i) {
    ASSERT_EQ(bytes[i], 0) << i;
  }
  memset(bytes, 7, 80);
  // Growing to 4000 keeps the first 80 bytes; index 79 is the last byte written.
  bytes = static_cast<unsigned char*>(kxm_realloc(bytes, 4000));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[79], 7);
  kxm_free(bytes);
  // Freeing null and freeing whatever a zero-size allocation returns must both return without
  // fault.
  kxm_free(nullptr);
  void* zero = kxm_alloc(0);
  kxm_free(zero);
}

namespace {

// Fills bytes [from, to) of a block with a pattern that depends on the block and the position.
void fillPattern(unsigned char* block, int from, int to, int seed) {
  // Byte i holds (i * 31 + seed) mod 256; for example i = 2 and seed 5 give 67. Each block gets
  // its own seed, so bytes carried into the wrong block fail the check.
  for (int i = from; i < to; ++i) block[i] = static_cast<unsigned char>(i * 31 + seed);
}

bool holdsPattern(const unsigned char* block, int size, int seed) {
  for (int i = 0; i < size; ++i) {
    if (block[i] != static_cast<unsigned char>(i * 31 + seed)) return false;
  }
  return true;
}

}  // namespace

// Blocks grown piece by piece past a few hundred KiB leave the heap for room where they grow in
// place; contents survive every move, shrinking, and more such blocks than there is room for.
TEST(KxmWrappers, BlocksGrownPieceByPieceKeepTheirBytes) {
  // 136 blocks grown in 12 steps of 16 KiB to 192 KiB hold 25.5 MiB in all.
  constexpr int kBlocks = 136;
  constexpr int kStep = 16 * 1024;
  constexpr int kSize = 192 * 1024;
  std::vector<unsigned char*> blocks(kBlocks, nullptr);
  for (int size = kStep; size <= kSize; size += kStep) {
    for (int b = 0; b < kBlocks; ++b) {
      // Every entry starts as null, so the first pass's realloc acts as a fresh allocation.
      auto* grown = static_cast<unsigned char*>(kxm_realloc(blocks[b], size));
      ASSERT_NE(grown, nullptr) << b << " " << size;
      blocks[b] = grown;
      // Only the 16 KiB just added is written, so the final check proves every earlier byte
      // survived each move.
      fillPattern(grown, size - kStep, size, b);
    }
  }
  for (int b = 0; b < kBlocks; ++b) EXPECT_TRUE(holdsPattern(blocks[b], kSize, b)) << b;
  // Each shrink must keep exactly the prefix it is cut to, down to a single byte.
  for (int size : {150 * 1024, 40 * 1024, 1}) {
    for (int b = 0; b < kBlocks; ++b) {
      blocks[b] = static_cast<unsigned char*>(kxm_realloc(blocks[b], size));
      ASSERT_NE(blocks[b], nullptr);
      EXPECT_TRUE(holdsPattern(blocks[b], size, b)) << b << " " << size;
    }
  }
  for (unsigned char* block : blocks) kxm_free(block);
}

// A heap that grows as a big model does moves to large pages, and the blocks stay good across the
// switch.
TEST(KxmWrappers, AHeapMovesToLargePagesOnceItGrows) {
#ifdef KX_SANITIZE
  GTEST_SKIP() << "sanitizer builds use the system allocator";
#endif
  // The body below runs only when kxTest_ranInFreshProcess returns false.
  if (kxTest_ranInFreshProcess()) return;
  // With the variable gone, large OS pages can be turned on only by the allocator's own decision,
  // not by the environment.
  unsetenv("MIMALLOC_LARGE_OS_PAGES");
  std::vector<void*> blocks;
  // 120 MiB in 96-byte blocks is 1,310,720 allocations, each fully written so its pages are
  // touched.
  for (size_t made = 0; made < (size_t{120} << 20); made += 96) {
    blocks.push_back(kxm_alloc(96));
    std::memset(blocks.back(), 0x5a, 96);
  }
  EXPECT_TRUE(mi_option_is_enabled(mi_option_large_os_pages));
  for (void* block : blocks) {
    ASSERT_EQ(static_cast<unsigned char*>(block)[95], 0x5a);
    kxm_free(block);
  }
}

// The room a block answers is at least the size asked; once claimed, all of it holds bytes that
// later growths keep, whether the block stays on the heap, moves, or grows in its slot.
TEST(KxmWrappers, RoomOfAGrowingBlockIsUsableOnceClaimed) {
  // A null block has no room.
  EXPECT_EQ(kxm_room(nullptr), 0);
  unsigned char* block = nullptr;
  int filled = 0;
  for (int size : {1, 24, 1000, 5000, 200 * 1024, 3 * 1024 * 1024, 40 * 1024, 100}) {
    // Sizes above what is filled go through kxm_grow and the rest through kxm_realloc. After the 3
    // MiB step, room is at least 3 MiB, so the 40 KiB and 100-byte steps shrink with realloc.
    block = static_cast<unsigned char*>(size > filled ? kxm_grow(block, size) : kxm_realloc(block, size));
    ASSERT_NE(block, nullptr) << size;
    // After a shrink only the first size bytes must survive; at 40 KiB, filled drops from the old
    // room to 40960.
    filled = std::min(filled, size);
    EXPECT_TRUE(holdsPattern(block, filled, 3)) << size;
    const int room = kxm_room(block);
    EXPECT_GE(room, size);
    // The block is claimed up to its room before bytes past the asked size are written.
    kxm_claim(block, size, room);
    fillPattern(block, filled, room, 3);
    filled = room;
  }
  kxm_free(block);
}

TEST(KxmDebug, FreeOfNullDoesNothing) {
  const Counters before;
  kxm_dbg_free(nullptr);
  EXPECT_EQ(free_called, before.frees);
  EXPECT_EQ(m_nblocks, before.nblocks);
}

TEST(KxmDebug, AllocReallocFreeKeepStatusInStep) {
  const Counters before;
  void* block = kxm_dbg_alloc(100, "alloc.cpp", 12, "grow");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(m_totalmem, before.totalmem + 100);
  // Resizing a tracked block updates its record: the list still holds one extra block, now 40
  // bytes long, at its head.
  block = kxm_dbg_realloc(block, 40);
  ASSERT_NE(block, nullptr);

  kxMemStatus status{};
  EXPECT_EQ(kxm_getmemstatus(&status), before.nblocks + 1);
  EXPECT_EQ(status.nblocks, before.nblocks + 1);
  EXPECT_EQ(status.totalmem, before.totalmem + 40);
  ASSERT_NE(status.first, nullptr);
  EXPECT_EQ(status.first->block, block);
  EXPECT_EQ(status.first->size, 40);

  kxm_dbg_free(block);
  EXPECT_EQ(kxm_getmemstatus(&status), before.nblocks);
  EXPECT_EQ(status.totalmem, before.totalmem);
  // The realloc does not count as an allocation, so alloc_called rose by one only.
  EXPECT_EQ(alloc_called, before.allocs + 1);
  EXPECT_EQ(free_called, before.frees + 1);
}

TEST(KxmDebug, CallocAddsProductAndZeroFills) {
  const Counters before;
  // m_totalmem grows by the product of the count and the element size, 8 × 10 = 80.
  auto* bytes = static_cast<unsigned char*>(kxm_dbg_calloc(8, 10, "c.cpp", 3, "f"));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(m_totalmem, before.totalmem + 80);
  for (int i = 0; i < 80; ++i) {
    ASSERT_EQ(bytes[i], 0) << i;
  }
  kxm_dbg_free(bytes);
  EXPECT_EQ(m_totalmem, before.totalmem);
}

TEST(KxmDebug, RefusedRequestsCountNothing) {
  const Counters before;
  void* block = kxm_dbg_alloc(16, "r.cpp", 1, "f");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(kxm_dbg_alloc(-1, "r.cpp", 1, "f"), nullptr);
  EXPECT_EQ(kxm_dbg_calloc(-1, 4, "r.cpp", 1, "f"), nullptr);
  EXPECT_EQ(kxm_dbg_calloc(4, -1, "r.cpp", 1, "f"), nullptr);
  // INT32_MAX × 2 does not fit in 32 bits; the request is refused rather than wrapped to a small
  // size.
  EXPECT_EQ(kxm_dbg_calloc(INT32_MAX, 2, "r.cpp", 1, "f"), nullptr);
  EXPECT_EQ(kxm_dbg_realloc(block, -1), nullptr);
  // None of the refused calls touched the block count, the byte total or the allocation count.
  EXPECT_EQ(m_nblocks, before.nblocks + 1);
  EXPECT_EQ(m_totalmem, before.totalmem + 16);
  EXPECT_EQ(alloc_called, before.allocs + 1);
  kxm_dbg_free(block);
}

TEST(KxmDebug, ReallocToZeroKeepsBlockTracked) {
  const Counters before;
  void* block = kxm_dbg_alloc(10, "z.cpp", 1, "f");
  // Resizing to zero returns a non-null block that stays listed with size 0, so the byte total
  // falls back to its value before the test.
  block = kxm_dbg_realloc(block, 0);
  ASSERT_NE(block, nullptr);
  ASSERT_NE(kxm_findblock(block), nullptr);
  EXPECT_EQ(m_totalmem, before.totalmem);
  kxm_dbg_free(block);
  EXPECT_EQ(m_nblocks, before.nblocks);
}

TEST(KxmDebug, UntrackedBlocksAreOnlyResizedAndFreed) {
  const Counters before;
  // A block the debug list never recorded is resized without being added. Freeing it counts a free
  // but leaves the block count alone.
  void* block = kxm_dbg_realloc(malloc(4), 64);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(kxm_findblock(block), nullptr);
  EXPECT_EQ(m_totalmem, before.totalmem);
  kxm_dbg_free(block);
  EXPECT_EQ(free_called, before.frees + 1);
  EXPECT_EQ(m_nblocks, before.nblocks);
}

TEST(KxmBlocks, AddFindRemoveNewestFirst) {
  const Counters before;
  char a[4];
  char b[4];
  // kxm_addblock records caller-owned storage without allocating. The null pointer and the
  // negative size below are not recorded, so the byte total grows by 4 + 6 = 10.
  kxm_addblock(a, 4, "a.cpp", 10, "fa");
  kxm_addblock(b, 6, "b.cpp", 20, "fb");
  kxm_addblock(nullptr, 8, "n.cpp", 1, "f");
  kxm_addblock(a + 1, -8, "n.cpp", 1, "f");
  EXPECT_EQ(m_nblocks, before.nblocks + 2);
  EXPECT_EQ(m_totalmem, before.totalmem + 10);
  EXPECT_EQ(alloc_called, before.allocs);

  kxMemStatus status{};
  kxm_getmemstatus(&status);
  ASSERT_NE(status.first, nullptr);
  ASSERT_NE(status.first->next, nullptr);
  // The list holds the newest record first.
  EXPECT_EQ(status.first->block, b);
  EXPECT_EQ(status.first->next->block, a);

  const kxMemBlock* rec = kxm_findblock(a);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->size, 4);
  EXPECT_EQ(rec->line, 10);
  EXPECT_STREQ(rec->file, "a.cpp");
  EXPECT_STREQ(rec->function, "fa");

  // Removal succeeds once; a second removal of the same address finds nothing.
  EXPECT_TRUE(kxm_removeblock(a));
  EXPECT_FALSE(kxm_removeblock(a));
  EXPECT_EQ(kxm_findblock(a), nullptr);
  EXPECT_TRUE(kxm_removeblock(b));
  EXPECT_EQ(m_nblocks, before.nblocks);
  EXPECT_EQ(m_totalmem, before.totalmem);
}

TEST(KxmBlocks, NamesAreCutWhenRecorded) {
  const std::string file(600, 'f');
  const std::string function(200, 'g');
  struct Case {
    const char* file;
    const char* function;
    size_t fileLen;
    size_t functionLen;
  };
  // Recorded file names are cut to 511 characters and function names to 99; a null name is stored
  // as an empty string.
  const Case cases[] = {
      {file.c_str(), function.c_str(), 511, 99},
      {"short.cpp", "fn", 9, 2},
      {nullptr, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    // kxm_allocblock returns an unlinked record (next is null) that the caller frees with free.
    kxMemBlock* rec = kxm_allocblock(nullptr, 1, c.file, 5, c.function);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(strlen(rec->file), c.fileLen);
    EXPECT_EQ(strlen(rec->function), c.functionLen);
    if (c.file != nullptr) {
      EXPECT_EQ(std::string(c.file, c.fileLen), rec->file);
    }
    EXPECT_EQ(rec->next, nullptr);
    free(rec);
  }
}

TEST(KxmBlocks, StatusOfNullAndSilentDump) {
  // A null status pointer returns -1.
  EXPECT_EQ(kxm_getmemstatus(nullptr), -1);
  char a[1];
  kxm_addblock(a, 1, "d.cpp", 1, "f");
  testing::internal::CaptureStdout();
  // The dump prints nothing on standard output even with a block tracked.
  kxm_dumpblocks();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  kxm_removeblock(a);
}

TEST(KxmemObjects, LeakReportWithNothingTracked) {
  testing::internal::CaptureStdout();
  kxmem_dumpUnfreedObjects();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "### BEGIN REFERENCED OBJECTS MEMORY LOG\n\n# All objects freed\n" + leakFooter(0));
  // The footer's Allocated count is m_nobjs, so it must be zero when no objects are tracked.
  EXPECT_NE(out.find("Total Unfreed Objects: 0, Allocated: 0,"), std::string::npos);
}

TEST(KxmemObjects, LeakReportListsTrackedObjectsNewestFirst) {
  // The first object names a class record and holds 2 references. The second has no class record,
  // which the report prints as "(null)" with count 0.
  kxClassRecord record{};
  record.name = "kxLeaky";
  kxBaseClass first{};
  first.classRecord = &record;
  first.refCount = 2;
  kxBaseClass second{};
  const std::string longFile(600, 'p');
  const kxInt32 total = m_totnobjs;

  // kxmem_addObject returns the object it was given. A null object returns null and is not
  // counted. The 600-character file name appears cut to 511 in the report.
  EXPECT_EQ(kxmem_addObject(&first, longFile.c_str(), 17), &first);
  EXPECT_EQ(kxmem_addObject(&second, "two.cpp", 42), &second);
  EXPECT_EQ(kxmem_addObject(nullptr, "none.cpp", 1), nullptr);
  EXPECT_EQ(m_nobjs, 2);
  // m_totnobjs counts every object ever added, while m_nobjs counts those still tracked.
  EXPECT_EQ(m_totnobjs, total + 2);

  const char* line = "\t# Unfreed object: %llX - Class: %s, RefCnt: %d, File: %s, Line: %lu\n";
  const std::string expected =
      "### BEGIN REFERENCED OBJECTS MEMORY LOG\n\n# FOUND UNFREED OBJECTS:\n" +
      fmt(line, reinterpret_cast<uintptr_t>(&second), "(null)", 0, "two.cpp", 42) +
      fmt(line, reinterpret_cast<uintptr_t>(&first), "kxLeaky", 2, longFile.substr(0, 511).c_str(), 17) + leakFooter(2);
  testing::internal::CaptureStdout();
  kxmem_dumpUnfreedObjects();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);

  // kxmem_delObject returns null when it removes the object, and the pointer itself when the
  // object is not tracked; m_totnobjs does not fall.
  EXPECT_EQ(kxmem_delObject(&first), nullptr);
  EXPECT_EQ(kxmem_delObject(&first), &first);
  EXPECT_EQ(kxmem_delObject(&second), nullptr);
  EXPECT_EQ(m_nobjs, 0);
  EXPECT_EQ(m_totnobjs, total + 2);
}

}  // namespace
