/*
 * Replaces malloc, calloc, realloc, the aligned allocators and free with wrappers that forward to
 * glibc's __libc_ functions and, while counting is on, keep a running total of the usable size of
 * live blocks and its highest value. A THeapPeak zeroes both totals and turns counting on, so the
 * peak is measured from the heap as it was at its start; its destructor turns counting off, and
 * Bytes reads the peak.
 */
#include "bench/postgres/HeapPeak.h"

#include <malloc.h>

#include <algorithm>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

// One measure at a time, on the benchmark's one thread.
bool counting = false;
// Can go below zero when blocks allocated before the measure are freed during it.
std::ptrdiff_t inUse = 0;
std::ptrdiff_t highest = 0;

void* Counted(void* block) {
  if (counting && block) {
    inUse += static_cast<std::ptrdiff_t>(malloc_usable_size(block));
    highest = std::max(highest, inUse);
  }
  return block;
}

void Uncount(void* block) {
  if (counting && block) inUse -= static_cast<std::ptrdiff_t>(malloc_usable_size(block));
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) { return Counted(__libc_malloc(size)); }
void* calloc(std::size_t count, std::size_t size) { return Counted(__libc_calloc(count, size)); }
void* memalign(std::size_t alignment, std::size_t size) { return Counted(__libc_memalign(alignment, size)); }
// Goes through the memalign wrapper above, so the block is counted once.
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  *block = memalign(alignment, size);
  return *block || size == 0 ? 0 : 12;  // ENOMEM
}

void* realloc(void* block, std::size_t size) {
  // Sized before the call, because a moved or freed block can no longer be sized; if realloc fails
  // (null with a nonzero size), the old block stays and the totals are left alone.
  const std::size_t before = block ? malloc_usable_size(block) : 0;
  void* moved = __libc_realloc(block, size);
  if (counting && (moved || size == 0)) {
    inUse -= static_cast<std::ptrdiff_t>(before);
    Counted(moved);
  }
  return moved;
}

void free(void* block) {
  Uncount(block);
  __libc_free(block);
}

}  // extern "C"

namespace kovra::bench {

THeapPeak::THeapPeak() {
  inUse = highest = 0;
  counting = true;
}

THeapPeak::~THeapPeak() { counting = false; }

std::size_t THeapPeak::Bytes() const { return static_cast<std::size_t>(highest); }

}  // namespace kovra::bench
