// What a benchmark reads of the heap: the blocks live on this thread's heap and the bytes they
// take (as the heap rounds them), so that the cost of the objects made between two readings can
// be printed per object.
#pragma once

#include <mimalloc.h>

#include <cstdio>
#include <cstring>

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

// The process's resident memory now and at its peak, in MB, as /proc/self/status gives them. The
// heap's live bytes are printed beside them: the GL driver allocates from that heap too.
struct kxMemBenchResident {
  double now = 0;
  double peak = 0;
};

inline kxMemBenchResident kxMemBench_resident() {
  kxMemBenchResident r;
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return r;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) r.now = double(kb) / 1024;
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) r.peak = double(kb) / 1024;
  }
  std::fclose(status);
  return r;
}

inline void kxMemBench_printResident(const char* when) {
  kxMemBenchResident r = kxMemBench_resident();
  std::printf("process memory %-20s %7.1f MB (peak %.1f MB, heap %.1f MB)\n", when, r.now, r.peak,
              double(kxMemBench_live().bytes) / 1048576);
}
