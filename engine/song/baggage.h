#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace qez {

// The client's named blocks, newest first. Names match in any case.
class Baggage {
 public:
  static constexpr size_t kMaxName = 31;

  struct Block {
    std::string name;
    std::vector<uint8_t> data;
  };

  const std::list<Block>& Blocks() const { return blocks_; }
  const Block* Find(std::string_view name) const;
  Block* Find(std::string_view name);

  // Replaces the newest block of that name.
  void Set(std::string_view name, std::vector<uint8_t> data);
  // Hides blocks of that name without replacing them.
  void AddInFront(std::string_view name, std::vector<uint8_t> data);
  void Remove(std::string_view name);

 private:
  std::list<Block> blocks_;
};

}  // namespace qez
