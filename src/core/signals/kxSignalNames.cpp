/*
 * Maps signal names to shared strings and to stable text pointers. A name whose text lies in the
 * program's read-only loaded segments counts as lasting. kxSignalNames_shared gives each lasting
 * address one string kept forever. It looks first in a per-thread cache of recent addresses, then
 * in a locked global table keyed by address. A name that is not lasting gets no shared string;
 * kxSignalNames_intern copies its text once into a locked table keyed by content, so equal texts
 * yield one pointer. kxSignalNames_give fills a field with either the shared string or the field's
 * own writable string.
 */
#include "kxSignalNames.h"

#include <link.h>

#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

// The read-only parts of the program's own image (its code and constants, string literals
// among them), found once; shared libraries are left out, since one may be unloaded.
class ReadOnlyImage {
 public:
  ReadOnlyImage() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* self) {
          static_cast<ReadOnlyImage*>(self)->collect(info);
          return 1;  // the program itself comes first
        },
        this);
  }
  bool holds(const void* p) const {
    auto at = reinterpret_cast<uintptr_t>(p);
    for (int i = 0; i < count_; ++i) {
      // Unsigned subtraction wraps for addresses below the start, so this one comparison checks
      // both bounds.
      if (at - starts_[i] < sizes_[i]) return true;
    }
    return false;
  }

 private:
  void collect(const dl_phdr_info* info) {
    for (int i = 0; i < info->dlpi_phnum && count_ < kMaxParts; ++i) {
      const ElfW(Phdr)& part = info->dlpi_phdr[i];
      // Only loaded segments without write permission count; past kMaxParts, further segments are
      // ignored.
      if (part.p_type != PT_LOAD || (part.p_flags & PF_W)) continue;
      starts_[count_] = info->dlpi_addr + part.p_vaddr;
      sizes_[count_++] = part.p_memsz;
    }
  }
  static constexpr int kMaxParts = 8;
  uintptr_t starts_[kMaxParts] = {};
  uintptr_t sizes_[kMaxParts] = {};
  int count_ = 0;
};

struct SharedName {
  const char* text;
  kxString* string;
};

// The shared strings by the address of their literal, in open addressing; entries are never
// removed, since the strings are kept for the process.
struct NameTable {
  std::mutex lock;
  SharedName* slots = nullptr;
  size_t capacity = 0;
  size_t used = 0;
};

NameTable& nameTable() {
  static NameTable table;
  return table;
}

size_t slotOf(const char* text, size_t capacity) {
  auto at = reinterpret_cast<uintptr_t>(text);
  // Hashes the address without its low three bits and masks the result, so capacity must be a
  // power of two.
  return ((at >> 3) * 0x9E3779B97F4A7C15ull >> 32) & (capacity - 1);
}

SharedName* findSlot(SharedName* slots, size_t capacity, const char* text) {
  // Linear probing stops at the entry for this address or at the first empty one; a table kept
  // half full always has one.
  size_t i = slotOf(text, capacity);
  while (slots[i].text && slots[i].text != text) i = (i + 1) & (capacity - 1);
  return &slots[i];
}

// Keeps the table at most half full; false when memory runs out.
bool makeRoom(NameTable& table) {
  // For example, at capacity 64 the 32nd entry still fits (2 * 32 = 64), while the 33rd doubles
  // the table to 128.
  if (2 * (table.used + 1) <= table.capacity) return true;
  size_t capacity = table.capacity ? 2 * table.capacity : 64;
  // Zeroed memory makes every new slot empty, with a null text.
  auto* slots = static_cast<SharedName*>(kxm_calloc(sizeof(SharedName), static_cast<kxInt32>(capacity)));
  if (!slots) return false;
  for (size_t i = 0; i < table.capacity; ++i) {
    if (table.slots[i].text) *findSlot(slots, capacity, table.slots[i].text) = table.slots[i];
  }
  kxm_free(table.slots);
  table.slots = slots;
  table.capacity = capacity;
  return true;
}

kxString* lookUpShared(const char* name) {
  NameTable& table = nameTable();
  std::lock_guard hold(table.lock);
  if (table.capacity) {
    SharedName* found = findSlot(table.slots, table.capacity, name);
    if (found->text) return found->string;
  }
  // Room is made before the string is made, so a string that was made always gets a slot.
  if (!makeRoom(table)) return nullptr;
  kxString* made = kxString_newKeptForever(name);
  // The slot is searched again because makeRoom may have moved the array.
  if (made) {
    *findSlot(table.slots, table.capacity, name) = {name, made};
    ++table.used;
  }
  return made;
}

