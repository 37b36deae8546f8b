/*
 * Keeps clip entries by value in one block. A push copies its entry in and doubles the capacity
 * from 16 when the block is full, capped so the byte size fits a kxInt32. Pop and top never
 * allocate, and release returns the stack to its zeroed state.
 */
#include "kxPainterClipStack.h"

#include <algorithm>
#include <limits>

#include "kxm.h"

kxClipRect* kxPainterClipStack_top(kxPainterClipStack* stack) {
  return stack->count > 0 ? stack->entries + stack->count - 1 : nullptr;
}

bool kxPainterClipStack_push(kxPainterClipStack* stack, const kxClipRect& entry) {
  if (stack->count == stack->capacity) {
    // kMost is the largest entry count whose byte size still fits a kxInt32.
    constexpr kxInt32 kMost = std::numeric_limits<kxInt32>::max() / static_cast<kxInt32>(sizeof(kxClipRect));
    if (stack->capacity >= kMost) return false;
    // For example, capacity 0 becomes 16, 16 becomes 32, and so on until kMost.
    const kxInt32 capacity = std::min(std::max(stack->capacity * 2, 16), kMost);
    void* grown = kxm_realloc(stack->entries, capacity * static_cast<kxInt32>(sizeof(kxClipRect)));
    if (!grown) return false;
    stack->entries = static_cast<kxClipRect*>(grown);
    stack->capacity = capacity;
  }
  stack->entries[stack->count++] = entry;
  return true;
}

void kxPainterClipStack_pop(kxPainterClipStack* stack) {
  if (stack->count > 0) --stack->count;
}

void kxPainterClipStack_release(kxPainterClipStack* stack) {
  kxm_free(stack->entries);
  *stack = kxPainterClipStack{};
}
