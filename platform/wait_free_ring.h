#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// A queue between one writer and one reader. It allocates only when it is made and never waits.
// A full ring refuses new entries; it never overwrites unread ones.
template <typename T>
class WaitFreeRing {
 public:
  explicit WaitFreeRing(size_t capacity) : entries_(capacity) {}

  // The writer's side. A span goes in whole or not at all, and the reader sees it all at once.
  bool Push(const T& entry) { return Push(std::span<const T>(&entry, 1)); }
  bool Push(std::span<const T> entries) {
    if (entries.size() > Room()) return false;
    size_t written = written_.load(std::memory_order_relaxed);
    for (const T& entry : entries) entries_[written++ % entries_.size()] = entry;
    written_.store(written, std::memory_order_release);
    return true;
  }
  size_t Room() const { return entries_.size() - Size(); }

  // The reader's side.
  const T* Peek() const {
    return Empty() ? nullptr : &entries_[read_.load(std::memory_order_relaxed) % entries_.size()];
  }
  std::optional<T> Pop() {
    const T* first = Peek();
    if (!first) return std::nullopt;
    T entry = *first;
    read_.fetch_add(1, std::memory_order_release);
    return entry;
  }
  void Clear() { read_.store(written_.load(std::memory_order_acquire), std::memory_order_release); }

  size_t Size() const {
    const size_t read = read_.load(std::memory_order_acquire);
    return written_.load(std::memory_order_acquire) - read;
  }
  bool Empty() const { return Size() == 0; }

 private:
  std::vector<T> entries_;
  std::atomic<size_t> written_ = 0;
  std::atomic<size_t> read_ = 0;
};

}  // namespace platform