// Each thread remembers the names it used lately, so that most lookups take no lock.
constexpr size_t kxRecentNames = 32;
// Direct-mapped by the address hash; a clash just overwrites the entry. Only lasting names are
// stored, so a hit skips both the image check and the lock.
thread_local SharedName recentNames[kxRecentNames];

// Copies of the texts of names that are not lasting, by text, in open addressing; kept for the
// process.
struct TextTable {
  std::mutex lock;
  const char** slots = nullptr;
  size_t capacity = 0;
  size_t used = 0;
};

size_t textSlotOf(const char* text, size_t capacity) {
  size_t hash = 1469598103934665603ull;
  // Hashes the bytes of the text, so entries match by content and not by address.
  for (const char* c = text; *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
  return hash & (capacity - 1);
}

const char** findText(const char** slots, size_t capacity, const char* text) {
  size_t i = textSlotOf(text, capacity);
  while (slots[i] && std::strcmp(slots[i], text) != 0) i = (i + 1) & (capacity - 1);
  return &slots[i];
}

bool makeTextRoom(TextTable& table) {
  if (2 * (table.used + 1) <= table.capacity) return true;
  size_t capacity = table.capacity ? 2 * table.capacity : 64;
  auto* slots = static_cast<const char**>(kxm_calloc(sizeof(const char*), static_cast<kxInt32>(capacity)));
  if (!slots) return false;
  for (size_t i = 0; i < table.capacity; ++i) {
    if (table.slots[i]) *findText(slots, capacity, table.slots[i]) = table.slots[i];
  }
  kxm_free(table.slots);
  table.slots = slots;
  table.capacity = capacity;
  return true;
}

const char* internText(const char* name) {
  static TextTable table;
  std::lock_guard hold(table.lock);
  if (table.capacity) {
    if (const char* found = *findText(table.slots, table.capacity, name)) return found;
  }
  size_t length = std::strlen(name) + 1;
  // kxm_alloc takes a kxInt32 size, so a longer text gets null.
  if (length > INT32_MAX || !makeTextRoom(table)) return nullptr;
  auto* copy = static_cast<char*>(kxm_alloc(static_cast<kxInt32>(length)));
  if (!copy) return nullptr;
  // The table stores the copy, which the process keeps, not the caller's buffer.
  std::memcpy(copy, name, length);
  *findText(table.slots, table.capacity, copy) = copy;
  ++table.used;
  return copy;
}

}  // namespace

const char* kxSignalNames_intern(const char* name) {
  if (!name) return nullptr;
  // A lasting text is already stable and is returned as it is; any other text is replaced by its
  // interned copy.
  return kxSignalNames_lasting(name) ? name : internText(name);
}

bool kxSignalNames_lasting(const char* text) {
  // The segments are collected once, on the first call.
  static const ReadOnlyImage image;
  return text && image.holds(text);
}

kxString* kxSignalNames_shared(const char* name) {
  if (!name) return nullptr;
  // The cache is checked before the image, since an entry there is always lasting.
  SharedName& recent = recentNames[slotOf(name, kxRecentNames)];
  if (recent.text == name) return recent.string;
  // A name that is not lasting gets no shared string, which sends kxSignalNames_give to the
  // field's own string.
  if (!kxSignalNames_lasting(name)) return nullptr;
  kxString* shared = lookUpShared(name);
  if (shared) recent = {name, shared};
  return shared;
}

kxString* kxSignalNames_unnamed() {
  // One kept-forever string without text, the same for every caller.
  static kxString* const unnamed = kxString_newKeptForever(nullptr);
  return unnamed;
}

bool kxSignalNames_give(kxString** field, const char* name) {
  if (kxString* shared = kxSignalNames_shared(name)) {
    kxOOP_release(*field);
    *field = shared;
    return true;
  }
  // A kept-forever string may be shared with other fields, so it is swapped for a new own string
  // before it is written.
  if (!*field || kxOOP_isKeptForever(*field)) {
    kxString* own = kxString_ctor(nullptr, true);
    if (!own) return false;
    *field = own;
  }
  // False when setting the text fails; the field then keeps its own string.
  return kxString_set(*field, name) != nullptr;
}
