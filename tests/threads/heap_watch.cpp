/*
 * Counts heap calls through replaced operators or sanitizer hooks, both of which end in CountUse.
 * The counter is found through a thread-local pointer, so other threads' heap use does not show up
 * in it.
 */
#include "tests/threads/heap_watch.h"

#include <cstdlib>
#include <new>

// Null unless a sanitizer is linked in.
extern "C" [[gnu::weak]] int __sanitizer_install_malloc_and_free_hooks(
    void (*on_malloc)(const volatile void*, size_t), void (*on_free)(const volatile void*));

namespace {

thread_local std::atomic<int>* watched_count = nullptr;

void CountUse() {
  if (watched_count) ++*watched_count;
}

// A sanitizer may bring operators of its own, which then win over the weak ones below.
[[maybe_unused]] const bool kHooked =
    __sanitizer_install_malloc_and_free_hooks &&
    __sanitizer_install_malloc_and_free_hooks([](auto, size_t) { CountUse(); },
                                              [](auto) { CountUse(); });

}  // namespace

test::HeapWatch::HeapWatch(std::atomic<int>& count) {
  watched_count = &count;
}

test::HeapWatch::~HeapWatch() {
  // Clears the pointer instead of restoring an earlier one, so a thread can have one watch at a
  // time.
  watched_count = nullptr;
}

[[gnu::weak]] void* operator new(size_t size, const std::nothrow_t&) noexcept {
  CountUse();
  // malloc(0) may return null, which would look like a failure.
  return std::malloc(size ? size : 1);
}

[[gnu::weak]] void* operator new(size_t size) {
  // The nothrow form does the counting, so one allocation counts once.
  if (void* block = operator new(size, std::nothrow)) return block;
  throw std::bad_alloc();
}

[[gnu::weak]] void operator delete(void* block) noexcept {
  CountUse();
  std::free(block);
}

[[gnu::weak]] void operator delete(void* block, size_t) noexcept {
  operator delete(block);
}
