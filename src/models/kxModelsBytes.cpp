#include "kxModelsBytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "kxBaseIO.h"
#include "kxBuffer.h"
#include "kxNamedFile.h"
#include "kxObjectStream.h"
#include "kxSaveBeside.h"

namespace {

// Reads of unknown extent are refused beyond this size.
constexpr kxInt64 kxUnknownExtentLimit = kxInt64{64} << 20;
// A memory stream never grows by less than this.
constexpr kxInt64 kxSmallestGrowth = 4096;
// The memory device marks its end with one byte after the data.
constexpr kxByte kxEndMarker = 0xFF;

// The memory streams alive on this thread, which reserve may grow.
thread_local std::vector<kxModelsMemory*> liveMemories;

// Arrays smaller than this are not worth keeping for the next block.
constexpr kxInt32 kxSpareFrom = 1 << 20;

// The array of the last large block this thread wrote or read, kept for the next one: a document
// is written again and again at much the same size (saves, undo steps), and its pages, once the
// system has given them, are what a large write costs least. Released with the thread.
class SpareBytes {
 public:
  ~SpareBytes() { kxOOP_release(bytes_); }
  // The spare array when it holds at least count bytes, now the caller's; else null.
  kxByteArray* take(kxInt64 count) {
    if (!bytes_ || bytes_->count - 1 < count) return nullptr;
    return std::exchange(bytes_, nullptr);
  }
  // Keeps a large array that nobody else holds, the caller's reference with it, in place of the
  // older one; releases any other.
  void give(kxByteArray* bytes) {
    if (bytes && bytes->refCount == 0 && bytes->count > kxSpareFrom) std::swap(bytes, bytes_);
    kxOOP_release(bytes);
  }

 private:
  kxByteArray* bytes_ = nullptr;
};
thread_local SpareBytes spareBytes;

// Asks the system for the pages of a block about to be filled whole, in one call: a block of
// fresh memory otherwise faults its pages in one at a time as they are written, which costs more
// than the writing. Only a hint: nothing happens where the system cannot do it.
void prefault(void* data, kxInt64 length) {
#ifdef MADV_POPULATE_WRITE
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  auto first = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
  auto last = (reinterpret_cast<std::uintptr_t>(data) + static_cast<std::uintptr_t>(length)) / page * page;
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)length;
#endif
}

// Sets the array to hold length data bytes and the end marker behind them. The bytes are not
// cleared: they are written (or read from a file) before they count.
bool resizeData(kxByteArray* bytes, kxInt64 length) {
  if (length < 0 || length >= INT32_MAX) return false;
  if (!kxArray_growTo(bytes, static_cast<kxInt32>(length + 1))) return false;
  static_cast<kxByte*>(kxArray_getData(bytes))[length] = kxEndMarker;
  return true;
}

// The stream's device when it is a plain memory buffer, open over a live array; null otherwise.
kxBuffer* plainBuffer(kxDataStream* stream) {
  kxBaseIO* device = stream ? kxBaseStream_device(stream) : nullptr;
  return device && kxBuffer_plainArray(device) ? static_cast<kxBuffer*>(device) : nullptr;
}

}  // namespace

bool kxModelsBytes_fits(kxDataStream* stream, kxInt64 count) {
  if (count < 0) return false;
  kxInt64 remaining = kxObjectStream_remaining(stream);
  return remaining < 0 ? count <= kxUnknownExtentLimit : count <= remaining;
}

bool kxModelsBytes_read(kxDataStream* stream, void* destination, kxInt64 count) {
  if (count == 0) return true;
  kxBaseIO* device = kxBaseStream_openIO(stream);
  return device && destination && kxBaseIO_readBytes(device, destination, count) == count;
}

bool kxModelsBytes_write(kxDataStream* stream, const void* source, kxInt64 count) {
  if (count == 0) return true;
  kxBaseIO* device = kxBaseStream_openIO(stream);
  return device && source && kxBaseIO_writeBytes(device, source, count) == count;
}

bool kxModelsBytes_window(kxDataStream* stream, const kxByte** at, kxInt64* count) {
  kxBuffer* buffer = plainBuffer(stream);
  if (!buffer) return false;
  kxByteArray* array = kxBuffer_plainArray(buffer);
  kxInt64 end = array->count > 0 ? array->count - 1 : 0;
  if (buffer->position < 0 || buffer->position > end) return false;
  *at = static_cast<const kxByte*>(kxArray_getData(array)) + buffer->position;
  *count = end - buffer->position;
  return true;
}

