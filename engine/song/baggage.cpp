#include "engine/song/baggage.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace qez {
namespace {

template <typename Blocks>
auto FindNewest(Blocks& blocks, std::string_view name) {
  return std::ranges::find_if(blocks, [&](const Baggage::Block& block) {
    return platform::EqualsIgnoringCase(block.name, name);
  });
}

}  // namespace

const Baggage::Block* Baggage::Find(std::string_view name) const {
  const auto block = FindNewest(blocks_, name);
  return block == blocks_.end() ? nullptr : &*block;
}

Baggage::Block* Baggage::Find(std::string_view name) {
  return const_cast<Block*>(std::as_const(*this).Find(name));
}

void Baggage::Set(std::string_view name, std::vector<uint8_t> data) {
  // The old block goes last, so that a lack of memory does not lose it.
  const auto old = FindNewest(blocks_, name.substr(0, kMaxName));
  AddInFront(name, std::move(data));
  if (old != blocks_.end()) blocks_.erase(old);
}

void Baggage::AddInFront(std::string_view name, std::vector<uint8_t> data) {
  data.reserve(1);  // Even an empty block has an address to give to the client.
  blocks_.push_front({std::string(name.substr(0, kMaxName)), std::move(data)});
}

void Baggage::Remove(std::string_view name) {
  const auto block = FindNewest(blocks_, name);
  if (block != blocks_.end()) blocks_.erase(block);
}

}  // namespace qez
