/*
 * Turns one seeded generator into ranged numbers, chances and picks, all of which go through
 * Below.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <random>

namespace test {

// The same throws for the same seed, with any standard library.
class Dice {
 public:
  explicit Dice(uint32_t seed) : generator_(seed) {}

  // Takes the remainder itself, as the standard distributions differ between libraries. A limit of
  // 0 or less gives 0 and uses up no throw.
  int Below(int64_t limit) { return limit > 0 ? static_cast<int>(generator_() % limit) : 0; }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool OneIn(int times) { return Below(times) == 0; }

  template <typename Range>
  auto Pick(const Range& choices) {
    // The range must not be empty.
    return *std::next(std::begin(choices), Below(std::ssize(choices)));
  }
  template <typename Choice>
  Choice Pick(std::initializer_list<Choice> choices) {
    return choices.begin()[Below(std::ssize(choices))];
  }

 private:
  std::mt19937 generator_;
};

}  // namespace test
