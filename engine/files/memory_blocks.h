#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <qezseq.h>

namespace qez {

// The blocks of bytes that the engine keeps for its client.
class MemoryBlocks {
 public:
  // Shared, so that a block which is freed while it is being read lasts until the end of that.
  using Block = std::shared_ptr<const std::vector<uint8_t>>;

  HMEMORY Add(std::vector<uint8_t> bytes) {
    auto block = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    do {
      ++last_handle_;
    } while (last_handle_ == 0 || blocks_.contains(last_handle_));
    blocks_.emplace(last_handle_, std::move(block));
    return last_handle_;
  }

  // Null for a bad handle.
  Block Find(HMEMORY handle) const {
    const auto found = blocks_.find(handle);
    return found == blocks_.end() ? nullptr : found->second;
  }

  bool Free(HMEMORY handle) { return blocks_.erase(handle) > 0; }

 private:
  std::map<HMEMORY, Block> blocks_;
  HMEMORY last_handle_ = 0;
};

}  // namespace qez