bool kxModelsBytes_patch(kxDataStream* stream, kxInt64 at, const void* source, kxInt64 count) {
  kxBuffer* buffer = plainBuffer(stream);
  kxByteArray* array = buffer ? kxBuffer_plainArray(buffer) : nullptr;
  if (array && at >= 0 && count >= 0 && at + count < array->count) {
    std::memcpy(static_cast<kxByte*>(kxArray_getData(array)) + at, source, static_cast<size_t>(count));
    return true;
  }
  kxInt64 back = kxBaseStream_getPos(stream);
  return kxBaseStream_goToAbs(stream, at) && kxModelsBytes_write(stream, source, count) &&
         kxBaseStream_goToAbs(stream, back);
}

kxInt64 kxModelsBytes_position(kxDataStream* stream) {
  kxBuffer* buffer = plainBuffer(stream);
  return buffer ? buffer->position : kxBaseStream_getPos(stream);
}

kxModelsMemory::kxModelsMemory() : bytes(kxByteArray_ctor(nullptr, true)), stream(kxDataStream_ctor(nullptr, true)) {
  if (ok()) kxBaseStream_setByteArray(stream, bytes);
  liveMemories.push_back(this);
}

kxModelsMemory::~kxModelsMemory() {
  std::erase(liveMemories, this);
  kxOOP_release(stream);
  spareBytes.give(bytes);
}

bool kxModelsMemory::reserve(kxInt64 spare) {
  kxInt64 need = kxModelsBytes_position(stream) + spare;
  if (need <= capacity()) return true;
  length_ = -1;
  // Only finish's length counts, so what the kept bytes held before is never seen.
  if (takeSpare(need)) return true;
  kxInt64 grown = std::max({need, 2 * capacity(), kxSmallestGrowth});
  if (!resizeData(bytes, std::min<kxInt64>(grown, INT32_MAX - 1)) || need > capacity()) return false;
  kxInt64 at = kxBaseStream_getPos(stream);
  prefault(static_cast<kxByte*>(kxArray_getData(bytes)) + at, need - at);
  return true;
}

bool kxModelsMemory::finish(kxInt64 length) {
  if (length < 0 || length > capacity()) return false;
  length_ = length;
  return true;
}

bool kxModelsMemory::takeSpare(kxInt64 count) {
  kxByteArray* kept = bytes->count == 0 ? spareBytes.take(count) : nullptr;
  if (!kept) return false;
  kxOOP_release(bytes);
  bytes = kept;
  kxBaseStream_setByteArray(stream, bytes);
  return true;
}

const kxByte* kxModelsMemory::data() const { return static_cast<const kxByte*>(kxArray_getData(bytes)); }

kxInt64 kxModelsMemory::size() const { return length_ >= 0 ? std::min(length_, capacity()) : capacity(); }

kxInt64 kxModelsMemory::capacity() const { return bytes->count > 0 ? bytes->count - 1 : 0; }

bool kxModelsMemory::load(const char* path) {
  // Never waits on a FIFO someone put under the name.
  const int fd = kxNamedFile_open(path, O_RDONLY, 0, kxNamedFileKinds::Regular);
  FILE* file = fd >= 0 ? fdopen(fd, "rb") : nullptr;
  if (!file) {
    if (fd >= 0) close(fd);
    return false;
  }
  struct stat info {};
  bool loaded = fstat(fileno(file), &info) == 0;
  // A kept array is cut to the file's length, which leaves it where it is when the lengths are
  // close; fresh pages are asked for at once.
  bool kept = loaded && takeSpare(info.st_size);
  loaded = loaded && resizeData(bytes, info.st_size);
  if (loaded && !kept) prefault(kxArray_getData(bytes), info.st_size);
  loaded = loaded && std::fread(kxArray_getData(bytes), 1, static_cast<size_t>(info.st_size), file) ==
                         static_cast<size_t>(info.st_size);
  std::fclose(file);
  length_ = -1;
  if (!loaded) kxArray_empty(bytes);
  kxBaseStream_setByteArray(stream, bytes);
  return loaded;
}

bool kxModelsBytes_reserve(kxDataStream* stream, kxInt64 spare) {
  for (kxModelsMemory* memory : liveMemories) {
    if (memory->stream == stream) return memory->reserve(spare);
  }
  return true;
}

bool kxModelsBytes_saveFile(const char* path, const kxByte* bytes, kxInt64 length) {
  return length >= 0 && kxSaveBeside_save(path, kxSaveBesideTarget::ExistingOrNew, [&](int descriptor) {
           return kxSaveBeside_writeAll(descriptor, bytes, static_cast<size_t>(length));
         });
}

bool kxModelsBytes_createFile(const char* path, const kxByte* bytes, kxInt64 length) {
  int descriptor = path ? open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
  if (descriptor < 0) return false;
  bool written = length >= 0 && kxSaveBeside_writeAll(descriptor, bytes, static_cast<size_t>(length));
  if (close(descriptor) != 0 || !written) {
    unlink(path);
    return false;
  }
  return true;
}
