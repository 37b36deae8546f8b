#include "kxCloneUnread.h"

#include <algorithm>
#include <cstring>

namespace {

// The innermost declaration of this thread; each links to the one it was declared within.
thread_local const kxCloneUnread* gInnermostUnread = nullptr;

// More spans than a clone chain declares for one object.
constexpr int kMaxUnreadSpans = 8;

struct kxUnreadSpan {
  std::size_t from;
  std::size_t to;
};

}  // namespace

kxCloneUnread::kxCloneUnread(const void* begin, const void* end)
    : begin_(static_cast<const char*>(begin)), end_(static_cast<const char*>(end)), outer_(gInnermostUnread) {
  gInnermostUnread = this;
}

kxCloneUnread::~kxCloneUnread() { gInnermostUnread = outer_; }

void kxCloneUnread::copy(void* destination, const void* source, std::size_t size) {
  const auto* from = static_cast<const char*>(source);
  kxUnreadSpan spans[kMaxUnreadSpans];
  int count = 0;
  for (const kxCloneUnread* d = gInnermostUnread; d && count < kMaxUnreadSpans; d = d->outer_) {
    if (d->begin_ >= from && d->end_ <= from + size && d->begin_ < d->end_) {
      spans[count++] = {static_cast<std::size_t>(d->begin_ - from), static_cast<std::size_t>(d->end_ - from)};
    }
  }
  std::sort(spans, spans + count, [](const kxUnreadSpan& a, const kxUnreadSpan& b) { return a.from < b.from; });
  auto* to = static_cast<char*>(destination);
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    if (spans[i].from > at) std::memcpy(to + at, from + at, spans[i].from - at);
    const std::size_t start = std::max(at, spans[i].from);
    if (spans[i].to > start) std::memset(to + start, 0, spans[i].to - start);
    at = std::max(at, spans[i].to);
  }
  if (size > at) std::memcpy(to + at, from + at, size - at);
}
