// Spans of an object that a copy of it must not read: state that another thread may be writing
// while the object is copied (a worker thread's running flag, the bookkeeping of an emission under
// way on the worker). A class's clone declares its span for as long as its call lasts; the byte
// copy that every clone chain ends in (kxBaseClass's) leaves out the spans declared inside its
// source and gives the copy zero bytes there, for the clones up the chain to set afresh. A
// declaration holds on the declaring thread only.
#pragma once

#include <cstddef>

class kxCloneUnread {
 public:
  // The bytes [begin, end) of the object being copied.
  kxCloneUnread(const void* begin, const void* end);
  ~kxCloneUnread();
  kxCloneUnread(const kxCloneUnread&) = delete;
  kxCloneUnread& operator=(const kxCloneUnread&) = delete;

  // Copies size bytes of source into destination, but for the spans declared on this thread that
  // lie inside the source, which the destination gets as zero bytes.
  static void copy(void* destination, const void* source, std::size_t size);

 private:
  const char* begin_;
  const char* end_;
  const kxCloneUnread* outer_;
};
