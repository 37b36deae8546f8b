// What a benchmark reads of the heap: the blocks live on this thread's heap and the bytes they
// take (as the heap rounds them), so that the cost of the objects made between two readings can
// be printed per object.
#pragma once

#include <mimalloc.h>

#include <cstdio>

struct kxMemBenchLive {
  long long blocks = 0;
  long long bytes = 0;
};

inline kxMemBenchLive kxMemBench_live() {
  kxMemBenchLive live;
  mi_heap_visit_blocks(
      mi_heap_get_default(), false,
      [](const mi_heap_t*, const mi_heap_area_t* area, void*, size_t, void* arg) {
        auto* sum = static_cast<kxMemBenchLive*>(arg);
        sum->blocks += static_cast<long long>(area->used);
        sum->bytes += static_cast<long long>(area->used * area->full_block_size);
        return true;
      },
      &live);
  return live;
}

// Prints the bytes and blocks made since `before`, per item.
inline void kxMemBench_print(const char* what, const kxMemBenchLive& before, long long items) {
  kxMemBenchLive now = kxMemBench_live();
  std::printf("%-35s %9.1f bytes %6.2f allocations\n", what, double(now.bytes - before.bytes) / double(items),
              double(now.blocks - before.blocks) / double(items));
}
