#pragma once

#include <atomic>

namespace test {

// Counts what this thread takes from and gives back to the heap, for as long as it lives.
class HeapWatch {
 public:
  explicit HeapWatch(std::atomic<int>& count);
  ~HeapWatch();
  HeapWatch(const HeapWatch&) = delete;
  HeapWatch& operator=(const HeapWatch&) = delete;
};

}  // namespace test
