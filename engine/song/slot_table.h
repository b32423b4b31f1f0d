#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <ranges>

namespace qez {

// A fixed number of numbered places for objects. The numbers are what handles are made of.
template <typename T, size_t kSlots>
class SlotTable {
 public:
  // Null for a free slot or one out of range.
  T* Find(size_t slot) { return slot < kSlots ? slots_[slot].get() : nullptr; }
  const T* Find(size_t slot) const { return slot < kSlots ? slots_[slot].get() : nullptr; }

  std::optional<size_t> FirstFree() const {
    const auto free = std::ranges::find_if(slots_, [](const auto& slot) { return !slot; });
    return free == slots_.end() ? std::nullopt : std::optional<size_t>(free - slots_.begin());
  }
  T& Put(size_t slot, std::unique_ptr<T> object) { return *(slots_[slot] = std::move(object)); }
  std::unique_ptr<T> Take(size_t slot) { return std::move(slots_[slot]); }

  // A new object in the first free slot; null when there is none.
  T* Create() {
    const auto slot = FirstFree();
    return slot ? &Put(*slot, std::make_unique<T>()) : nullptr;
  }

  // The objects in slot order.
  auto All() { return Objects<T>(slots_); }
  auto All() const { return Objects<const T>(slots_); }

 private:
  using Slots = std::array<std::unique_ptr<T>, kSlots>;

  template <typename Object>
  static auto Objects(const Slots& slots) {
    return slots | std::views::filter([](const auto& slot) { return slot != nullptr; }) |
           std::views::transform([](const auto& slot) -> Object& { return *slot; });
  }

  Slots slots_;
};

}  // namespace qez
